#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TAnalysisGraph;
class TIgraphSession;

// What the report tells a person (the ego, at first the network's owner) about his or her own
// network: the circles among the ego's contacts, the persons who bridge them and the ties that
// may be lost. The ego is left out of all three, so that it neither joins every circle nor
// stands between all of them.
class TOwnNetwork
{
public:
    // A tie weaker than this is weak (the threshold the manual names).
    static constexpr double WeakBelow = 0.3;

    struct TCircle
    {
        // The name shown: the user's, else the one found.
        QString Name;
        // What most members share, apart from the other circles: the link type that joins most
        // of them, then the attribute value most of them have ("colleague · Acme").
        QString FoundName;
        QString LinkType;
        QString Attribute;
        QString Value;
        // The user renamed it: most members carry the name in the "circle_name" attribute.
        bool Renamed = false;
        // By caption.
        std::vector<int> Members;
    };

    struct TBridge
    {
        int Person = -1;
        // The circles the person joins (indexes into Circles): its own first, if any.
        std::vector<int> Circles;
        // The persons of the other circles it is linked to, and their circle, by circle.
        std::vector<std::pair<int, int>> Links;
        // The pairs of the ego's contacts whose every shortest connection (the ego left out)
        // runs through the person: without it they would be further apart or not connected.
        int Pairs = 0;
    };

    // Persons the ego reaches only through one other person: not linked to the ego, and every
    // way there runs through Through, the one of them nearest the ego.
    struct TThrough
    {
        int Through = -1;
        std::vector<int> Persons;
    };

    TOwnNetwork() = default;
    // Raises EAnalysisError when igraph fails; runs in the caller's session.
    TOwnNetwork(TIgraphSession& session, const TAnalysisGraph& graph, int ego, unsigned seed);

    // The persons linked to the ego, by caption.
    std::vector<int> Contacts;
    // The largest first.
    std::vector<TCircle> Circles;
    // Contacts linked to no other contact, so in no circle; by caption.
    std::vector<int> Unplaced;
    // The most pairs first; only those who keep some pair closer.
    std::vector<TBridge> Bridges;
    // Ties at risk, each by caption: contacts linked to nobody but the ego, weakly; to nobody but
    // the ego; and contacts all of whose links are weak. Without strengths in the network, no
    // link counts as weak.
    std::vector<int> OnlyEgoWeak;
    std::vector<int> OnlyEgo;
    std::vector<int> OnlyWeak;
    // The most persons first.
    std::vector<TThrough> ThroughOne;
    // Persons the ego cannot reach at all, and the most steps to one it reaches.
    int Unreached = 0;
    int Farthest = 0;

    // The circle names anew from the persons' attributes (after a rename).
    void NameCircles(const TAnalysisGraph& graph);
    // The person IDs of a circle's members.
    QStringList MemberIDs(const TAnalysisGraph& graph, int circle) const;
};

// The person attribute that keeps the name the user gave a circle.
inline const QString kCircleNameAttribute = QStringLiteral("circle_name");
