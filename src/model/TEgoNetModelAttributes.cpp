// Link types, attributes across the network and clusters.
#include "model/TEgoNetModel.h"

#include "foundation/TAttributes.h"
#include "model/ModelConstants.h"

#include <QMap>

#include <algorithm>

namespace {

// A sorted list without duplicates, both ignoring case; the first spelling stays.
class TCaseFreeSet
{
public:
    // Keys on the case-folded text, so adding "Friend" and then "FRIEND" keeps one entry, spelled
    // "Friend".
    void Add(const QString& text)
    {
        const QString key = text.toCaseFolded();
        if (!FItems.contains(key))
            FItems.insert(key, text);
    }
    // QMap hands back its values in the order of their case-folded keys, which gives the sort that
    // ignores case.
    QStringList Values() const { return FItems.values(); }
    int Count() const { return int(FItems.size()); }

private:
    QMap<QString, QString> FItems;
};

} // namespace

// Gathers the distinct link types among all links, hidden ones too, keeping the first spelling
// met; with colours given, it also fills one colour per listed type, in the same order.
void TEgoNetModel::CollectLinkTypes(QStringList& list, bool sorted, QList<uint32_t>* colours) const
{
    list.clear();
    for (const TEgoNetEdge* link : FLinks)
        if (!list.contains(link->TypeName(), Qt::CaseInsensitive))
            list.append(link->TypeName());
    if (sorted)
        std::sort(list.begin(), list.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (!colours)
        return;
    colours->clear();
    for (const QString& type : std::as_const(list)) {
        uint32_t colour = NoColour;
        // A link matches only with the exact spelling or its all-lowercase form. A listed "Friend"
        // takes its colour from a link typed "Friend" or "friend" but not from one typed "FRIEND";
        // with no match, NoColour is kept.
        const QString lower = type.toLower();
        for (const TEgoNetEdge* link : FLinks) {
            if (link->TypeName() == type || link->TypeName() == lower) {
                colour = link->Color;
                break;
            }
        }
        colours->append(colour);
    }
}

// Rebuilds FShownLinks from scratch and marks the model changed unless the list or the links are
// empty.
void TEgoNetModel::SetShownLinkTypes(const QStringList& list)
{
    // When ShownLinkTypes is passed in itself, it must not be cleared or reassigned, since that
    // would empty the very list being read.
    const bool own = &list == &ShownLinkTypes;
    FShownLinks.clear();
    if (!own)
        ShownLinkTypes.clear();
    if (list.isEmpty() || FLinks.isEmpty())
        return;
    // A list that starts with "*" shows every link; otherwise links whose type matches a listed
    // type, ignoring case, are shown in the order of FLinks.
    if (list.first() != QLatin1String("*")) {
        for (TEgoNetEdge* link : std::as_const(FLinks))
            for (const QString& type : list)
                if (link->TypeName().compare(type, Qt::CaseInsensitive) == 0)
                    FShownLinks.append(link);
        if (!own)
            ShownLinkTypes = list;
    } else {
        FShownLinks = FLinks;
        // With "*" the stored types become the actual types of all links rather than the "*"
        // marker.
        if (!own)
            CollectLinkTypes(ShownLinkTypes, false, nullptr);
    }
    FModified = true;
}

// Derives ShownLinkTypes from the links now shown, first spelling kept, without touching
// FShownLinks or the changed mark.
void TEgoNetModel::RebuildShownLinkTypes()
{
    ShownLinkTypes.clear();
    for (const TEgoNetEdge* link : std::as_const(FShownLinks))
        if (!ShownLinkTypes.contains(link->TypeName(), Qt::CaseInsensitive))
            ShownLinkTypes.append(link->TypeName());
}

QString TEgoNetModel::DefaultLinkType() const
{
    const QString& standard = kDefaultLinkType;
    // The standard type wins whenever it is shown or nothing is filtered; otherwise the first
    // shown type is used.
    if (ShownLinkTypes.isEmpty() || ShownLinkTypes.contains(standard, Qt::CaseInsensitive))
        return standard;
    return ShownLinkTypes.first();
}

template <typename Object>
void TEgoNetModel::AttrNamesOf(const QList<Object*>& objects, QStringList& list)
{
    list.clear();
    TCaseFreeSet names;
    // Objects mostly have the same names as the one before them: their names are in the set
    // already, and comparing two lists costs no allocation.
    const TAttributes* previous = nullptr;
    for (const Object* object : objects) {
        // Skips an object whose names equal those of the last object scanned, so a run of alike
        // objects costs one comparison each.
        if (previous && previous->SameNames(object->Attributes))
            continue;
        previous = &object->Attributes;
        for (const QString& entry : object->Attributes) {
            const QString name = EntryName(entry);
            if (!name.isEmpty())
                names.Add(name);
        }
    }
    // Names come out deduplicated and ordered ignoring case; empty names were dropped.
    list = names.Values();
}

void TEgoNetModel::NodeAttrNames(QStringList& list) const
{
    AttrNamesOf(FNodes, list);
}

void TEgoNetModel::LinkAttrNames(QStringList& list) const
{
    AttrNamesOf(FLinks.Items(), list);
}

void TEgoNetModel::NormalizeNodeAttrs()
{
    QStringList names;
    NodeAttrNames(names);
    if (names.isEmpty())
        return;
    // Every node is given the same names in the SortLikeEntries order, with false as SyncNames'
    // second argument, unlike the template sync.
    SortLikeEntries(names);
    for (TOrganizedNode* node : std::as_const(FNodes))
        node->Attributes.SyncNames(names, false, nullptr);
}

void TEgoNetModel::NormalizeLinkAttrs()
{
    QStringList names;
    LinkAttrNames(names);
    if (names.isEmpty())
        return;
    SortLikeEntries(names);
    for (TEgoNetEdge* link : std::as_const(FLinks))
        link->Attributes.SyncNames(names, false, nullptr);
}

// Gives every node the attribute names of the template object, passing the renames on to
// SyncNames; nothing happens without a template.
void TEgoNetModel::SyncNodeAttrNames(const TEgoNetObject* templateObject, const QStringList* renames)
{
    if (!templateObject || FNodes.isEmpty())
        return;
    QStringList names;
    templateObject->Attributes.GetNames(names);
    for (TOrganizedNode* node : std::as_const(FNodes))
        node->Attributes.SyncNames(names, true, renames);
}

void TEgoNetModel::SyncLinkAttrNames(const TEgoNetObject* templateObject, const QStringList* renames)
{
    if (!templateObject || FNodes.isEmpty())
        return;
    QStringList names;
    templateObject->Attributes.GetNames(names);
    for (TEgoNetEdge* link : std::as_const(FLinks))
        link->Attributes.SyncNames(names, true, renames);
}

void TEgoNetModel::DeleteNodeAttribute(const QString& name)
{
    if (name.isEmpty())
        return;
    for (TOrganizedNode* node : std::as_const(FNodes))
        node->Attributes.DeleteAttribute(name);
}

template <typename Object>
void TEgoNetModel::AttrValuesOf(const QList<Object*>& objects, const QString& name, QStringList& list, bool reversed)
{
    TCaseFreeSet values;
    for (const Object* object : objects) {
        QString value;
        if (object->Attributes.GetValue(name, value))
            values.Add(value);
    }
    // Appends rather than replaces; both callers clear the list first.
    list.append(values.Values());
    // Reversal happens before SortAndCleanValues, so whatever that call does is applied to the
    // reversed order.
    if (reversed && list.size() > 1)
        std::reverse(list.begin(), list.end());
    SortAndCleanValues(list);
}

void TEgoNetModel::NodeAttrValues(const QString& name, QStringList& list, bool reversed) const
{
    list.clear();
    if (!FNodes.isEmpty())
        AttrValuesOf(FNodes, name, list, reversed);
}

void TEgoNetModel::LinkAttrValues(const QString& name, QStringList& list, bool reversed) const
{
    list.clear();
    // Only shown links are read, so values of links hidden by the type filter are left out.
    if (!FNodes.isEmpty() && !FShownLinks.isEmpty())
        AttrValuesOf(FShownLinks.Items(), name, list, reversed);
}

// Finds the bounds only when every entry is numeric or missing; otherwise both stay 0. For "3",
// "1", "7" the first value seeds min and max at 3, then 1 lowers min and 7 raises max.
void TEgoNetModel::NumericRange(QStringList& list, float& min, bool removeMissing, float& max)
{
    min = 0;
    max = 0;
    if (AllNumericOrMissing(list)) {
        for (int i = 0; i < list.size(); ++i) {
            double value = 0;
            if (IsMissingValue(list[i]) || !TextToFloat(list[i], value))
                continue;
            const auto x = float(value);
            if (i == 0) {
                min = x;
                max = x;
                continue;
            }
            // Changes within 1e-6 do not move a bound.
            if (double(x) - double(max) > 1e-6)
                max = x;
            if (double(min) - double(x) > 1e-6)
                min = x;
        }
    }
    // Missing values are dropped even when the bounds were not computed.
    if (removeMissing)
        list.erase(std::remove_if(list.begin(), list.end(), [](const QString& v) { return IsMissingValue(v); }),
                   list.end());
}

void TEgoNetModel::CopyCaptionsToKeys()
{
    for (TOrganizedNode* node : std::as_const(FNodes))
        node->Key = node->Caption();
}

// Only enabled nodes contribute; clusters differing only in case count once, and the count of
// distinct values is returned.
int TEgoNetModel::ClusterValues(QStringList& list) const
{
    TCaseFreeSet values;
    for (const TOrganizedNode* node : FNodes)
        if (node->Enabled)
            for (const QString& cluster : node->Clusters)
                values.Add(cluster);
    list = values.Values();
    return int(list.size());
}

int TEgoNetModel::ClusterCount() const
{
    QStringList values;
    return ClusterValues(values);
}

void TEgoNetModel::NodesInCluster(const QString& value, QList<TOrganizedNode*>& list) const
{
    list.clear();
    // With no enabled node the list stays empty; otherwise disabled nodes are listed too when
    // InCluster accepts them.
    if (EnabledNodeCount() == 0)
        return;
    for (TOrganizedNode* node : FNodes)
        if (node->InCluster(value))
            list.append(node);
}
