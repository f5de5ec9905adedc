/*
 * Turns GraphML bytes into persons and links of a model. TReader parses the bytes when it is
 * constructed, and Build then makes two passes. The first pass walks the nodes, makes a person for
 * each node that is not a group, and remembers it by id. The second pass walks the edges and joins
 * the remembered persons. Both passes use Fields to sort an element's values into known fields and
 * free attributes; its scratch vectors FLast and FGiven must be sized to the key count before the
 * first call. Problems that stop the import throw EImportError, and lesser ones are appended to
 * notes.
 */
#include "exchange/TGraphMLReader.h"

#include "exchange/ExchangeError.h"
#include "exchange/GraphMLDocument.h"
#include "exchange/NetworkTable.h"
#include "exchange/PersonFields.h"
#include "model/TEgoNetModel.h"
#include "model/TEgoNetNodeDrawer.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// A typed value as the program shows such a value: "34.0" as "34", numbers with the user's decimal
// separator, NaN as missing, "True" and "1" as "true". What does not read as its type stays as it is.
QString Shown(const QString& text, TGraphMLType type, const QString& decimalPoint)
{
    // Parsing uses the trimmed text, but a value that does not read as its type comes back
    // untrimmed, exactly as given.
    const QString trimmed = text.trimmed();
    bool ok = false;
    switch (type) {
    case TGraphMLType::Integer:
        // Example: " 007 " reads as 7 and is shown as "7". "34.0" does not parse as an integer, so
        // under an integer key it stays "34.0".
        if (const qint64 value = trimmed.toLongLong(&ok); ok)
            return QString::number(value);
        break;
    case TGraphMLType::Number:
        // NaN becomes "na". Infinities fail isfinite and fall through to the original text.
        if (const double value = trimmed.toDouble(&ok); ok && std::isnan(value))
            return QStringLiteral("na");
        else if (ok && std::isfinite(value))
            return QString::number(value, 'g', QLocale::FloatingPointShortest).replace('.', decimalPoint);
        break;
    case TGraphMLType::Boolean:
        // Words match in any case, but the digits must be exactly "1" or "0". "yes" stays "yes".
        if (trimmed.compare(u"true", Qt::CaseInsensitive) == 0 || trimmed == u"1")
            return QStringLiteral("true");
        if (trimmed.compare(u"false", Qt::CaseInsensitive) == 0 || trimmed == u"0")
            return QStringLiteral("false");
        break;
    case TGraphMLType::Text:
        break;
    }
    return text;
}

// Holds one parsed document plus the scratch state that turns its elements into model objects. It
// is built for a single read.
class TReader
{
public:
    // The document is parsed here, so any error from TGraphMLDocument::Read surfaces from the
    // constructor, before Build runs.
    TReader(const QByteArray& bytes, const QString& fileName)
        : FFileName(fileName)
        , FDocument(TGraphMLDocument::Read(bytes, fileName))
    {
    }

    void Read(TEgoNetModel& into, QStringList& notes) { Build(into, notes); }

private:
    // Gives nullopt for a null pointer or for text that is not a finite number. Example: "12.5"
    // gives 12.5, and "abc" gives nullopt.
    static std::optional<double> Number(const QString* text)
    {
        bool ok = false;
        const double value = text ? text->toDouble(&ok) : 0.0;
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }

    // Other tools' coordinates are floating-point numbers, which can lie far outside a person's.
    static bool Drawable(QPointF place)
    {
        // Both coordinates must be finite and no larger than MaxDrawingExtent in absolute value.
        // NaN fails isfinite.
        const auto drawable = [](double v) { return std::isfinite(v) && std::fabs(v) <= MaxDrawingExtent; };
        return drawable(place.x()) && drawable(place.y());
    }

    // The values of one element, each key once, by what they are to the element's kind: a field
    // (an index into fields) or a free attribute.
    struct TFields
    {
        // One slot per field index. A slot stays null when neither the element nor a default gives
        // that field.
        std::vector<const QString*> Field;
        // Ordered by each key's first appearance on the element, followed by defaults the element
        // did not override.
        std::vector<const TGraphMLValue*> Free;
    };

