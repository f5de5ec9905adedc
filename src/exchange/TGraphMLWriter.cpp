/*
 * Writes a model as GraphML. A TNetworkTable is built from the model, and TWriter streams the root
 * element with its namespaces, the key declarations, and one graph holding the persons and then
 * the links. DeclareKeys must run before any data, and the key ids it declares must match the ids
 * passed to Data in WritePerson, WriteLink and Attributes. Each person and link carries a graphics
 * block in the y namespace followed by plain data values, so readers of either format find the
 * same place, colour, size and caption. Attributes beyond the fixed keys come from TExportColumns,
 * with one key per column.
 */
#include "exchange/TGraphMLWriter.h"

#include "exchange/ExportColumns.h"
#include "exchange/NetworkTable.h"
#include "model/TEgoNetModel.h"

#include <QXmlStreamWriter>

namespace {

const QString kYedNamespace = QStringLiteral("http://www.yworks.com/xml/graphml");

// One key declaration: its id, the kind of element it is for, its attr.name and its attr.type.
struct TKey
{
    QString Id;
    const char* For;
    QString Name;
    QString Type;
};

class TWriter
{
public:
    // FXml appends to out, which the caller reads after Write. The table is held by reference and
    // must outlive the writer.
    TWriter(QByteArray& out, const TNetworkTable& table)
        : FXml(&out)
        , FTable(table)
        , FPersons(table.Persons, table.PersonAttributes, TExportColumns::PersonKeys)
        , FLinks(table.Links, table.LinkAttributes, TExportColumns::LinkKeys)
    {
        FXml.setAutoFormatting(true);
        FXml.setAutoFormattingIndent(1);
    }

    void Write()
    {
        FXml.writeStartDocument();
        // Namespaces declared before writeStartElement are written on the root element.
        FXml.writeDefaultNamespace(QStringLiteral("http://graphml.graphdrawing.org/xmlns"));
        FXml.writeNamespace(kYedNamespace, QStringLiteral("y"));
        FXml.writeStartElement(QStringLiteral("graphml"));
        DeclareKeys();
        FXml.writeStartElement(QStringLiteral("graph"));
        FXml.writeAttribute(QStringLiteral("id"), QStringLiteral("G"));
        // A per-link directed value is written only when the table has mixed directions. Otherwise
        // this default carries the direction.
        FXml.writeAttribute(QStringLiteral("edgedefault"),
                            FTable.Directed ? QStringLiteral("directed") : QStringLiteral("undirected"));
        for (qsizetype i = 0; i < FTable.Persons.size(); ++i)
            WritePerson(i);
        for (qsizetype i = 0; i < FTable.Links.size(); ++i)
            WriteLink(i);
        FXml.writeEndElement();
        FXml.writeEndElement();
        FXml.writeEndDocument();
    }

private:
    void DeclareKeys()
    {
        using namespace ExchangeKeys;
        const QString text = QStringLiteral("string");
        const QString real = QStringLiteral("double");
        const QString whole = QStringLiteral("int");
        // attr.name uses the exchange key names that the reader maps back to fields. The edge
        // colour keys carry the same names as the node ones, and the reader separates them by
        // kind.
        FKeys = {{"label", "node", Label, text},  {"x", "node", X, real},          {"y", "node", Y, real},
                 {"size", "node", Size, real},    {"r", "node", Red, whole},       {"g", "node", Green, whole},
                 {"b", "node", Blue, whole},      {"node_type", "node", NodeType, text},
                 {"elabel", "edge", Label, text}, {"weight", "edge", Weight, real}, {"er", "edge", Red, whole},
                 {"eg", "edge", Green, whole},    {"eb", "edge", Blue, whole},     {"width", "edge", Width, real},
                 {"link_type", "edge", LinkType, text}};
        // Declared only when directions differ between links, matching the condition in WriteLink.
        if (FTable.MixedDirections)
            FKeys.append({"directed", "edge", Directed, QStringLiteral("boolean")});
        // The id stays "group" whatever name the table gives the key, which is why WritePerson can
        // write to "group".
        if (!FTable.GroupKey.isEmpty())
            FKeys.append({"group", "node", FTable.GroupKey, text});
        // Ids "na0", "na1" and so on follow the column index, which Attributes reproduces with the
        // same prefix.
        for (qsizetype i = 0; i < FPersons.Count(); ++i)
            FKeys.append({QStringLiteral("na%1").arg(i), "node", FPersons.Names[i],
                          TExportColumns::GraphMLType(FPersons.Types[i])});
        for (qsizetype i = 0; i < FLinks.Count(); ++i)
            FKeys.append(
                {QStringLiteral("ea%1").arg(i), "edge", FLinks.Names[i], TExportColumns::GraphMLType(FLinks.Types[i])});
        for (const TKey& key : std::as_const(FKeys)) {
            FXml.writeStartElement(QStringLiteral("key"));
            FXml.writeAttribute(QStringLiteral("id"), key.Id);
            FXml.writeAttribute(QStringLiteral("for"), QLatin1String(key.For));
            // Names go through XmlSafe, as values do in Data.
            FXml.writeAttribute(QStringLiteral("attr.name"), TNetworkTable::XmlSafe(key.Name));
            FXml.writeAttribute(QStringLiteral("attr.type"), key.Type);
            FXml.writeEndElement();
        }
        // The graphics keys "ynode" and "yedge" carry a yfiles.type and no attr.name.
        for (const char* kind : {"node", "edge"}) {
            FXml.writeStartElement(QStringLiteral("key"));
            FXml.writeAttribute(QStringLiteral("id"), QStringLiteral("y%1").arg(QLatin1String(kind)));
            FXml.writeAttribute(QStringLiteral("for"), QLatin1String(kind));
            FXml.writeAttribute(QStringLiteral("yfiles.type"), QStringLiteral("%1graphics").arg(QLatin1String(kind)));
            FXml.writeEndElement();
        }
    }

