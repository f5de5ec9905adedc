/*
 * Writes the network as a GEXF 1.2 document in memory. Node and edge attributes are declared
 * first, each with the position in its list as its id. Each node and edge then lists its values by
 * those positions, so every values list must follow the order of its column list: the free
 * attributes, then the type, then the group (for nodes) or the direction (for edges). Persons
 * carry viz size, position and colour, and links carry weight, colour and thickness. All IDs,
 * labels and values pass through XmlSafe before writing.
 */
#include "exchange/TGexfWriter.h"

#include "exchange/ExportColumns.h"
#include "exchange/NetworkTable.h"
#include "model/TEgoNetModel.h"

#include <QXmlStreamWriter>

namespace {

const QString kViz = QStringLiteral("http://www.gexf.net/1.2draft/viz");

void DeclareAttributes(QXmlStreamWriter& xml, const char* kind, const QStringList& names, const QStringList& types)
{
    // Without columns, no attributes element is written at all.
    if (names.isEmpty())
        return;
    xml.writeStartElement(QStringLiteral("attributes"));
    xml.writeAttribute(QStringLiteral("class"), QLatin1String(kind));
    for (qsizetype i = 0; i < names.size(); ++i) {
        xml.writeEmptyElement(QStringLiteral("attribute"));
        // The index becomes the attribute id, which WriteValues refers to with "for".
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        xml.writeAttribute(QStringLiteral("title"), TNetworkTable::XmlSafe(names[i]));
        xml.writeAttribute(QStringLiteral("type"), types[i]);
    }
    xml.writeEndElement();
}

void WriteValues(QXmlStreamWriter& xml, const QStringList& names, const QStringList& values)
{
    xml.writeStartElement(QStringLiteral("attvalues"));
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Empty values are skipped. The remaining ones keep their index, so the ids still match
        // the declarations.
        if (values[i].isEmpty())
            continue;
        xml.writeEmptyElement(QStringLiteral("attvalue"));
        xml.writeAttribute(QStringLiteral("for"), QString::number(i));
        xml.writeAttribute(QStringLiteral("value"), TNetworkTable::XmlSafe(values[i]));
    }
    xml.writeEndElement();
}

void WriteColour(QXmlStreamWriter& xml, uint32_t colour)
{
    xml.writeEmptyElement(kViz, QStringLiteral("color"));
    // The same byte split as TNetworkTable::HexColour, written here as decimal numbers.
    xml.writeAttribute(QStringLiteral("r"), QString::number(TNetworkTable::Red(colour)));
    xml.writeAttribute(QStringLiteral("g"), QString::number(TNetworkTable::Green(colour)));
    xml.writeAttribute(QStringLiteral("b"), QString::number(TNetworkTable::Blue(colour)));
}

} // namespace