    // fieldOf: by key, its index in the fields, -1 for a free attribute. The defaults of the
    // element's kind count as given.
    TFields Fields(const TGraphMLElement& e, const std::vector<int>& fieldOf, size_t fieldCount,
                   const std::vector<TGraphMLValue>& defaults)
    {
        // Example: values k3="a", k5="b", k3="c". The first loop leaves FLast[3]=c and FLast[5]=b.
        // The second loop takes c at the first k3, clears it, then takes b. The later k3 finds
        // null and adds nothing, so the last value wins but sits in the first position.
        TFields fields{std::vector<const QString*>(fieldCount, nullptr), {}};
        const auto take = [&](const TGraphMLValue* value) {
            // fieldOf has one entry per document key, so value->Key must index the document's
            // keys.
            if (const int field = fieldOf[size_t(value->Key)]; field >= 0)
                fields.Field[size_t(field)] = &value->Text;
            else
                fields.Free.push_back(value);
        };
        // A fresh stamp per call lets FGiven go unreset between elements. A key given by an
        // earlier element holds an older stamp and reads as not given here.
        ++FStamp;
        for (const TGraphMLValue& value : e.Values) {
            FLast[size_t(value.Key)] = &value;
            FGiven[size_t(value.Key)] = FStamp;
        }
        for (const TGraphMLValue& value : e.Values) {
            if (const TGraphMLValue* last = FLast[size_t(value.Key)]) {
                take(last);
                FLast[size_t(value.Key)] = nullptr;
            }
        }
        // A default fills in only for keys this element did not give itself.
        for (const TGraphMLValue& value : defaults)
            if (FGiven[size_t(value.Key)] != FStamp)
                take(&value);
        return fields;
    }

    // By key, its index among fieldNames, -1 for others.
    std::vector<int> FieldsOfKeys(const QStringList& fieldNames) const
    {
        // Key names are lowercased before the lookup, so a field name matches only if fieldNames
        // holds it in lower case. Two keys with the same name map to the same field.
        std::vector<int> fieldOf;
        for (const TGraphMLKey& key : FDocument.Keys)
            fieldOf.push_back(int(fieldNames.indexOf(key.Name.toLower())));
        return fieldOf;
    }

    // Our keys and Gephi's become fields; every other key becomes a free attribute.
    void TakeFree(TEgoNetObject& object, const TFields& fields) const
    {
        // An empty value becomes "na". Any other value goes through Shown with its key's type, so
        // "34.0" under a double key is stored as "34".
        for (const TGraphMLValue* value : fields.Free) {
            const TGraphMLKey& key = FDocument.Keys[size_t(value->Key)];
            QString attribute = key.Name;
            attribute.replace('=', '_');
            object.Attributes.AddAttribute(
                attribute, value->Text.isEmpty() ? QStringLiteral("na") : Shown(value->Text, key.Type, FDecimalPoint));
        }
    }

    // The green and blue fields must directly follow red, as they do in both field enums. Rounded
    // components are not range-checked. If r and g are given but b is missing or not a number, the
    // graphics colour (or nullopt) is used instead.
    static std::optional<uint32_t> Colour(const TFields& fields, int red, const std::optional<uint32_t>& fallback)
    {
        const auto r = Number(fields.Field[size_t(red)]);
        const auto g = Number(fields.Field[size_t(red) + 1]);
        const auto b = Number(fields.Field[size_t(red) + 2]);
        if (r && g && b)
            return BgrColour(int(std::lround(*r)), int(std::lround(*g)), int(std::lround(*b)));
        return fallback;
    }

