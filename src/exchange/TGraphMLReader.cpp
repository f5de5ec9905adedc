#include "exchange/TGraphMLReader.h"

#include "exchange/ExchangeError.h"
#include "exchange/NetworkTable.h"
#include "exchange/PersonFields.h"
#include "model/TEgoNetModel.h"
#include "model/TEgoNetNodeDrawer.h"

#include <QColor>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Far beyond what drawings nest; a file that goes deeper is damaged or made to hurt.
constexpr qsizetype kMaxGroupNesting = 100;
// Between a namespace and the local name in the names expat reports; no name holds it.
constexpr char kNamespaceEnd = '\x01';

// How a key's values are written: attr.type "int" or "long", "float" or "double", "boolean",
// else text.
enum class TValueType : uint8_t { Text, Integer, Number, Boolean };

TValueType ValueType(const QString& type)
{
    if (type == u"int" || type == u"long")
        return TValueType::Integer;
    if (type == u"float" || type == u"double")
        return TValueType::Number;
    return type == u"boolean" ? TValueType::Boolean : TValueType::Text;
}

// A typed value as the program shows such a value: "34.0" as "34", numbers with the user's decimal
// separator, NaN as missing, "True" and "1" as "true". What does not read as its type stays as it is.
QString Shown(const QString& text, TValueType type, const QString& decimalPoint)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    switch (type) {
    case TValueType::Integer:
        if (const qint64 value = trimmed.toLongLong(&ok); ok)
            return QString::number(value);
        break;
    case TValueType::Number:
        if (const double value = trimmed.toDouble(&ok); ok && std::isnan(value))
            return QStringLiteral("na");
        else if (ok && std::isfinite(value))
            return QString::number(value, 'g', QLocale::FloatingPointShortest).replace('.', decimalPoint);
        break;
    case TValueType::Boolean:
        if (trimmed.compare(u"true", Qt::CaseInsensitive) == 0 || trimmed == u"1")
            return QStringLiteral("true");
        if (trimmed.compare(u"false", Qt::CaseInsensitive) == 0 || trimmed == u"0")
            return QStringLiteral("false");
        break;
    case TValueType::Text:
        break;
    }
    return text;
}

struct TKeyInfo
{
    QString Name;
    // What the key is for: "node", "edge", "graph" or "all".
    QString For;
    TValueType Type = TValueType::Text;
    QString Default;
    bool HasDefault = false;
    bool Graphics = false;
};

// One <data> of a node or edge: the key's position in FKeys and the text.
struct TValue
{
    int Key;
    QString Text;
};

// What a node or edge element said, before it becomes a person or link.
struct TElement
{
    QString Id;
    // A node that holds a graph is a group (as yEd writes groups): the nodes of that graph are
    // its members. Parent: the position in FNodes of the group a node is in, -1 for none.
    bool IsGroup = false;
    qsizetype Parent = -1;
    QString Source;
    QString Target;
    std::optional<bool> Directed;
    int Line = 0;
    // In document order; a key given again replaces its value, in the place it was first given.
    std::vector<TValue> Values;
    std::optional<QPointF> GraphicsCentre;
    std::optional<double> GraphicsSize;
    std::optional<uint32_t> GraphicsColour;
    std::optional<double> GraphicsWidth;
    QString GraphicsLabel;
};

// What an open element is to the reader.
enum class TOpen : uint8_t {
    Container, // the document, a graph, or an element around nodes and edges
    Key,
    Default,   // a key's default value: its text is read
    Node,
    Edge,
    Data,      // a value: its text, nested elements' text included, is read
    Text,      // an element inside a value or label
    Graphics,  // yEd's drawing of a node or edge
    Label,     // yEd's label: its text is read
    Skip,      // nothing in it is read
};

uint32_t Bgr(int r, int g, int b)
{
    return uint32_t(std::clamp(r, 0, 255)) | uint32_t(std::clamp(g, 0, 255)) << 8 | uint32_t(std::clamp(b, 0, 255)) << 16;
}

std::optional<uint32_t> ParseColour(const QString& text)
{
    const QColor colour = QColor::fromString(text.left(7));
    if (!colour.isValid())
        return std::nullopt;
    return Bgr(colour.red(), colour.green(), colour.blue());
}

const char* LocalName(const char* name)
{
    const char* end = std::strrchr(name, kNamespaceEnd);
    return end ? end + 1 : name;
}

