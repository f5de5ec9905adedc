#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TEgoNetEdge;
class TEgoNetModel;
class TEgoNetNode;
class TEgoNetObject;

// What the network exports (GraphML, GEXF, CSV tables) share: the persons and links in model
// order with unique IDs, the attribute names, and the values the formats take. Groups are no
// persons: a group node is left out, and so is every link with a group at an end (the twins
// that stand for the members' links, which are there themselves); the members carry the
// group's caption instead.
class TNetworkTable
{
public:
    explicit TNetworkTable(const TEgoNetModel& model);

    QList<const TEgoNetNode*> Persons;
    QList<const TEgoNetEdge*> Links;
    // Unique within the file: the object's own ID, numbered on when two share one.
    QStringList PersonIDs;
    QStringList LinkIDs;
    QStringList PersonAttributes;
    QStringList LinkAttributes;
    // The name under which the persons carry their groups: "group", numbered on when a free
    // attribute has that name; empty when no person is in a group.
    QString GroupKey;
    // By person: the captions of the groups the person is in, those the person joined first,
    // then the groups that hold those, each once, joined by "; ".
    QStringList PersonGroups;
    // True when links differ in direction: the file then carries it per link.
    bool MixedDirections = false;
    bool Directed = true;

    QString PersonID(const TEgoNetNode* person) const;

    static int Red(uint32_t colour) { return int(colour & 0xFF); }
    static int Green(uint32_t colour) { return int((colour >> 8) & 0xFF); }
    static int Blue(uint32_t colour) { return int((colour >> 16) & 0xFF); }
    // "#RRGGBB".
    static QString HexColour(uint32_t colour);
    // The value of an attribute, empty when missing.
    static QString Value(const TEgoNetObject& object, const QString& name);
    // The strength the link is weighed by, in as few digits as read back give the same strength.
    static QString Weight(const TEgoNetEdge& link);
    // Without the control characters that XML 1.0 forbids.
    static QString XmlSafe(const QString& text);

private:
    QHash<const TEgoNetNode*, int> FIndex;
};

// The keys the exports write besides the free attributes, so that import finds its own again.
namespace ExchangeKeys {
inline const QString Label = QStringLiteral("label");
inline const QString X = QStringLiteral("x");
inline const QString Y = QStringLiteral("y");
inline const QString Size = QStringLiteral("size");
inline const QString Red = QStringLiteral("r");
inline const QString Green = QStringLiteral("g");
inline const QString Blue = QStringLiteral("b");
inline const QString Weight = QStringLiteral("weight");
inline const QString Width = QStringLiteral("width");
inline const QString LinkType = QStringLiteral("link_type");
inline const QString NodeType = QStringLiteral("node_type");
inline const QString Directed = QStringLiteral("directed");
inline const QString Group = QStringLiteral("group");
} // namespace ExchangeKeys
