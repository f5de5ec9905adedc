#include "looks/LegendContent.h"

#include "foundation/TAttributes.h"
#include "looks/AttributeCaptions.h"
#include "looks/Palette.h"
#include "looks/TLookMapping.h"
#include "model/TEgoNetModel.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Lines in the legend no wider than this.
constexpr int kWidestSample = 6;
// The colour link types are drawn in when an attribute, not the type, colours the links.
constexpr uint32_t kNeutralLink = 0x00606060;

// A look as a number, so that colours, shapes, sizes and widths are compared alike.
using TLookOf = std::function<qint64(const TEgoNetObject&)>;

struct TFollowed
{
    QString Attribute;
    bool Numeric = false;
    // How many objects have a value that was compared.
    int Covered = 0;
    // Each value (as first met) with its look, in the order values are listed.
    QList<std::pair<QString, qint64>> Values;
};

// Whether the look of the objects follows the attribute's values: each value one look, and
// for words each look one value, for numbers each look one run of neighbouring values; at
// least two looks. With skipMissing, persons without a value, who keep their own look, are
// passed over.
std::optional<TFollowed> Follow(const QList<TEgoNetObject*>& objects, const QString& attribute, const TLookOf& lookOf,
                                bool skipMissing)
{
    QHash<QString, std::pair<QString, qint64>> looks;
    QHash<qint64, QString> valueOf;
    bool oneToOne = true;
    int covered = 0;
    QString value;
    for (const TEgoNetObject* object : objects) {
        if (!object->Attributes.GetValue(attribute, value) || (skipMissing && IsMissingValue(value)))
            continue;
        const QString key = value.toCaseFolded();
        const qint64 look = lookOf(*object);
        ++covered;
        const auto known = looks.constFind(key);
        if (known != looks.cend()) {
            if (known->second != look)
                return std::nullopt;
            continue;
        }
        looks.insert(key, {value, look});
        const auto other = valueOf.constFind(look);
        if (other != valueOf.cend())
            oneToOne = false;
        else
            valueOf.insert(look, key);
    }
    if (valueOf.size() < 2)
        return std::nullopt;
    TFollowed followed;
    followed.Attribute = attribute;
    followed.Covered = covered;
    QStringList values;
    for (const auto& [shown, look] : std::as_const(looks))
        values.append(shown);
    followed.Numeric = AllNumericOrMissing(values);
    if (!oneToOne && !followed.Numeric)
        return std::nullopt;
    OrderValues(values);
    QSet<qint64> passed;
    std::optional<qint64> previous;
    for (const QString& v : std::as_const(values)) {
        const qint64 look = looks.value(v.toCaseFolded()).second;
        followed.Values.append({v, look});
        // Numbers that share a look must lie next to each other, as on a gradient; the missing
        // value may share the lowest's (the Display page counts it as the lowest).
        if (IsMissingValue(v))
            continue;
        if (!oneToOne && previous && *previous != look && passed.contains(look))
            return std::nullopt;
        passed.insert(look);
        previous = look;
    }
    return followed;
}

// The attribute that the look follows for the most objects, of those the one with the fewest
// values, the first by name among equals.
std::optional<TFollowed> Explain(const QList<TEgoNetObject*>& objects, const QStringList& attributes,
                                 const TLookOf& lookOf, bool skipMissing = false)
{
    // A look that is the same for everyone needs no explaining: one pass settles that.
    bool varies = false;
    for (qsizetype i = 1; i < objects.size() && !varies; ++i)
        varies = lookOf(*objects[i]) != lookOf(*objects[0]);
    if (!varies)
        return std::nullopt;
    std::optional<TFollowed> best;
    for (const QString& attribute : attributes) {
        std::optional<TFollowed> followed = Follow(objects, attribute, lookOf, skipMissing);
        if (followed
            && (!best || followed->Covered > best->Covered
                || (followed->Covered == best->Covered && followed->Values.size() < best->Values.size())))
            best = std::move(followed);
    }
    return best;
}

// Colours of numbers that grow steadily lighter or darker: a gradient, rather than the circles'
// distinct colours numbered 1, 2, 3.
bool Graded(const QList<std::pair<QString, qint64>>& values)
{
    int rising = 0;
    int falling = 0;
    double last = -1;
    for (const auto& [value, colour] : values) {
        if (IsMissingValue(value))
            continue;
        const double luma = Luminance(uint32_t(colour));
        if (last >= 0) {
            rising += luma > last + 0.5;
            falling += luma < last - 0.5;
        }
        last = luma;
    }
    return rising == 0 || falling == 0;
}

