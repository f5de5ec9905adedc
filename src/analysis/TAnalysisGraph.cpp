/*
 * Builds a snapshot of the model's persons and ties for the measures, and carries their results
 * back. The constructor takes the persons from the network table in order and maps each node to
 * its index. It then walks the table's links once, counting each link's type and merging the shown
 * links between two different persons into one tie per unordered pair that keeps the strongest
 * link. Among copies some persons into a new snapshot with the ties renumbered. WriteBack and
 * StoreValue match a snapshot's persons to model nodes by ID.
 */
#include "analysis/TAnalysisGraph.h"

#include "exchange/NetworkTable.h"
#include "model/NetworkOwner.h"
#include "model/TEgoNetModel.h"

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>

TAnalysisGraph::TAnalysisGraph(const TEgoNetModel& model)
{
    // The exports' table decides who is a person and which links join persons, so that the
    // measures describe the network the exports write.
    const TNetworkTable table(model);
    // Node to index in PersonIDs, Captions and Attributes, which the loop keeps parallel.
    QHash<const TEgoNetNode*, int> index;
    index.reserve(table.Persons.size());
    for (const TEgoNetNode* person : table.Persons) {
        index.insert(person, int(PersonIDs.size()));
        PersonIDs.append(person->ID);
        Captions.append(person->Caption().isEmpty() ? person->ID : person->Caption());
        Attributes.append(person->Attributes);
        // Inactive persons stay in the snapshot; they are only counted.
        HiddenPersons += person->IsActive() ? 0 : 1;
    }
    // An owner missing from the table gets -1.
    if (const TOrganizedNode* owner = OwnerOf(model))
        Owner = index.value(owner, -1);
    AttributeNames = table.PersonAttributes;

    // The filter may list a link twice; a set counts it once.
    const QList<TEgoNetEdge*>& shownList = model.ShownLinks();
    const QSet<const TEgoNetEdge*> shown(shownList.cbegin(), shownList.cend());
    QHash<quint64, int> tieOfPair;
    tieOfPair.reserve(table.Links.size());
    QHash<QString, int> typeIndex;
    // The spellings met so far, so that most links need no lower-casing.
    QHash<QString, int> spelling;
    AllLinks = int(table.Links.size());
    for (const TEgoNetEdge* link : table.Links) {
        const bool isShown = shown.contains(link);
        // Exact spellings are looked up first; only a new spelling is lower-cased and looked up in
        // typeIndex, so "Friend" and "friend" share one entry named by the first spelling met.
        auto type = spelling.constFind(link->TypeName());
        if (type == spelling.cend()) {
            const QString typeKey = link->TypeName().toLower();
            auto known = typeIndex.constFind(typeKey);
            if (known == typeIndex.cend()) {
                known = typeIndex.insert(typeKey, int(LinkTypes.size()));
                LinkTypes.append({link->TypeName(), 0, false});
            }
            type = spelling.insert(link->TypeName(), *known);
        }
        LinkTypes[*type].Count += 1;
        // A type is shown once any one of its links is shown.
        LinkTypes[*type].Shown = LinkTypes[*type].Shown || isShown;
        if (!isShown)
            continue;
        ShownLinks += 1;
        DirectedLinks += link->Directed ? 1 : 0;
        if (link->IsSelfLoop()) {
            SelfLoops += 1;
            continue;
        }
        // Ordering the ends makes links in either direction fall on one tie.
        const int a = std::min(index.value(link->Source), index.value(link->Target));
        const int b = std::max(index.value(link->Source), index.value(link->Target));
        const double strength = link->EffectiveStrength();
        // One key per pair, a in the high 32 bits: persons 2 and 5 give 2 << 32 | 5.
        const quint64 pair = quint64(a) << 32 | quint64(b);
        const auto known = tieOfPair.constFind(pair);
        if (known == tieOfPair.cend()) {
            tieOfPair.insert(pair, int(Ties.size()));
            Ties.push_back({a, b, strength, *type});
        } else {
            ParallelLinks += 1;
            TTie& tie = Ties[*known];
            // Strictly greater keeps the earlier link's type among equals: strengths 1, 3, 3 keep
            // the second link's type.
            if (strength > tie.Strength) {
                tie.Strength = strength;
                tie.Type = *type;
            }
        }
    }
}