    // A person's caption is the label (ours, Gephi's or yEd's), else the attribute "name" as
    // python-igraph writes names, else the first and last name; then the id, which is all that
    // networkx writes by default.
    static void Name(TEgoNetNode& person, const QString* label, const TGraphMLElement& e)
    {
        // Whitespace-only text counts as empty at every step. Caption() is checked after
        // CompleteNames, so first and last names can fill it before the id is used.
        QString caption = label ? *label : QString();
        if (caption.trimmed().isEmpty())
            caption = e.GraphicsLabel;
        if (caption.trimmed().isEmpty())
            caption = PersonValue(person, QStringLiteral("name"));
        person.SetCaption(caption.trimmed().isEmpty() ? QString() : caption);
        CompleteNames(person);
        if (person.Caption().isEmpty()) {
            person.SetCaption(e.Id);
            CompleteNames(person);
        }
    }

    // The group's label, else its id.
    QString Caption(qsizetype group) const
    {
        // If several values carry the label key, the last one wins. The key name is compared
        // without regard to case.
        const TGraphMLElement& e = FDocument.Nodes[group];
        QString label = e.GraphicsLabel;
        for (const TGraphMLValue& value : e.Values)
            if (FDocument.Keys[size_t(value.Key)].Name.compare(ExchangeKeys::Label, Qt::CaseInsensitive) == 0)
                label = value.Text;
        return label.trimmed().isEmpty() ? e.Id : label;
    }

    // By group with persons in it: the captions of the group and of the groups around it,
    // innermost first, as its members carry them.
    QHash<qsizetype, QString> GroupTexts() const
    {
        // A parent is handled once, for its first person child. Group nodes and top-level nodes
        // are skipped.
        QHash<qsizetype, QString> texts;
        for (const TGraphMLElement& e : FDocument.Nodes) {
            if (e.IsGroup || e.Parent < 0 || texts.contains(e.Parent))
                continue;
            QStringList captions;
            // Walks up the parent indexes until -1. Example: a person in group B inside group A
            // gives "B; A".
            for (qsizetype p = e.Parent; p >= 0; p = FDocument.Nodes[p].Parent)
                captions << Caption(p);
            texts.insert(e.Parent, captions.join(QStringLiteral("; ")));
        }
        return texts;
    }

