/*
 * Builds a table of looks from one attribute. Its distinct values are read from persons, or from
 * links for link colours, compared without case and put in order. Each value gets a colour, a
 * shape and, for numbers, a size. FIndex maps each case-folded value to its entry, and EntryOf
 * uses it to find an object's look. Apply first checks Problem, then writes colours, shapes or
 * sizes itself; labels, groups and time since contact each have a routine of their own.
 */
#include "looks/TLookMapping.h"

#include "contact/ContactDates.h"
#include "contact/ContactIntervals.h"
#include "foundation/TAttributes.h"
#include "looks/Palette.h"
#include "model/PersonKeys.h"
#include "model/TEgoNetModel.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// The objects a mapping of this kind reads and changes.
QList<TEgoNetObject*> MappedObjects(const TEgoNetModel& model, TLookKind kind)
{
    // Every kind except link colour works on persons, with groups left out by PersonsOf.
    if (kind != TLookKind::LinkColour)
        return PersonsOf(model);
    QList<TEgoNetObject*> objects;
    objects.reserve(model.LinkCount());
    for (TEgoNetEdge* link : model.Links())
        objects.append(link);
    return objects;
}

bool HasName(const TEgoNetObject& person)
{
    QString value;
    // A person counts as named when either the first or the last name holds a value that is not
    // missing.
    return (person.Attributes.GetValue(PersonKeys::FirstName, value) && !IsMissingValue(value))
           || (person.Attributes.GetValue(PersonKeys::LastName, value) && !IsMissingValue(value));
}

// Persons labelled with something else keep their name in the name attributes, split at the
// first blank as the Persons page splits it.
void KeepNames(TEgoNetModel& model)
{
    bool added = false;
    for (TOrganizedNode* person : model.Nodes()) {
        const QString caption = person->Caption();
        // Groups, persons without a caption and persons already named are skipped, so no name
        // already entered is overwritten.
        if (person->IsGroup || caption.isEmpty() || HasName(*person))
            continue;
        QString first;
        QString last;
        SplitName(caption, first, last);
        for (const auto& [key, part] :
             {std::pair{PersonKeys::FirstName, first}, std::pair{PersonKeys::LastName, last}}) {
            // The attribute is added before its value is set, for a person who lacks it.
            if (!person->Attributes.HasAttribute(key)) {
                person->Attributes.AddAttribute(key, QString());
                added = true;
            }
            person->Attributes.SetValue(key, part);
        }
    }
    // Every person has the same attribute names.
    if (added)
        model.NormalizeNodeAttrs();
}

} // namespace

TLookMapping::TLookMapping(const TEgoNetModel& model, TLookKind kind, const QString& attribute, TSizeRange sizes)
    : TLookMapping(model, kind, attribute, sizes, QDate())
{
}

TLookMapping TLookMapping::TimeSinceContact(const TEgoNetModel& model, QDate today)
{
    return TLookMapping(model, TLookKind::TimeSinceContact, PersonKeys::TimeSinceContact, {}, today);
}

TLookMapping::TLookMapping(const TEgoNetModel& model, TLookKind kind, const QString& attribute, TSizeRange sizes,
                           QDate today)
    : FKind(kind), FAttribute(attribute.trimmed()), FSizes(sizes), FToday(today)
{
    // An attribute of blanks alone leaves the table empty, and Problem reports it.
    if (FAttribute.isEmpty())
        return;
    QStringList values;
    QSet<QString> seen;
    QString value;
    for (const TEgoNetObject* object : MappedObjects(model, kind))
        if (ValueOf(*object, value) && !seen.contains(value.toCaseFolded())) {
            seen.insert(value.toCaseFolded());
            values.append(value);
        }
    OrderValues(values);
    // Values are numeric when each is a number or missing, unless the only value is missing: {"3",
    // "na", "10"} is numeric, {"na"} is not.
    FNumeric = AllNumericOrMissing(values) && !(values.size() == 1 && IsMissingValue(values.first()));
    // Values that are missing or fail to parse keep NaN.
    std::vector<double> numbers(size_t(values.size()), std::nan(""));
    if (FNumeric) {
        bool first = true;
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (IsMissingValue(values[i]) || !TextToFloat(values[i], numbers[size_t(i)]))
                continue;
            // The first number parsed sets both ends; later ones widen them.
            FLowest = first ? numbers[size_t(i)] : std::min(FLowest, numbers[size_t(i)]);
            FHighest = first ? numbers[size_t(i)] : std::max(FHighest, numbers[size_t(i)]);
            first = false;
        }
    }
    const double range = FHighest - FLowest;
    int told = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        TLookEntry entry;
        entry.Value = values[i];
        entry.Missing = IsMissingValue(values[i]);
        // Each value's place between the ends: with 3 and 10, the value 5 is at (5 − 3) / 7 ≈
        // 0.29. When all numbers are equal, each is at 0.
        const double at = range > 0 ? (numbers[size_t(i)] - FLowest) / range : 0.0;
        if (kind == TLookKind::TimeSinceContact) {
            // A text not among the steps gives -1 here, which colours it grey.
            entry.Colour = SinceContactColour(SinceContactTexts().indexOf(values[i]));
        } else if (entry.Missing) {
            entry.Colour = kMissingColour;
        } else if (FNumeric) {
            entry.Colour = SequentialColour(at);
            // With sizes 10 to 30, a value at 0.29 gets 10 + 20 × 0.29 = 15.7, rounded to 16.
            entry.Size = int(std::lround(FSizes.Smallest + (FSizes.Largest - FSizes.Smallest) * at));
        } else {
            // told counts only values that are not missing, so colours and shapes run on without
            // gaps past the missing value.
            entry.Colour = QualitativeColour(told);
        }
        if (!entry.Missing)
            entry.Shape = ShapeOrder()[told++ % ShapeOrder().size()];
        // The index is the entry's position, taken before it is appended.
        FIndex.insert(values[i].toCaseFolded(), FEntries.size());
        FEntries.append(entry);
    }
}