TLegendSection Listed(TLegendSection::TKind kind, const QString& title, const TFollowed& followed,
                      const std::function<void(TLegendItem&, qint64)>& look)
{
    using enum TLegendSection::TKind;
    TLegendSection section{kind, QStringLiteral("%1: %2").arg(title, AttributeCaption(followed.Attribute)), {}};
    QList<std::pair<QString, qint64>> values = followed.Values;
    const bool many = followed.Numeric && values.size() > kMaxSamples;
    if (many && (kind == Sizes || kind == Widths || (kind == Colours && Graded(values)))) {
        // A gradient or a pair of samples runs through the numbers: the missing value has no place there.
        values.removeIf([](const auto& entry) { return IsMissingValue(entry.first); });
        if (kind == Colours)
            section.Kind = Gradient;
        else
            values = {values.first(), values.last()};
    }
    for (const auto& [value, code] : std::as_const(values)) {
        if (section.Kind != Gradient && section.Items.size() == kMaxLegendItems) {
            section.Items.append(
                {QStringLiteral("and %1 more").arg(values.size() - kMaxLegendItems), 0, 0, 0, 0, true});
            break;
        }
        TLegendItem item;
        item.Text = value;
        look(item, code);
        section.Items.append(item);
    }
    return section;
}

// The attribute whose value every person is labelled with, a missing one with no label; none
// when the labels are the persons' names.
QString LabelAttribute(const QList<TEgoNetObject*>& persons, const QStringList& attributes)
{
    bool names = true;
    for (const TEgoNetObject* person : persons)
        names = names && person->Caption() == FullNameOf(*person);
    if (names)
        return QString();
    QString value;
    for (const QString& attribute : attributes) {
        bool all = true;
        bool any = false;
        for (qsizetype i = 0; i < persons.size() && all; ++i) {
            if (!persons[i]->Attributes.GetValue(attribute, value))
                continue;
            const bool missing = IsMissingValue(value);
            any = any || !missing;
            all = persons[i]->Caption() == (missing ? QString() : value.trimmed());
        }
        if (all && any)
            return attribute;
    }
    return QString();
}

} // namespace

QList<TLegendSection> DeriveLegend(const TEgoNetModel& model)
{
    using enum TLegendSection::TKind;
    QList<TLegendSection> sections;
    QList<TEgoNetObject*> links;
    for (TEgoNetEdge* link : model.ShownLinks())
        links.append(link);
    QStringList attributes;
    model.LinkAttrNames(attributes);

    // Link types, in the order they are met, and whether they explain the links' colours.
    TLegendSection types{LinkTypes, QStringLiteral("Links"), {}};
    QHash<QString, qsizetype> typeIndex;
    bool typesColour = true;
    for (const TEgoNetObject* object : std::as_const(links)) {
        const auto* link = static_cast<const TEgoNetEdge*>(object);
        const QString key = link->TypeName().toCaseFolded();
        const auto known = typeIndex.constFind(key);
        if (known != typeIndex.cend()) {
            typesColour = typesColour && types.Items[*known].Colour == link->Color;
            continue;
        }
        typeIndex.insert(key, types.Items.size());
        types.Items.append({link->TypeName(), link->Color, 0, std::clamp(int(link->Width), 1, kWidestSample),
                            link->PenStyle, false});
    }
    // An attribute that colours or widens the links takes that look from the types' lines.
    const std::optional<TFollowed> linkColours =
        typesColour ? std::nullopt : Explain(links, attributes, [](const TEgoNetObject& o) { return qint64(o.Color); });
    const std::optional<TFollowed> widths = Explain(links, attributes, [](const TEgoNetObject& o) {
        return qint64(static_cast<const TEgoNetEdge&>(o).Width);
    });
    for (TLegendItem& item : types.Items) {
        item.Colour = linkColours ? kNeutralLink : item.Colour;
        item.Size = widths ? 2 : item.Size;
    }
    if (!types.Items.isEmpty())
        sections.append(types);
    if (linkColours)
        sections.append(Listed(Colours, QStringLiteral("Link color"), *linkColours,
                               [](TLegendItem& item, qint64 look) { item.Colour = uint32_t(look); }));
    if (widths)
        sections.append(Listed(Widths, QStringLiteral("Link width"), *widths, [](TLegendItem& item, qint64 look) {
            item.Size = int(look);
            item.Colour = kNeutralLink;
        }));

    const QList<TEgoNetObject*> persons = PersonsOf(model);
    model.NodeAttrNames(attributes);
    if (const auto colours = Explain(persons, attributes, [](const TEgoNetObject& o) { return qint64(o.Color); }))
        sections.append(Listed(Colours, QStringLiteral("Color"), *colours,
                               [](TLegendItem& item, qint64 look) { item.Colour = uint32_t(look); }));
    if (const auto shapes = Explain(persons, attributes, [](const TEgoNetObject& o) {
            return qint64(static_cast<const TEgoNetNode&>(o).Shape);
        }, true))
        sections.append(Listed(Shapes, QStringLiteral("Shape"), *shapes, [](TLegendItem& item, qint64 look) {
            item.Shape = uint8_t(look);
            item.Colour = kNeutralLink;
        }));
    if (const auto sizes = Explain(persons, attributes, [](const TEgoNetObject& o) {
            return qint64(static_cast<const TEgoNetNode&>(o).Size);
        }, true))
        sections.append(Listed(Sizes, QStringLiteral("Size"), *sizes, [](TLegendItem& item, qint64 look) {
            item.Size = int(look);
            item.Shape = kShapeCircle;
            item.Colour = kNeutralLink;
        }));
    const QString label = LabelAttribute(persons, attributes);
    if (!label.isEmpty())
        sections.append({Label, QStringLiteral("Label: %1").arg(AttributeCaption(label)), {}});
    return sections;
}
