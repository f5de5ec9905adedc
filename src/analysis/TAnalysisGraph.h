#pragma once

#include "foundation/TAttributes.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TEgoNetModel;
class TEgoNetNode;

// The network as the measures see it, taken from the model at one moment and holding no
// pointer into it, so that it can be computed on a worker thread while the user goes on.
// The persons are the nodes that are not groups, in model order, hidden ones included. Two
// persons are tied when a shown link (one of a link type the filter shows) joins them, in
// either direction: links of hidden types, self-loops and links to or from a group are no
// ties, and parallel links of a pair make one tie as strong as the strongest of them.
class TAnalysisGraph
{
public:
    struct TTie
    {
        // Person indexes, A < B.
        int A = 0;
        int B = 0;
        // The strength the exports weigh the link by (TEgoNetEdge::EffectiveStrength), which is
        // 0 for a negative strength or one that is no number.
        double Strength = 0;
        // Index into LinkTypes of the strongest of the pair's links, the first one of equals.
        int Type = 0;
    };

    struct TLinkType
    {
        QString Name;
        // The links of persons with this type, shown or not.
        int Count = 0;
        bool Shown = false;
    };

    TAnalysisGraph() = default;
    explicit TAnalysisGraph(const TEgoNetModel& model);

    QStringList PersonIDs;
    // The persons' captions; the ID for a person without one.
    QStringList Captions;
    // Each person's free attributes, for the questions the report asks about them.
    QList<TAttributes> Attributes;
    // The person attribute names of the network, sorted.
    QStringList AttributeNames;
    // In the order their first link was met.
    std::vector<TTie> Ties;
    // The person whose network it is (Person > This Is Me); -1 for none.
    int Owner = -1;

    // What the report says about the links behind the ties: every link between persons, those
    // shown, and among the shown ones the directed links, the self-loops and the links that
    // repeat a tie already made.
    int AllLinks = 0;
    int ShownLinks = 0;
    int DirectedLinks = 0;
    int SelfLoops = 0;
    int ParallelLinks = 0;
    // Persons not shown on the graph: filtered out or inside a collapsed group.
    int HiddenPersons = 0;
    // By first appearance, letter case ignored.
    QList<TLinkType> LinkTypes;

    int PersonCount() const { return int(PersonIDs.size()); }
    // The person with this ID, else the first one with this caption; -1 when there is none.
    int FindPerson(const QString& idOrCaption) const;
    // The persons by caption, as the Persons page lists them (letter case ignored).
    std::vector<int> ByCaption() const;
    // A person's value of an attribute; empty when the person has none.
    QString Value(int person, const QString& attribute) const;
    // Whether any tie is stronger than 0: without, the weighted measures weigh every tie alike.
    bool HasStrengths() const;
    // The snapshot of some of the persons, in the order given, and the ties among them; the
    // link types stay, the counts of links do not.
    TAnalysisGraph Among(const std::vector<int>& persons) const;
};

// Writes results computed on a snapshot back into the model: write(node, person) for every node,
// person being the node's index among the snapshot's persons (given by their IDs), or -1 for a
// group and for a person that was not in the snapshot; persons that are gone are passed over.
// Every node then has every attribute name, and the model is marked changed.
void WriteBack(TEgoNetModel& model, const QStringList& personIDs,
               const std::function<void(TEgoNetNode& node, int person)>& write);
// Sets or adds a person attribute; an empty value stores the missing value where the name is.
void StoreValue(TEgoNetNode& node, const QString& name, const QString& value);

// A person in the JSON of the report and of the chains: its ID and caption.
QJsonObject JsonPerson(const TAnalysisGraph& graph, int person);
