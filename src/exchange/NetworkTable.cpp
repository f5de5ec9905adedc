/*
 * Gathers, once per export, the persons, links and names that every network writer needs from the
 * model. The constructor splits group nodes from persons and keeps the groups in a map keyed by
 * upper-cased ID, so GroupCaptions can follow each person's chain of groups. It then keeps only
 * links between two persons and gives persons and links unique IDs through UniqueIDs. PersonID
 * maps a link end back to its row through FIndex, so that link rows name the same IDs as person
 * rows. The static helpers turn colours, weights, attribute values and free text into the strings
 * the formats write.
 */
#include "exchange/NetworkTable.h"

#include "model/TEgoNetModel.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <charconv>

namespace {

// The captions of the groups the node is in, nearest first (a group without a caption by its
// ID); a group reached twice (or through groups that hold each other) counts once, and IDs of
// groups no longer there are passed over.
QString GroupCaptions(const TEgoNetNode& node, const QHash<QString, const TEgoNetNode*>& groups)
{
    // found holds the groups already visited and stops cycles. ids grows while the loop runs,
    // because each visited group's own GroupIDs are appended, so the walk goes outward level by
    // level. For a person in A, with A in B and B in A, the result is A's caption and then B's,
    // and the second A is skipped.
    QList<const TEgoNetNode*> found;
    QStringList captions;
    QStringList ids = node.GroupIDs;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // The constructor keys the map by upper-cased ID, so a group ID matches whatever its case.
        const TEgoNetNode* group = groups.value(ids[i].toUpper());
        if (!group || found.contains(group))
            continue;
        found.append(group);
        // Two groups with the same caption add it only once.
        const QString caption = group->Caption().isEmpty() ? group->ID : group->Caption();
        if (!captions.contains(caption))
            captions.append(caption);
        ids += group->GroupIDs;
    }
    return captions.join(QStringLiteral("; "));
}

// The first occurrence keeps its ID, and each later duplicate is numbered on until the result is
// unused. For example, "a", "a", "a_2" gives "a", "a_2", "a_2_2".
QStringList UniqueIDs(const QStringList& ids)
{
    QSet<QString> used;
    used.reserve(ids.size());
    QStringList out;
    out.reserve(ids.size());
    for (const QString& id : ids) {
        QString unique = id.isEmpty() ? QStringLiteral("n") : id;
        for (int n = 2; used.contains(unique); ++n)
            unique = id + '_' + QString::number(n);
        used.insert(unique);
        out.append(unique);
    }
    return out;
}

} // namespace

TNetworkTable::TNetworkTable(const TEgoNetModel& model)
{
    QStringList personIDs;
    QHash<QString, const TEgoNetNode*> groups;
    for (const TEgoNetNode* node : model.Nodes()) {
        if (node->IsGroup) {
            groups.insert(node->ID.toUpper(), node);
            continue;
        }
        Persons.append(node);
        personIDs.append(node->ID);
    }
    PersonIDs = UniqueIDs(personIDs);
    bool grouped = false;
    for (const TEgoNetNode* person : std::as_const(Persons)) {
        PersonGroups.append(GroupCaptions(*person, groups));
        grouped = grouped || !PersonGroups.last().isEmpty();
    }
    QStringList linkIDs;
    int directed = 0;
    for (const TEgoNetEdge* link : model.Links()) {
        // Links with a missing end or with a group at either end are left out. Their rows would
        // have no person to point to.
        if (!link->Source || !link->Target || link->Source->IsGroup || link->Target->IsGroup)
            continue;
        Links.append(link);
        // A link without an ID is named by its 1-based position among the links kept so far, so
        // the third kept link becomes "e3". UniqueIDs settles clashes with real IDs afterwards.
        linkIDs.append(link->ID.isEmpty() ? QStringLiteral("e%1").arg(Links.size()) : link->ID);
        directed += link->Directed ? 1 : 0;
    }
    LinkIDs = UniqueIDs(linkIDs);
    // With no links, 0 == 0 leaves Directed true and MixedDirections false.
    Directed = directed == Links.size();
    MixedDirections = directed > 0 && directed < Links.size();
    model.NodeAttrNames(PersonAttributes);
    model.LinkAttrNames(LinkAttributes);
    if (grouped) {
        GroupKey = ExchangeKeys::Group;
        // The comparison ignores case, so a free attribute named "Group" already moves the key to
        // "group_2".
        for (int n = 2; PersonAttributes.contains(GroupKey, Qt::CaseInsensitive); ++n)
            GroupKey = ExchangeKeys::Group + QStringLiteral("_%1").arg(n);
    }
    // Indices follow Persons, and so also PersonIDs and PersonGroups, which were filled in the
    // same order.
    for (int i = 0; i < Persons.size(); ++i)
        FIndex.insert(Persons[i], i);
}

QString TNetworkTable::PersonID(const TEgoNetNode* person) const
{
    // A pointer that is not among Persons, such as a group or null, gives -1 and so an empty ID.
    const int i = FIndex.value(person, -1);
    return i >= 0 ? PersonIDs[i] : QString();
}

QString TNetworkTable::HexColour(uint32_t colour)
{
    // Red reads the lowest byte, so 0x0000FF gives "#FF0000".
    return QStringLiteral("#%1%2%3")
        .arg(Red(colour), 2, 16, QChar('0'))
        .arg(Green(colour), 2, 16, QChar('0'))
        .arg(Blue(colour), 2, 16, QChar('0'))
        .toUpper();
}

QString TNetworkTable::Value(const TEgoNetObject& object, const QString& name)
{
    QString value;
    return object.Attributes.GetValue(name, value) && !IsMissingValue(value) ? value : QString();
}

QString TNetworkTable::Weight(const TEgoNetEdge& link)
{
    const double strength = link.EffectiveStrength();
    // The Strength field is a float, whose shortest form is shorter than that of its double.
    const auto single = float(strength);
    // A strength that a float holds exactly, such as 0.1f widened to 0.10000000149011612, prints
    // as the float's shortest form, "0.1". Any other value prints as the shortest double.
    if (double(single) != strength)
        return QString::number(strength, 'g', QLocale::FloatingPointShortest);
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, single);
    return QString::fromLatin1(digits, written.ptr - digits);
}

QString TNetworkTable::XmlSafe(const QString& text)
{
    // Nearly every text is clean already and is shared rather than copied.
    const auto clean = [](QChar c) {
        // Only characters from 0x20 up to just below the surrogates pass the fast test. Text with
        // any character from 0xD800 up takes the slow path, which still keeps the valid ones.
        return (c.unicode() >= 0x20 && c.unicode() < 0xD800) || c == '\t' || c == '\n' || c == '\r';
    };
    if (std::all_of(text.cbegin(), text.cend(), clean))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high surrogate followed by a low one is copied as a pair. Lone surrogates, U+FFFE,
        // U+FFFF and controls other than tab, LF and CR are dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if ((c.unicode() >= 0x20 && !c.isSurrogate() && c.unicode() < 0xFFFE) || c == '\t' || c == '\n' ||
                   c == '\r') {
            out += c;
        }
    }
    return out;
}