    // Writes empty values too. Callers that want them omitted skip them before calling.
    void Data(const QString& key, const QString& value)
    {
        FXml.writeStartElement(QStringLiteral("data"));
        FXml.writeAttribute(QStringLiteral("key"), key);
        FXml.writeCharacters(TNetworkTable::XmlSafe(value));
        FXml.writeEndElement();
    }

    // Only non-empty values are written. Example: column 2 of a person with a value gives key
    // "na2".
    void Attributes(const TExportColumns& columns, qsizetype object, const char* prefix)
    {
        for (qsizetype i = 0; i < columns.Count(); ++i)
            if (const QString value = columns.Typed(object, i); !value.isEmpty())
                Data(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i), value);
    }

    // Geometry takes the top-left corner, so half the size is subtracted from the centre. Example:
    // position (100, 50) and size 30 give x 85, y 35, width and height 30. The plain x and y data
    // keep the centre (100, 50).
    void WritePerson(qsizetype index)
    {
        const TEgoNetNode& person = *FTable.Persons[index];
        FXml.writeStartElement(QStringLiteral("node"));
        FXml.writeAttribute(QStringLiteral("id"), TNetworkTable::XmlSafe(FTable.PersonIDs[index]));
        // yEd's graphics come first: readers that take position and label from them as well then
        // meet the plain keys last.
        FXml.writeStartElement(QStringLiteral("data"));
        FXml.writeAttribute(QStringLiteral("key"), QStringLiteral("ynode"));
        FXml.writeStartElement(kYedNamespace, QStringLiteral("ShapeNode"));
        FXml.writeEmptyElement(kYedNamespace, QStringLiteral("Geometry"));
        FXml.writeAttribute(QStringLiteral("x"), QString::number(person.Position.x() - person.Size / 2.0));
        FXml.writeAttribute(QStringLiteral("y"), QString::number(person.Position.y() - person.Size / 2.0));
        FXml.writeAttribute(QStringLiteral("width"), QString::number(person.Size));
        FXml.writeAttribute(QStringLiteral("height"), QString::number(person.Size));
        FXml.writeEmptyElement(kYedNamespace, QStringLiteral("Fill"));
        FXml.writeAttribute(QStringLiteral("color"), TNetworkTable::HexColour(person.Color));
        FXml.writeAttribute(QStringLiteral("transparent"), QStringLiteral("false"));
        FXml.writeTextElement(kYedNamespace, QStringLiteral("NodeLabel"), TNetworkTable::XmlSafe(person.Caption()));
        FXml.writeEmptyElement(kYedNamespace, QStringLiteral("Shape"));
        FXml.writeAttribute(QStringLiteral("type"), QStringLiteral("ellipse"));
        // Closes ShapeNode and then the data element, before the plain keys follow.
        FXml.writeEndElement();
        FXml.writeEndElement();
        Data(QStringLiteral("label"), person.Caption());
        Data(QStringLiteral("x"), QString::number(person.Position.x()));
        Data(QStringLiteral("y"), QString::number(person.Position.y()));
        Data(QStringLiteral("size"), QString::number(person.Size));
        Data(QStringLiteral("r"), QString::number(TNetworkTable::Red(person.Color)));
        Data(QStringLiteral("g"), QString::number(TNetworkTable::Green(person.Color)));
        Data(QStringLiteral("b"), QString::number(TNetworkTable::Blue(person.Color)));
        Data(QStringLiteral("node_type"), person.TypeName());
        // Persons outside any group get no group value.
        if (!FTable.PersonGroups[index].isEmpty())
            Data(QStringLiteral("group"), FTable.PersonGroups[index]);
        Attributes(FPersons, index, "na");
        FXml.writeEndElement();
    }