// The value of an attribute of a start tag, nullptr when it is not there.
const char* Attribute(const char** attributes, const char* name)
{
    for (; *attributes; attributes += 2)
        if (std::strcmp(*attributes, name) == 0)
            return attributes[1];
    return nullptr;
}

QString AttributeText(const char** attributes, const char* name)
{
    const char* value = Attribute(attributes, name);
    return value ? QString::fromUtf8(value) : QString();
}

double AttributeNumber(const char** attributes, const char* name)
{
    const char* value = Attribute(attributes, name);
    return value ? QByteArray::fromRawData(value, qsizetype(std::strlen(value))).toDouble() : 0.0;
}

// Encodings expat does not know itself, such as windows-1252, when they take one byte a character.
int SingleByteEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    if (!QStringDecoder(name).isValid())
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
        const char c = char(byte);
        const QString text = decoder.decode(QByteArrayView(&c, 1));
        info->map[byte] = !decoder.hasError() && text.size() == 1 && !text[0].isSurrogate() ? text[0].unicode() : -1;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

class TReader
{
public:
    TReader(const QByteArray& bytes, const QString& fileName)
        : FBytes(bytes)
        , FFileName(fileName)
    {
    }

    void Read(TEgoNetModel& into, QStringList& notes)
    {
        const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
            XML_ParserCreateNS(nullptr, kNamespaceEnd), &XML_ParserFree);
        FParser = parser.get();
        XML_SetUserData(FParser, this);
        XML_SetElementHandler(
            FParser, [](void* reader, const XML_Char* name, const XML_Char** attributes) {
                static_cast<TReader*>(reader)->Start(LocalName(name), attributes);
            },
            [](void* reader, const XML_Char*) { static_cast<TReader*>(reader)->End(); });
        XML_SetCharacterDataHandler(FParser, [](void* reader, const XML_Char* text, int length) {
            static_cast<TReader*>(reader)->Characters(text, length);
        });
        XML_SetUnknownEncodingHandler(FParser, &SingleByteEncoding, nullptr);
        // Expat takes at most INT_MAX bytes at a time.
        qsizetype at = 0;
        bool parsed = true;
        do {
            const int chunk = int(std::min<qsizetype>(FBytes.size() - at, INT_MAX / 2));
            at += chunk;
            parsed = XML_Parse(FParser, FBytes.constData() + at - chunk, chunk, at == FBytes.size()) == XML_STATUS_OK;
        } while (parsed && at < FBytes.size());
        if (!FFailure.isEmpty())
            Fail(FFailure, FFailureLine);
        if (!parsed)
            Fail(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(FParser))), Line());
        FParser = nullptr;
        Build(into, notes);
    }