const QList<uint8_t>& TLookMapping::ShapeOrder()
{
    static const QList<uint8_t> order{kShapeCircle,       kShapeRectangle,   kShapeTriangleUp,   kShapeDiamond,
                                      kShapeStar,         kShapeCross,       kShapePentagon,     kShapeTriangleDown,
                                      kShapeEllipse,      kShapeTriangleLeft, kShapeTriangleRight};
    return order;
}

QString TLookMapping::Problem() const
{
    if (FAttribute.isEmpty())
        return QStringLiteral("Choose an attribute.");
    // For time since contact, ValueOf always gives a value, so the table is empty only when there
    // are no persons.
    if (FEntries.isEmpty() && FKind == TLookKind::TimeSinceContact)
        return QStringLiteral("The network has no persons to colour.");
    if (FEntries.isEmpty())
        return QStringLiteral("No one has the attribute \"%1\".").arg(FAttribute);
    if (FKind == TLookKind::Size && !FNumeric)
        return QStringLiteral("Sizes follow numbers only: \"%1\" holds words.").arg(FAttribute);
    if (FKind == TLookKind::Size && FSizes.Largest < FSizes.Smallest)
        return QStringLiteral("The largest size must be at least the smallest.");
    return QString();
}

bool TLookMapping::ValueOf(const TEgoNetObject& object, QString& value) const
{
    if (FKind != TLookKind::TimeSinceContact)
        return object.Attributes.GetValue(FAttribute, value);
    QString last;
    object.Attributes.GetValue(PersonKeys::LastContact, last);
    // The value is the step text worked out from the stored last-contact date and FToday, even
    // when the person has no date.
    value = SinceContactText(SinceContact(ParseStoredDate(last), FToday));
    return true;
}

const TLookEntry* TLookMapping::EntryOf(const TEgoNetObject& object) const
{
    QString value;
    if (!ValueOf(object, value))
        return nullptr;
    const auto found = FIndex.constFind(value.toCaseFolded());
    // The pointer points into FEntries and stays valid only while the mapping is unchanged.
    return found == FIndex.cend() ? nullptr : &FEntries[*found];
}

int TLookMapping::Apply(TEgoNetModel& model, const TDisplayDefaults& settings) const
{
    if (!Problem().isEmpty())
        return 0;
    if (FKind == TLookKind::Label)
        return ApplyLabels(model);
    if (FKind == TLookKind::Grouping)
        return ApplyGroups(model, settings);
    if (FKind == TLookKind::TimeSinceContact)
        return ApplySinceContact(model);
    int changed = 0;
    for (TEgoNetObject* object : MappedObjects(model, FKind)) {
        const TLookEntry* entry = EntryOf(*object);
        if (!entry)
            continue;
        // Only a field whose value actually changes is counted.
        const auto change = [&changed](auto& field, auto look) {
            if (field != look) {
                field = look;
                ++changed;
            }
        };
        // Colour is set for a missing value too (grey), but shape and size are left as they are
        // for it.
        if (FKind == TLookKind::Colour || FKind == TLookKind::LinkColour)
            change(object->Color, entry->Colour);
        else if (!entry->Missing && FKind == TLookKind::Shape)
            change(static_cast<TEgoNetNode*>(object)->Shape, entry->Shape);
        else if (!entry->Missing && FKind == TLookKind::Size)
            change(static_cast<TEgoNetNode*>(object)->Size, int32_t(entry->Size));
    }
    return changed;
}

int TLookMapping::ApplySinceContact(TEgoNetModel& model) const
{
    int changed = 0;
    bool added = false;
    QString old;
    for (TEgoNetObject* person : MappedObjects(model, FKind)) {
        const TLookEntry* entry = EntryOf(*person);
        const bool has = person->Attributes.GetValue(FAttribute, old);
        if (!has) {
            // The step is stored in the attribute, which is added for a person who lacks it. A
            // person is counted once when either the step or the colour changes.
            person->Attributes.AddAttribute(FAttribute, entry->Value);
            added = true;
        } else if (old != entry->Value) {
            person->Attributes.SetValue(FAttribute, entry->Value);
        }
        if (!has || old != entry->Value || person->Color != entry->Colour)
            ++changed;
        person->Color = entry->Colour;
    }
    // Every person has the same attribute names.
    if (added)
        model.NormalizeNodeAttrs();
    return changed;
}