    void WriteLink(qsizetype index)
    {
        const TEgoNetEdge& link = *FTable.Links[index];
        FXml.writeStartElement(QStringLiteral("edge"));
        FXml.writeAttribute(QStringLiteral("id"), TNetworkTable::XmlSafe(FTable.LinkIDs[index]));
        // The ends are looked up through PersonID, so they match the ids written for the persons.
        FXml.writeAttribute(QStringLiteral("source"), TNetworkTable::XmlSafe(FTable.PersonID(link.Source)));
        FXml.writeAttribute(QStringLiteral("target"), TNetworkTable::XmlSafe(FTable.PersonID(link.Target)));
        FXml.writeStartElement(QStringLiteral("data"));
        FXml.writeAttribute(QStringLiteral("key"), QStringLiteral("yedge"));
        FXml.writeStartElement(kYedNamespace, QStringLiteral("PolyLineEdge"));
        FXml.writeEmptyElement(kYedNamespace, QStringLiteral("LineStyle"));
        FXml.writeAttribute(QStringLiteral("color"), TNetworkTable::HexColour(link.Color));
        FXml.writeAttribute(QStringLiteral("type"), QStringLiteral("line"));
        FXml.writeAttribute(QStringLiteral("width"), QString::number(link.Width));
        FXml.writeEmptyElement(kYedNamespace, QStringLiteral("Arrows"));
        FXml.writeAttribute(QStringLiteral("source"), QStringLiteral("none"));
        // An arrow is drawn at the target only for a directed link.
        FXml.writeAttribute(QStringLiteral("target"), link.Directed ? QStringLiteral("standard") : QStringLiteral("none"));
        if (!link.Caption().isEmpty())
            FXml.writeTextElement(kYedNamespace, QStringLiteral("EdgeLabel"), TNetworkTable::XmlSafe(link.Caption()));
        FXml.writeEndElement();
        FXml.writeEndElement();
        if (!link.Caption().isEmpty())
            Data(QStringLiteral("elabel"), link.Caption());
        Data(QStringLiteral("weight"), TNetworkTable::Weight(link));
        Data(QStringLiteral("er"), QString::number(TNetworkTable::Red(link.Color)));
        Data(QStringLiteral("eg"), QString::number(TNetworkTable::Green(link.Color)));
        Data(QStringLiteral("eb"), QString::number(TNetworkTable::Blue(link.Color)));
        Data(QStringLiteral("width"), QString::number(link.Width));
        Data(QStringLiteral("link_type"), link.TypeName());
        // Writes "true" or "false", both of which the reader's directed test accepts.
        if (FTable.MixedDirections)
            Data(QStringLiteral("directed"), link.Directed ? QStringLiteral("true") : QStringLiteral("false"));
        Attributes(FLinks, index, "ea");
        FXml.writeEndElement();
    }

    QXmlStreamWriter FXml;
    const TNetworkTable& FTable;
    const TExportColumns FPersons;
    const TExportColumns FLinks;
    QList<TKey> FKeys;
};

} // namespace

// The table is built from the model, and the bytes are complete once Write has ended the document.
QByteArray TGraphMLWriter::Write(const TEgoNetModel& model)
{
    QByteArray out;
    const TNetworkTable table(model);
    TWriter(out, table).Write();
    return out;
}