    void Build(TEgoNetModel& into, QStringList& notes)
    {
        using namespace ExchangeKeys;
        // An id of eight hex digits is kept, upper-cased, as the person's ID. Example: "1a2b3c4d"
        // becomes "1A2B3C4D", while "n0" gets a new ID.
        static const QRegularExpression ownId(QStringLiteral("^[0-9A-Fa-f]{8}$"));
        // The enum order must match the order of names passed to FieldsOfKeys. The red, green and
        // blue entries stay adjacent for Colour.
        enum TNodeField { NLabel, NX, NY, NSize, NRed, NGreen, NBlue, NType, NCount };
        const std::vector<int> nodeFields = FieldsOfKeys({Label, X, Y, Size, Red, Green, Blue, NodeType});
        enum TEdgeField { ELabel, EWeight, EWidth, EType, EDirected, ERed, EGreen, EBlue, ECount };
        const std::vector<int> edgeFields = FieldsOfKeys({Label, Weight, Width, LinkType, Directed, Red, Green, Blue});
        // Members carry their groups as our export writes them, beside any key of that name.
        QString groupKey = Group;
        // Finds a name no document key uses, compared without case. Example: if keys "group" and
        // "group_2" exist, members get "group_3".
        for (int n = 2; std::any_of(
                 FDocument.Keys.cbegin(), FDocument.Keys.cend(),
                 [&groupKey](const TGraphMLKey& key) { return key.Name.compare(groupKey, Qt::CaseInsensitive) == 0; });
             ++n)
            groupKey = Group + QStringLiteral("_%1").arg(n);
        const QHash<qsizetype, QString> groupTexts = GroupTexts();
        // A default applies to the kind of element its key is for.
        std::vector<TGraphMLValue> nodeDefaults;
        std::vector<TGraphMLValue> edgeDefaults;
        for (size_t k = 0; k < FDocument.Keys.size(); ++k) {
            const TGraphMLKey& key = FDocument.Keys[k];
            // A key for "all" supplies a default to both lists. Keys for other kinds, such as
            // "graph", supply none.
            if (key.HasDefault && (key.For == u"node" || key.For == u"all"))
                nodeDefaults.push_back({int(k), key.Default});
            if (key.HasDefault && (key.For == u"edge" || key.For == u"all"))
                edgeDefaults.push_back({int(k), key.Default});
        }
        // FGiven starts at 0 while the first call of Fields raises FStamp to 1, so no key reads as
        // given before an element gives it.
        FLast.assign(FDocument.Keys.size(), nullptr);
        FGiven.assign(FDocument.Keys.size(), 0);
        QHash<QString, TOrganizedNode*> byId;
        byId.reserve(FDocument.Nodes.size());
        QSet<QString> groupIds;
        for (const TGraphMLElement& e : std::as_const(FDocument.Nodes)) {
            // Groups and persons share one id space, so a person and a group with the same id are
            // rejected as well.
            if (byId.contains(e.Id) || groupIds.contains(e.Id))
                throw EImportError(FFileName, e.Line, QStringLiteral("a second <node> with the id \"%1\"").arg(e.Id));
            if (e.IsGroup) {
                groupIds.insert(e.Id);
                continue;
            }
            const TFields fields = Fields(e, nodeFields, NCount, nodeDefaults);
            auto* person = new TOrganizedNode();
            // Adding the person first makes NodeCount() - 1 this person's index when GridPosition
            // is used below.
            into.AddNode(person);
            byId.insert(e.Id, person);
            person->ID = ownId.match(e.Id).hasMatch() ? e.Id.toUpper() : NewObjectID();
            // The x and y keys need both values to win. Otherwise the graphics centre is used.
            const auto x = Number(fields.Field[NX]);
            const auto y = Number(fields.Field[NY]);
            std::optional<QPointF> place;
            if (x && y)
                place = QPointF(*x, *y);
            else if (e.GraphicsCentre)
                place = *e.GraphicsCentre;
            if (place && !Drawable(*place)) {
                notes << QStringLiteral("%1, line %2: the place of node \"%3\" lies beyond where persons are drawn; "
                                        "it goes onto the grid")
                             .arg(FFileName)
                             .arg(e.Line)
                             .arg(e.Id);
                place.reset();
            }
            // toPoint rounds to whole coordinates.
            person->Position = place ? place->toPoint() : GridPosition(into.NodeCount() - 1);
            // Sizes below 1, or values that are not numbers, fall back to the graphics size, and
            // after that to the person's default. Sizes are capped at 1000, so 2500 becomes 1000.
            if (const auto size = Number(fields.Field[NSize]); size && *size >= 1)
                person->Size = int(std::lround(std::min(*size, 1000.0)));
            else if (e.GraphicsSize && *e.GraphicsSize >= 1)
                person->Size = int(std::lround(std::min(*e.GraphicsSize, 1000.0)));
            if (const auto colour = Colour(fields, NRed, e.GraphicsColour))
                person->Color = *colour;
            if (fields.Field[NType])
                person->SetTypeName(*fields.Field[NType]);
            TakeFree(*person, fields);
            if (e.Parent >= 0)
                person->Attributes.AddAttribute(groupKey, groupTexts.value(e.Parent));
            // Name runs after TakeFree and the group attribute, so a "name" attribute taken there
            // can serve as the caption.
            Name(*person, fields.Field[NLabel], e);
        }
        int groupLinks = 0;
        // Strengths that are no strengths count as 0, and the report says so.
        int badStrengths = 0;
        QString firstBadStrength;
        // Counts failed readings and keeps the first one's line and text for the note. A failed
        // reading yields 0.
        const auto strength = [&](const QString& text, int line) {
            const std::optional<double> read = TEgoNetEdge::ReadStrength(text);
            if (!read && badStrengths++ == 0)
                firstBadStrength = QStringLiteral("line %1: \"%2\"").arg(line).arg(text);
            return read.value_or(0.0);
        };
        for (const TGraphMLElement& e : std::as_const(FDocument.Edges)) {
            // Links touching a group are counted and dropped before the unknown-node check, so
            // they raise no error.
            if (groupIds.contains(e.Source) || groupIds.contains(e.Target)) {
                ++groupLinks;
                continue;
            }
            TOrganizedNode* source = byId.value(e.Source);
            TOrganizedNode* target = byId.value(e.Target);
            // When both ends are unknown, the error names the source.
            if (!source || !target)
                throw EImportError(FFileName, e.Line,
                                   QStringLiteral("<edge> \"%1\" joins the unknown node \"%2\"")
                                       .arg(e.Id, source ? e.Target : e.Source));
            const TFields fields = Fields(e, edgeFields, ECount, edgeDefaults);
            auto* link = new TEgoNetEdge(source, target);
            link->ID = NewObjectID();
            // A label field that is given wins over the graphics label, even when it is empty.
            link->SetCaption(fields.Field[ELabel] ? *fields.Field[ELabel] : e.GraphicsLabel);
            // Only exactly "true" or "1" makes a link directed, so "True" reads as undirected.
            // Without the field, the edge's own setting applies, then the graph's edgedefault.
            if (const QString* directed = fields.Field[EDirected])
                link->Directed = *directed == u"true" || *directed == u"1";
            else
                link->Directed = e.Directed.value_or(!FDocument.Undirected);
            // A weight that IsMissingValue accepts leaves Strength as the link was constructed.
            if (const QString* weight = fields.Field[EWeight]; weight && !IsMissingValue(weight->trimmed()))
                link->Strength = float(strength(*weight, e.Line));
            // Widths are capped at 100, with the same fallbacks as a person's size.
            if (const auto width = Number(fields.Field[EWidth]); width && *width >= 1)
                link->Width = int(std::lround(std::min(*width, 100.0)));
            else if (e.GraphicsWidth && *e.GraphicsWidth >= 1)
                link->Width = int(std::lround(std::min(*e.GraphicsWidth, 100.0)));
            if (const auto colour = Colour(fields, ERed, e.GraphicsColour))
                link->Color = *colour;
            link->SetTypeName(fields.Field[EType] ? *fields.Field[EType] : kDefaultLinkType);
            TakeFree(*link, fields);
            // The strength attribute is read here only so the note can count it. A link whose
            // weight and strength attribute both fail is counted twice.
            if (QString text; link->Attributes.GetValue(TEgoNetEdge::StrengthAttribute, text) && !IsMissingValue(text))
                strength(text, e.Line);
            into.AddLink(link);
        }
        // Group nodes count as nodes, so a file holding only groups gets no note.
        if (FDocument.Nodes.isEmpty())
            notes << QStringLiteral("%1: the graph has no nodes").arg(FFileName);
        if (badStrengths > 0)
            notes << QStringLiteral("%1: %2 %3 no number of 0 or more (%4); %5 as 0")
                         .arg(FFileName)
                         .arg(badStrengths)
                         .arg(badStrengths == 1 ? QStringLiteral("strength is") : QStringLiteral("strengths are"),
                              badStrengths == 1 ? firstBadStrength : QStringLiteral("the first on ") + firstBadStrength,
                              badStrengths == 1 ? QStringLiteral("it counts") : QStringLiteral("they count"));
        if (groupLinks > 0)
            notes << QStringLiteral("%1: %2 %3 left out")
                         .arg(FFileName)
                         .arg(groupLinks)
                         .arg(groupLinks == 1 ? QStringLiteral("link to or from a group")
                                              : QStringLiteral("links to or from groups"));
    }

    QString FFileName;
    // Taken from the default QLocale when the reader is constructed, and used by Shown for every
    // free number.
    const QString FDecimalPoint = QLocale().decimalPoint();
    const TGraphMLDocument FDocument;
    // What Fields marks for every element: by key, the last value given and the last element
    // that gave one.
    std::vector<const TGraphMLValue*> FLast;
    // The stamp of the last element that gave each key, compared against FStamp.
    std::vector<int> FGiven;
    int FStamp = 0;
};

} // namespace

void TGraphMLReader::Read(const QByteArray& bytes, const QString& fileName, TEgoNetModel& into, QStringList& notes)
{
    // A temporary reader lives for this one call, so no state carries over between files.
    TReader(bytes, fileName).Read(into, notes);
}