int TLookMapping::ApplyLabels(TEgoNetModel& model) const
{
    // Names are saved first, so a person's name outlives a caption taken from another attribute.
    KeepNames(model);
    int changed = 0;
    for (TEgoNetObject* person : MappedObjects(model, FKind)) {
        QString value;
        if (!person->Attributes.GetValue(FAttribute, value))
            continue;
        // Each person shows its value as written; a missing one shows no label.
        const QString label = IsMissingValue(value) ? QString() : value;
        // A label that differs only by blanks around it counts as unchanged.
        if (person->Caption() != label.trimmed()) {
            person->SetCaption(label);
            ++changed;
        }
    }
    return changed;
}

int TLookMapping::ApplyGroups(TEgoNetModel& model, const TDisplayDefaults& settings) const
{
    QHash<qsizetype, QList<TOrganizedNode*>> members;
    for (TOrganizedNode* person : model.Nodes()) {
        // Groups, and persons already in a group, are left out; persons with a missing value are
        // not grouped.
        const TLookEntry* entry = person->IsGroup || person->HasGroups() ? nullptr : EntryOf(*person);
        if (entry && !entry->Missing)
            members[entry - FEntries.data()].append(person);
    }
    int made = 0;
    for (qsizetype i = 0; i < FEntries.size(); ++i) {
        const QList<TOrganizedNode*> group = members.value(i);
        if (group.isEmpty())
            continue;
        // Each group is made by selecting exactly its members and grouping them under the value.
        // Only groups that GroupSelected reports as made are counted.
        model.SelectAll(false);
        for (TOrganizedNode* person : group)
            person->SetSelected(true);
        if (model.GroupSelected(FEntries[i].Value, settings))
            ++made;
    }
    // The selection is cleared afterwards, so none of the last group stays selected.
    model.SelectAll(false);
    return made;
}

void OrderValues(QStringList& values)
{
    // The steps of time since contact go by time, the missing value last.
    const QStringList& steps = SinceContactTexts();
    const auto step = [&steps](const QString& value) {
        // Steps are matched in lower case. The missing value sorts after every step; a text that
        // is not a step gives -1.
        return IsMissingValue(value) ? steps.size() : steps.indexOf(value.toLower());
    };
    // Values are sorted by time only when at least one is not missing and every one is a step or
    // missing; otherwise they are sorted as numbers.
    if (std::any_of(values.cbegin(), values.cend(), [&](const QString& v) { return !IsMissingValue(v); })
        && std::all_of(values.cbegin(), values.cend(), [&](const QString& v) { return step(v) >= 0; }))
        std::stable_sort(values.begin(), values.end(),
                         [&](const QString& a, const QString& b) { return step(a) < step(b); });
    else
        SortValuesNumerically(values);
    SortAndCleanValues(values);
    OrderMonths(values);
}

void OrderMonths(QStringList& values)
{
    // January is 1; the missing value comes after December, anything else is 0.
    constexpr int kAfterDecember = 13;
    const auto month = [](const QString& value) { return IsMissingValue(value) ? kAfterDecember : MonthNumber(value); };
    // Months are ordered only when at least one value is a month and every other value is missing:
    // {"March", "January", "na"} becomes January, March, na.
    if (!std::any_of(values.cbegin(), values.cend(), [&](const QString& v) { return month(v) < kAfterDecember; })
        || std::any_of(values.cbegin(), values.cend(), [&](const QString& v) { return month(v) == 0; }))
        return;
    std::stable_sort(values.begin(), values.end(),
                     [&month](const QString& a, const QString& b) { return month(a) < month(b); });
}

QList<TEgoNetObject*> PersonsOf(const TEgoNetModel& model)
{
    QList<TEgoNetObject*> persons;
    persons.reserve(model.NodeCount());
    for (TOrganizedNode* node : model.Nodes())
        if (!node->IsGroup)
            persons.append(node);
    return persons;
}

QString FullNameOf(const TEgoNetObject& person)
{
    QString first;
    QString last;
    // A missing or absent name part counts as empty before the parts are joined.
    if (!person.Attributes.GetValue(PersonKeys::FirstName, first) || IsMissingValue(first))
        first.clear();
    if (!person.Attributes.GetValue(PersonKeys::LastName, last) || IsMissingValue(last))
        last.clear();
    return FullName(first, last);
}

int ShowNames(TEgoNetModel& model)
{
    int changed = 0;
    for (TOrganizedNode* person : model.Nodes()) {
        const QString name = person->IsGroup ? QString() : FullNameOf(*person);
        // Groups and persons without a name keep their caption; only captions that differ from the
        // name are counted.
        if (!name.isEmpty() && person->Caption() != name.trimmed()) {
            person->SetCaption(name);
            ++changed;
        }
    }
    return changed;
}