QByteArray TGexfWriter::Write(const TEgoNetModel& model)
{
    const TNetworkTable table(model);
    const TExportColumns persons(table.Persons, table.PersonAttributes, TExportColumns::PersonKeys);
    const TExportColumns links(table.Links, table.LinkAttributes, TExportColumns::LinkKeys);
    // The types of persons and links, and the persons' groups, travel as attributes after the
    // free ones.
    const auto types = [](const TExportColumns& columns) {
        QStringList types;
        for (const TExportColumns::TType type : columns.Types)
            types << TExportColumns::GexfType(type);
        return types;
    };
    const QString text = QStringLiteral("string");
    QStringList personColumns = persons.Names + QStringList{ExchangeKeys::NodeType};
    // Both the type and the group column are plain strings.
    QStringList personTypes = types(persons) << text;
    if (!table.GroupKey.isEmpty()) {
        personColumns << table.GroupKey;
        personTypes << text;
    }
    QStringList linkColumns = links.Names + QStringList{ExchangeKeys::LinkType};
    QStringList linkTypes = types(links) << text;
    // A direction column is added only when links differ. Otherwise defaultedgetype carries the
    // direction for all of them.
    if (table.MixedDirections) {
        linkColumns << ExchangeKeys::Directed;
        linkTypes << QStringLiteral("boolean");
    }

    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    // Both namespaces are declared before the root element starts, so they land on the gexf
    // element.
    xml.writeDefaultNamespace(QStringLiteral("http://www.gexf.net/1.2draft"));
    xml.writeNamespace(kViz, QStringLiteral("viz"));
    xml.writeStartElement(QStringLiteral("gexf"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(QStringLiteral("meta"));
    xml.writeTextElement(QStringLiteral("creator"), QStringLiteral("Circlewright " CW_VERSION));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("graph"));
    xml.writeAttribute(QStringLiteral("mode"), QStringLiteral("static"));
    xml.writeAttribute(QStringLiteral("defaultedgetype"),
                       table.Directed ? QStringLiteral("directed") : QStringLiteral("undirected"));
    DeclareAttributes(xml, "node", personColumns, personTypes);
    DeclareAttributes(xml, "edge", linkColumns, linkTypes);

    xml.writeStartElement(QStringLiteral("nodes"));
    for (qsizetype i = 0; i < table.Persons.size(); ++i) {
        const TEgoNetNode& person = *table.Persons[i];
        xml.writeStartElement(QStringLiteral("node"));
        xml.writeAttribute(QStringLiteral("id"), TNetworkTable::XmlSafe(table.PersonIDs[i]));
        xml.writeAttribute(QStringLiteral("label"), TNetworkTable::XmlSafe(person.Caption()));
        QStringList values;
        for (qsizetype k = 0; k < persons.Count(); ++k)
            values << persons.Typed(i, k);
        values << person.TypeName();
        if (!table.GroupKey.isEmpty())
            values << table.PersonGroups[i];
        // values was filled in the same order as personColumns, so each index lines up with its
        // declared attribute.
        WriteValues(xml, personColumns, values);
        xml.writeEmptyElement(kViz, QStringLiteral("size"));
        xml.writeAttribute(QStringLiteral("value"), QString::number(person.Size));
        xml.writeEmptyElement(kViz, QStringLiteral("position"));
        xml.writeAttribute(QStringLiteral("x"), QString::number(person.Position.x()));
        xml.writeAttribute(QStringLiteral("y"), QString::number(person.Position.y()));
        // Positions are flat, so z is always 0.
        xml.writeAttribute(QStringLiteral("z"), QStringLiteral("0"));
        WriteColour(xml, person.Color);
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("edges"));
    for (qsizetype i = 0; i < table.Links.size(); ++i) {
        const TEgoNetEdge& link = *table.Links[i];
        xml.writeStartElement(QStringLiteral("edge"));
        xml.writeAttribute(QStringLiteral("id"), TNetworkTable::XmlSafe(table.LinkIDs[i]));
        xml.writeAttribute(QStringLiteral("source"), TNetworkTable::XmlSafe(table.PersonID(link.Source)));
        xml.writeAttribute(QStringLiteral("target"), TNetworkTable::XmlSafe(table.PersonID(link.Target)));
        // The label attribute is left out for links without a caption.
        if (!link.Caption().isEmpty())
            xml.writeAttribute(QStringLiteral("label"), TNetworkTable::XmlSafe(link.Caption()));
        // Weight only yields digits and number signs, so it skips XmlSafe.
        xml.writeAttribute(QStringLiteral("weight"), TNetworkTable::Weight(link));
        QStringList values;
        for (qsizetype k = 0; k < links.Count(); ++k)
            values << links.Typed(i, k);
        values << link.TypeName();
        if (table.MixedDirections)
            values << (link.Directed ? QStringLiteral("true") : QStringLiteral("false"));
        WriteValues(xml, linkColumns, values);
        WriteColour(xml, link.Color);
        xml.writeEmptyElement(kViz, QStringLiteral("thickness"));
        xml.writeAttribute(QStringLiteral("value"), QString::number(link.Width));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // Closes graph here and gexf on the next line, after the edges element.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}
