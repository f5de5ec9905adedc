#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class TAnalysisGraph;

// How two persons are connected: the shortest chains of ties between them (fewest steps), among
// chains of as many steps those whose ties are strongest together first, at most MaxChains.
// A person may be left out (the owner: "how is my family connected to my work" is not answered
// by "through you"); only when nothing else connects the two are the chains through that person
// given, and said to be so.
struct TConnectionPaths
{
    static constexpr int MaxChains = 5;

    struct TChain
    {
        // From the first person to the second; Ties[i] (an index into the snapshot's ties)
        // joins Persons[i] and Persons[i + 1].
        std::vector<int> Persons;
        std::vector<int> Ties;
        // The strengths of its ties added up.
        double Strength = 0;
    };

    int From = -1;
    int To = -1;
    int LeftOut = -1;
    // The steps of the shortest chains; -1 when the two are not connected at all.
    int Steps = -1;
    // The chains run through the person left out, the only one who connects the two.
    bool OnlyThroughLeftOut = false;
    std::vector<TChain> Chains;

    bool Connected() const { return Steps >= 0; }
    // A chain in words: "Anna — sister of — Sam — colleague of — Mia".
    static QString Words(const TAnalysisGraph& graph, const TChain& chain);
    // One sentence on how far apart the two are, or that they are not connected; the owner of
    // the network is "you".
    QString Headline(const TAnalysisGraph& graph) const;
    // The headline and the chains in words, one a line, as circlewright-tool prints them.
    QString Text(const TAnalysisGraph& graph) const;
    QByteArray Json(const TAnalysisGraph& graph) const;
};

// from and to are person indexes of the snapshot; leftOut is one too, or -1 for none. Breadth
// first from both ends, so that it takes a few milliseconds in a network of 10,000 persons.
TConnectionPaths FindConnectionPaths(const TAnalysisGraph& graph, int from, int to, int leftOut = -1);

// A link type as words between two names: "sister" gives "sister of", a type that already ends
// in "of", "to" or "with" stays as it is, "_" are blanks, and "default" or none is "linked to".
QString LinkTypeWords(const QString& typeName);