private:
    [[noreturn]] void Fail(const QString& what, int line) const
    {
        throw EImportError(FFileName, QStringLiteral("line %1").arg(line), what);
    }

    int Line() const { return int(XML_GetCurrentLineNumber(FParser)); }

    // Handlers cannot throw through expat: the failure is kept and the parser stopped.
    void Stop(const QString& what)
    {
        if (FFailure.isEmpty()) {
            FFailure = what;
            FFailureLine = Line();
        }
        XML_StopParser(FParser, XML_FALSE);
    }

    bool Collecting() const
    {
        const TOpen top = FOpen.back().What;
        return top == TOpen::Default || top == TOpen::Data || top == TOpen::Text || top == TOpen::Label;
    }

    void Characters(const char* text, int length)
    {
        if (!FOpen.empty() && Collecting())
            FText.append(text, length);
    }

    void Push(TOpen what, qsizetype index = -1)
    {
        FOpen.push_back({what, index});
        if (Collecting() && what != TOpen::Text)
            FText.clear();
    }

    // The element a <data> or a graphics element belongs to.
    TElement& Owner()
    {
        for (auto open = FOpen.rbegin(); open != FOpen.rend(); ++open) {
            if (open->What == TOpen::Node)
                return FNodes[open->Index];
            if (open->What == TOpen::Edge)
                return FEdges[open->Index];
        }
        Q_UNREACHABLE();
    }

    void Start(const char* name, const char** attributes)
    {
        if (!FFailure.isEmpty())
            return;
        if (FOpen.empty()) {
            if (std::strcmp(name, "graphml") != 0)
                return Stop(QStringLiteral("the file is not GraphML (it starts with <%1>)").arg(QString::fromUtf8(name)));
            return Push(TOpen::Container);
        }
        switch (FOpen.back().What) {
        case TOpen::Container:
            return StartInContainer(name, attributes);
        case TOpen::Key:
            return Push(std::strcmp(name, "default") == 0 ? TOpen::Default : TOpen::Skip);
        case TOpen::Node:
            if (std::strcmp(name, "graph") == 0)
                return FNodes[FOpen.back().Index].IsGroup ? Push(TOpen::Container) : StartGroup();
            [[fallthrough]];
        case TOpen::Edge:
            // Ports carry nothing a person has.
            return std::strcmp(name, "data") == 0 ? StartData(attributes) : Push(TOpen::Skip);
        case TOpen::Graphics:
            return StartGraphics(name, attributes);
        case TOpen::Default:
        case TOpen::Data:
        case TOpen::Text:
        case TOpen::Label:
            return Push(TOpen::Text);
        case TOpen::Skip:
            return Push(TOpen::Skip);
        }
    }

    void StartInContainer(const char* name, const char** attributes)
    {
        if (std::strcmp(name, "key") == 0) {
            FKey = TKeyInfo();
            FKey.Name = AttributeText(attributes, "attr.name");
            FKeyId = Attribute(attributes, "id") ? Attribute(attributes, "id") : "";
            if (FKey.Name.isEmpty())
                FKey.Name = QString::fromStdString(FKeyId);
            FKey.For = Attribute(attributes, "for") ? AttributeText(attributes, "for") : QStringLiteral("all");
            FKey.Type = ValueType(AttributeText(attributes, "attr.type"));
            FKey.Graphics = Attribute(attributes, "yfiles.type") != nullptr;
            return Push(TOpen::Key);
        }
        if (std::strcmp(name, "graph") == 0) {
            if (FOpen.size() == 1)
                FUndirected = AttributeText(attributes, "edgedefault") == u"undirected";
            return Push(TOpen::Container);
        }
        const bool node = std::strcmp(name, "node") == 0;
        if (node || std::strcmp(name, "edge") == 0) {
            TElement e;
            e.Line = Line();
            e.Parent = FOpenGroups.isEmpty() ? -1 : FOpenGroups.last();
            e.Id = AttributeText(attributes, "id");
            e.Source = AttributeText(attributes, "source");
            e.Target = AttributeText(attributes, "target");
            if (const char* directed = Attribute(attributes, "directed"))
                e.Directed = std::strcmp(directed, "true") == 0;
            if (node && e.Id.isEmpty())
                return Stop(QStringLiteral("<node> without an id"));
            if (!node && (e.Source.isEmpty() || e.Target.isEmpty()))
                return Stop(QStringLiteral("<edge> without source or target"));
            QList<TElement>& elements = node ? FNodes : FEdges;
            elements.append(std::move(e));
            return Push(node ? TOpen::Node : TOpen::Edge, elements.size() - 1);
        }
        // Data of a graph belongs to no person.
        Push(std::strcmp(name, "data") == 0 ? TOpen::Skip : TOpen::Container);
    }

    void StartGroup()
    {
        // Members carry the captions of all groups around them: depth multiplies them.
        if (FOpenGroups.size() == kMaxGroupNesting)
            return Stop(QStringLiteral("groups are nested more than %1 deep").arg(kMaxGroupNesting));
        FNodes[FOpen.back().Index].IsGroup = true;
        FOpenGroups.append(FOpen.back().Index);
        Push(TOpen::Container);
    }

    void StartData(const char** attributes)
    {
        const char* id = Attribute(attributes, "key");
        const auto key = FKeyIds.find(id ? id : "");
        if (key == FKeyIds.end())
            return Stop(QStringLiteral("<data> names the undeclared key \"%1\"").arg(QString::fromUtf8(id ? id : "")));
        if (FKeys[key->second].Graphics)
            return Push(TOpen::Graphics);
        Push(TOpen::Data, key->second);
    }

    // yEd: <y:ShapeNode><y:Geometry x y width height/><y:Fill color/><y:NodeLabel>…, and for
    // edges <y:PolyLineEdge><y:LineStyle color width/><y:EdgeLabel>….
    void StartGraphics(const char* name, const char** attributes)
    {
        TElement& e = Owner();
        if (std::strcmp(name, "Geometry") == 0) {
            const double w = AttributeNumber(attributes, "width");
            const double h = AttributeNumber(attributes, "height");
            e.GraphicsCentre = QPointF(AttributeNumber(attributes, "x") + w / 2, AttributeNumber(attributes, "y") + h / 2);
            e.GraphicsSize = std::max(w, h);
        } else if (std::strcmp(name, "Fill") == 0 && !e.GraphicsColour) {
            e.GraphicsColour = ParseColour(AttributeText(attributes, "color"));
        } else if (std::strcmp(name, "LineStyle") == 0) {
            e.GraphicsColour = ParseColour(AttributeText(attributes, "color"));
            e.GraphicsWidth = AttributeNumber(attributes, "width");
        } else if ((std::strcmp(name, "NodeLabel") == 0 || std::strcmp(name, "EdgeLabel") == 0) &&
                   e.GraphicsLabel.isEmpty()) {
            return Push(TOpen::Label);
        }
        Push(TOpen::Graphics);
    }

    void End()
    {
        if (!FFailure.isEmpty() || FOpen.empty())
            return;
        const auto [what, index] = FOpen.back();
        switch (what) {
        case TOpen::Key:
            if (const auto known = FKeyIds.find(FKeyId); known != FKeyIds.end()) {
                FKeys[known->second] = FKey;
            } else {
                FKeyIds.emplace(FKeyId, int(FKeys.size()));
                FKeys.push_back(FKey);
            }
            break;
        case TOpen::Default:
            FKey.Default = QString::fromUtf8(FText);
            FKey.HasDefault = !FKey.Default.isEmpty();
            break;
        case TOpen::Node:
            if (FNodes[index].IsGroup)
                FOpenGroups.removeLast();
            break;
        case TOpen::Data:
            FOpen.pop_back();
            Owner().Values.push_back({int(index), QString::fromUtf8(FText)});
            return;
        case TOpen::Label:
            FOpen.pop_back();
            Owner().GraphicsLabel = QString::fromUtf8(FText).trimmed();
            return;
        default:
            break;
        }
        FOpen.pop_back();
    }

    static std::optional<double> Number(const QString* text)
    {
        bool ok = false;
        const double value = text ? text->toDouble(&ok) : 0.0;
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }

    // Other tools' coordinates are floating-point numbers, which can lie far outside a person's.
    static bool Drawable(QPointF place)
    {
        const auto drawable = [](double v) { return std::isfinite(v) && std::fabs(v) <= MaxDrawingExtent; };
        return drawable(place.x()) && drawable(place.y());
    }

    // The values of one element, each key once, by what they are to the element's kind: a field
    // (an index into fields) or a free attribute.
    struct TFields
    {
        std::vector<const QString*> Field;
        std::vector<const TValue*> Free;
    };

    // fieldOf: by key, its index in the fields, -1 for a free attribute. The defaults of the
    // element's kind count as given.
    TFields Fields(const TElement& e, const std::vector<int>& fieldOf, size_t fieldCount,
                   const std::vector<TValue>& defaults)
    {
        TFields fields{std::vector<const QString*>(fieldCount, nullptr), {}};
        const auto take = [&](const TValue* value) {
            if (const int field = fieldOf[size_t(value->Key)]; field >= 0)
                fields.Field[size_t(field)] = &value->Text;
            else
                fields.Free.push_back(value);
        };
        ++FStamp;
        for (const TValue& value : e.Values) {
            FLast[size_t(value.Key)] = &value;
            FGiven[size_t(value.Key)] = FStamp;
        }
        for (const TValue& value : e.Values) {
            if (const TValue* last = FLast[size_t(value.Key)]) {
                take(last);
                FLast[size_t(value.Key)] = nullptr;
            }
        }
        for (const TValue& value : defaults)
            if (FGiven[size_t(value.Key)] != FStamp)
                take(&value);
        return fields;
    }

    // By key, its index among fieldNames, -1 for others.
    std::vector<int> FieldsOfKeys(const QStringList& fieldNames) const
    {
        std::vector<int> fieldOf;
        for (const TKeyInfo& key : FKeys)
            fieldOf.push_back(int(fieldNames.indexOf(key.Name.toLower())));
        return fieldOf;
    }

    // Our keys and Gephi's become fields; every other key becomes a free attribute.
    void TakeFree(TEgoNetObject& object, const TFields& fields) const
    {
        for (const TValue* value : fields.Free) {
            const TKeyInfo& key = FKeys[size_t(value->Key)];
            QString attribute = key.Name;
            attribute.replace('=', '_');
            object.Attributes.AddAttribute(attribute, value->Text.isEmpty() ? QStringLiteral("na")
                                                                             : Shown(value->Text, key.Type, FDecimalPoint));
        }
    }

    static std::optional<uint32_t> Colour(const TFields& fields, int red, const std::optional<uint32_t>& fallback)
    {
        const auto r = Number(fields.Field[size_t(red)]);
        const auto g = Number(fields.Field[size_t(red) + 1]);
        const auto b = Number(fields.Field[size_t(red) + 2]);
        if (r && g && b)
            return Bgr(int(std::lround(*r)), int(std::lround(*g)), int(std::lround(*b)));
        return fallback;
    }

    // A person's caption is the label (ours, Gephi's or yEd's), else the attribute "name" as
    // python-igraph writes names, else the first and last name; then the id, which is all that
    // networkx writes by default.
    static void Name(TEgoNetNode& person, const QString* label, const TElement& e)
    {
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
        const TElement& e = FNodes[group];
        QString label = e.GraphicsLabel;
        for (const TValue& value : e.Values)
            if (FKeys[size_t(value.Key)].Name.compare(ExchangeKeys::Label, Qt::CaseInsensitive) == 0)
                label = value.Text;
        return label.trimmed().isEmpty() ? e.Id : label;
    }

    // By group with persons in it: the captions of the group and of the groups around it,
    // innermost first, as its members carry them.
    QHash<qsizetype, QString> GroupTexts() const
    {
        QHash<qsizetype, QString> texts;
        for (const TElement& e : FNodes) {
            if (e.IsGroup || e.Parent < 0 || texts.contains(e.Parent))
                continue;
            QStringList captions;
            for (qsizetype p = e.Parent; p >= 0; p = FNodes[p].Parent)
                captions << Caption(p);
            texts.insert(e.Parent, captions.join(QStringLiteral("; ")));
        }
        return texts;
    }

    void Build(TEgoNetModel& into, QStringList& notes)
    {
        using namespace ExchangeKeys;
        static const QRegularExpression ownId(QStringLiteral("^[0-9A-Fa-f]{8}$"));
        enum TNodeField { NLabel, NX, NY, NSize, NRed, NGreen, NBlue, NType, NCount };
        const std::vector<int> nodeFields = FieldsOfKeys({Label, X, Y, Size, Red, Green, Blue, NodeType});
        enum TEdgeField { ELabel, EWeight, EWidth, EType, EDirected, ERed, EGreen, EBlue, ECount };
        const std::vector<int> edgeFields = FieldsOfKeys({Label, Weight, Width, LinkType, Directed, Red, Green, Blue});
        // Members carry their groups as our export writes them, beside any key of that name.
        QString groupKey = Group;
        for (int n = 2; std::any_of(FKeys.cbegin(), FKeys.cend(), [&groupKey](const TKeyInfo& key) {
                 return key.Name.compare(groupKey, Qt::CaseInsensitive) == 0;
             });
             ++n)
            groupKey = Group + QStringLiteral("_%1").arg(n);
        const QHash<qsizetype, QString> groupTexts = GroupTexts();
        // A default applies to the kind of element its key is for.
        std::vector<TValue> nodeDefaults;
        std::vector<TValue> edgeDefaults;
        for (size_t k = 0; k < FKeys.size(); ++k) {
            const TKeyInfo& key = FKeys[k];
            if (key.HasDefault && (key.For == u"node" || key.For == u"all"))
                nodeDefaults.push_back({int(k), key.Default});
            if (key.HasDefault && (key.For == u"edge" || key.For == u"all"))
                edgeDefaults.push_back({int(k), key.Default});
        }
        FLast.assign(FKeys.size(), nullptr);
        FGiven.assign(FKeys.size(), 0);
        QHash<QString, TOrganizedNode*> byId;
        byId.reserve(FNodes.size());
        QSet<QString> groupIds;
        for (const TElement& e : std::as_const(FNodes)) {
            if (byId.contains(e.Id) || groupIds.contains(e.Id))
                Fail(QStringLiteral("a second <node> with the id \"%1\"").arg(e.Id), e.Line);
            if (e.IsGroup) {
                groupIds.insert(e.Id);
                continue;
            }
            const TFields fields = Fields(e, nodeFields, NCount, nodeDefaults);
            auto* person = new TOrganizedNode();
            into.AddNode(person);
            byId.insert(e.Id, person);
            person->ID = ownId.match(e.Id).hasMatch() ? e.Id.toUpper() : NewObjectID();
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
            person->Position = place ? place->toPoint() : GridPosition(into.NodeCount() - 1);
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
            Name(*person, fields.Field[NLabel], e);
        }
        int groupLinks = 0;
        // Strengths that are no strengths count as 0, and the report says so.
        int badStrengths = 0;
        QString firstBadStrength;
        const auto strength = [&](const QString& text, int line) {
            const std::optional<double> read = TEgoNetEdge::ReadStrength(text);
            if (!read && badStrengths++ == 0)
                firstBadStrength = QStringLiteral("line %1: \"%2\"").arg(line).arg(text);
            return read.value_or(0.0);
        };
        for (const TElement& e : std::as_const(FEdges)) {
            if (groupIds.contains(e.Source) || groupIds.contains(e.Target)) {
                ++groupLinks;
                continue;
            }
            TOrganizedNode* source = byId.value(e.Source);
            TOrganizedNode* target = byId.value(e.Target);
            if (!source || !target)
                Fail(QStringLiteral("<edge> \"%1\" joins the unknown node \"%2\"")
                         .arg(e.Id, source ? e.Target : e.Source),
                     e.Line);
            const TFields fields = Fields(e, edgeFields, ECount, edgeDefaults);
            auto* link = new TEgoNetEdge(source, target);
            link->ID = NewObjectID();
            link->SetCaption(fields.Field[ELabel] ? *fields.Field[ELabel] : e.GraphicsLabel);
            if (const QString* directed = fields.Field[EDirected])
                link->Directed = *directed == u"true" || *directed == u"1";
            else
                link->Directed = e.Directed.value_or(!FUndirected);
            if (const QString* weight = fields.Field[EWeight]; weight && !IsMissingValue(weight->trimmed()))
                link->Strength = float(strength(*weight, e.Line));
            if (const auto width = Number(fields.Field[EWidth]); width && *width >= 1)
                link->Width = int(std::lround(std::min(*width, 100.0)));
            else if (e.GraphicsWidth && *e.GraphicsWidth >= 1)
                link->Width = int(std::lround(std::min(*e.GraphicsWidth, 100.0)));
            if (const auto colour = Colour(fields, ERed, e.GraphicsColour))
                link->Color = *colour;
            link->SetTypeName(fields.Field[EType] ? *fields.Field[EType] : kDefaultLinkType);
            TakeFree(*link, fields);
            if (QString text; link->Attributes.GetValue(TEgoNetEdge::StrengthAttribute, text) && !IsMissingValue(text))
                strength(text, e.Line);
            into.AddLink(link);
        }
        if (FNodes.isEmpty())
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

    const QByteArray& FBytes;
    QString FFileName;
    const QString FDecimalPoint = QLocale().decimalPoint();
    XML_Parser FParser = nullptr;
    QString FFailure;
    int FFailureLine = 0;
    // The open elements, innermost last, with their positions in FNodes or FEdges (or, for a
    // value, its key's in FKeys).
    struct TOpenElement
    {
        TOpen What;
        qsizetype Index;
    };
    std::vector<TOpenElement> FOpen;
    // The text of the default, value or label being read.
    QByteArray FText;
    TKeyInfo FKey;
    std::string FKeyId;
    std::vector<TKeyInfo> FKeys;
    std::unordered_map<std::string, int> FKeyIds;
    bool FUndirected = false;
    QList<TElement> FNodes;
    QList<TElement> FEdges;
    // The groups whose graphs the reader is in, outermost first, as positions in FNodes.
    QList<qsizetype> FOpenGroups;
    // What Fields marks for every element: by key, the last value given and the last element
    // that gave one.
    std::vector<const TValue*> FLast;
    std::vector<int> FGiven;
    int FStamp = 0;
};

} // namespace

void TGraphMLReader::Read(const QByteArray& bytes, const QString& fileName, TEgoNetModel& into, QStringList& notes)
{
    TReader(bytes, fileName).Read(into, notes);
}