std::vector<int> TAnalysisGraph::ByCaption() const
{
    // Indexes are sorted rather than captions, and the stable sort keeps model order for captions
    // equal apart from case.
    std::vector<int> order(static_cast<size_t>(PersonCount()));
    std::iota(order.begin(), order.end(), 0);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return collator.compare(Captions[a], Captions[b]) < 0; });
    return order;
}

int TAnalysisGraph::FindPerson(const QString& idOrCaption) const
{
    // An exact ID wins over any caption; captions are then compared trimmed and
    // case-insensitively, first match returned.
    const int byID = int(PersonIDs.indexOf(idOrCaption));
    if (byID >= 0)
        return byID;
    const QString caption = idOrCaption.trimmed();
    for (int i = 0; i < PersonCount(); ++i) {
        if (Captions[i].compare(caption, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TAnalysisGraph::Value(int person, const QString& attribute) const
{
    QString value;
    // An out-of-range person, an absent attribute and a missing value all give an empty string.
    if (person < 0 || person >= PersonCount() || !Attributes[person].GetValue(attribute, value) ||
        IsMissingValue(value))
        return QString();
    return value.trimmed();
}

bool TAnalysisGraph::HasStrengths() const
{
    return std::any_of(Ties.cbegin(), Ties.cend(), [](const TTie& tie) { return tie.Strength > 0; });
}

TAnalysisGraph TAnalysisGraph::Among(const std::vector<int>& persons) const
{
    TAnalysisGraph part;
    // Old index to new, -1 for a person not chosen; a person listed twice keeps its later index,
    // and the link counts stay 0.
    std::vector<int> index(size_t(PersonCount()), -1);
    for (const int person : persons) {
        index[size_t(person)] = part.PersonCount();
        if (person == Owner)
            part.Owner = part.PersonCount();
        part.PersonIDs.append(PersonIDs[person]);
        part.Captions.append(Captions[person]);
        part.Attributes.append(Attributes[person]);
    }
    part.AttributeNames = AttributeNames;
    part.LinkTypes = LinkTypes;
    for (const TTie& tie : Ties) {
        const int a = index[size_t(tie.A)];
        const int b = index[size_t(tie.B)];
        if (a >= 0 && b >= 0)
            part.Ties.push_back({std::min(a, b), std::max(a, b), tie.Strength, tie.Type});
    }
    return part;
}

void WriteBack(TEgoNetModel& model, const QStringList& personIDs,
               const std::function<void(TEgoNetNode& node, int person)>& write)
{
    // For a repeated ID the last index wins.
    QHash<QString, int> index;
    index.reserve(personIDs.size());
    for (int i = 0; i < personIDs.size(); ++i)
        index.insert(personIDs[i], i);
    for (TOrganizedNode* node : model.Nodes())
        write(*node, node->IsGroup ? -1 : index.value(node->ID, -1));
    // Run after every write, so names that write added reach every node.
    model.NormalizeNodeAttrs();
    model.SetModified(true);
}

void StoreValue(TEgoNetNode& node, const QString& name, const QString& value)
{
    // Normalising gives the missing value to the nodes without the name.
    const int index = node.Attributes.IndexOfName(name);
    // An existing name takes even an empty value; an absent name is added only for a non-empty
    // one.
    if (index >= 0)
        node.Attributes.SetValueAt(index, value);
    else if (!value.isEmpty())
        node.Attributes.AddAttribute(name, value);
}

QJsonObject JsonPerson(const TAnalysisGraph& graph, int person)
{
    // The person must be a valid index into the snapshot.
    return QJsonObject{{"ID", graph.PersonIDs[person]}, {"Caption", graph.Captions[person]}};
}
