#include "exchange/GraphMLDocument.h"

#include "exchange/ExchangeError.h"

#include <QColor>
#include <QStringDecoder>

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

// Far beyond what drawings nest; a file that goes deeper is damaged or made to hurt.
constexpr qsizetype kMaxGroupNesting = 100;
// Between a namespace and the local name in the names expat reports; no name holds it.
constexpr char kNamespaceEnd = '\x01';

TGraphMLType ValueType(const QString& type)
{
    if (type == u"int" || type == u"long")
        return TGraphMLType::Integer;
    if (type == u"float" || type == u"double")
        return TGraphMLType::Number;
    return type == u"boolean" ? TGraphMLType::Boolean : TGraphMLType::Text;
}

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

std::optional<uint32_t> ParseColour(const QString& text)
{
    const QColor colour = QColor::fromString(text.left(7));
    if (!colour.isValid())
        return std::nullopt;
    return BgrColour(colour.red(), colour.green(), colour.blue());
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

class TScanner
{
public:
    TScanner(const QByteArray& bytes, const QString& fileName)
        : FBytes(bytes)
        , FFileName(fileName)
    {
    }

    TGraphMLDocument Read()
    {
        const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
            XML_ParserCreateNS(nullptr, kNamespaceEnd), &XML_ParserFree);
        FParser = parser.get();
        XML_SetUserData(FParser, this);
        XML_SetElementHandler(
            FParser,
            [](void* reader, const XML_Char* name, const XML_Char** attributes) {
                static_cast<TScanner*>(reader)->Start(LocalName(name), attributes);
            },
            [](void* reader, const XML_Char*) { static_cast<TScanner*>(reader)->End(); });
        XML_SetCharacterDataHandler(FParser, [](void* reader, const XML_Char* text, int length) {
            static_cast<TScanner*>(reader)->Characters(text, length);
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
            throw EImportError(FFileName, FFailureLine, FFailure);
        if (!parsed)
            throw EImportError(FFileName, Line(), QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(FParser))));
        return std::move(FDocument);
    }

private:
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
    TGraphMLElement& Owner()
    {
        for (auto open = FOpen.rbegin(); open != FOpen.rend(); ++open) {
            if (open->What == TOpen::Node)
                return FDocument.Nodes[open->Index];
            if (open->What == TOpen::Edge)
                return FDocument.Edges[open->Index];
        }
        Q_UNREACHABLE();
    }

    void Start(const char* name, const char** attributes)
    {
        if (!FFailure.isEmpty())
            return;
        if (FOpen.empty()) {
            if (std::strcmp(name, "graphml") != 0)
                return Stop(
                    QStringLiteral("the file is not GraphML (it starts with <%1>)").arg(QString::fromUtf8(name)));
            return Push(TOpen::Container);
        }
        switch (FOpen.back().What) {
        case TOpen::Container:
            return StartInContainer(name, attributes);
        case TOpen::Key:
            return Push(std::strcmp(name, "default") == 0 ? TOpen::Default : TOpen::Skip);
        case TOpen::Node:
            if (std::strcmp(name, "graph") == 0)
                return FDocument.Nodes[FOpen.back().Index].IsGroup ? Push(TOpen::Container) : StartGroup();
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
            FKey = TGraphMLKey();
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
                FDocument.Undirected = AttributeText(attributes, "edgedefault") == u"undirected";
            return Push(TOpen::Container);
        }
        const bool node = std::strcmp(name, "node") == 0;
        if (node || std::strcmp(name, "edge") == 0) {
            TGraphMLElement e;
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
            QList<TGraphMLElement>& elements = node ? FDocument.Nodes : FDocument.Edges;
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
        FDocument.Nodes[FOpen.back().Index].IsGroup = true;
        FOpenGroups.append(FOpen.back().Index);
        Push(TOpen::Container);
    }

    void StartData(const char** attributes)
    {
        const char* id = Attribute(attributes, "key");
        const auto key = FKeyIds.find(id ? id : "");
        if (key == FKeyIds.end())
            return Stop(QStringLiteral("<data> names the undeclared key \"%1\"").arg(QString::fromUtf8(id ? id : "")));
        if (FDocument.Keys[key->second].Graphics)
            return Push(TOpen::Graphics);
        Push(TOpen::Data, key->second);
    }

    // yEd: <y:ShapeNode><y:Geometry x y width height/><y:Fill color/><y:NodeLabel>…, and for
    // edges <y:PolyLineEdge><y:LineStyle color width/><y:EdgeLabel>….
    void StartGraphics(const char* name, const char** attributes)
    {
        TGraphMLElement& e = Owner();
        if (std::strcmp(name, "Geometry") == 0) {
            const double w = AttributeNumber(attributes, "width");
            const double h = AttributeNumber(attributes, "height");
            e.GraphicsCentre =
                QPointF(AttributeNumber(attributes, "x") + w / 2, AttributeNumber(attributes, "y") + h / 2);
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
                FDocument.Keys[known->second] = FKey;
            } else {
                FKeyIds.emplace(FKeyId, int(FDocument.Keys.size()));
                FDocument.Keys.push_back(FKey);
            }
            break;
        case TOpen::Default:
            FKey.Default = QString::fromUtf8(FText);
            FKey.HasDefault = !FKey.Default.isEmpty();
            break;
        case TOpen::Node:
            if (FDocument.Nodes[index].IsGroup)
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

    const QByteArray& FBytes;
    QString FFileName;
    XML_Parser FParser = nullptr;
    QString FFailure;
    int FFailureLine = 0;
    TGraphMLDocument FDocument;
    // The open elements, innermost last, with their positions among the nodes or edges (or, for
    // a value, its key's among the keys).
    struct TOpenElement
    {
        TOpen What;
        qsizetype Index;
    };
    std::vector<TOpenElement> FOpen;
    // The text of the default, value or label being read.
    QByteArray FText;
    TGraphMLKey FKey;
    std::string FKeyId;
    std::unordered_map<std::string, int> FKeyIds;
    // The groups whose graphs the reader is in, outermost first, as positions among the nodes.
    QList<qsizetype> FOpenGroups;
};

} // namespace

TGraphMLDocument TGraphMLDocument::Read(const QByteArray& bytes, const QString& fileName)
{
    return TScanner(bytes, fileName).Read();
}

uint32_t BgrColour(int r, int g, int b)
{
    return uint32_t(std::clamp(r, 0, 255)) | uint32_t(std::clamp(g, 0, 255)) << 8 |
           uint32_t(std::clamp(b, 0, 255)) << 16;
}
