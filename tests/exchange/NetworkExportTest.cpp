// The network exports, read back by our own GraphML reader and by Qt's XML reader, and the
// strength they weigh links by.
#include "ExchangeTestSupport.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeFormats.h"
#include "exchange/TCsvTableWriter.h"
#include "exchange/TGexfWriter.h"
#include "exchange/TGraphMLReader.h"
#include "exchange/TGraphMLWriter.h"
#include "exchange/CsvFormat.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Three persons, two links of different direction, attributes with characters XML forbids.
void BuildNetwork(TEgoNetModel& model)
{
    // Ann carries a position, colour, size and an attribute holding characters that XML escapes or
    // does not allow; Bo and Cy differ in which fields are set, so the round trip covers present
    // and absent values.
    TOrganizedNode* ann = AddPerson(model, "Ann", "Lee", "ann@example.org");
    ann->Position = QPoint(40, 60);
    // The Gexf test reads this colour back as red 17, green 34, blue 51, so the lowest byte is red
    // (0x11) and the third is blue (0x33).
    ann->Color = 0x00332211;
    ann->Size = 20;
    // "&" and "<" must be escaped in XML, and \x01 cannot appear in XML 1.0 at all; the round trip
    // expects the writer to drop that one character and keep the rest.
    ann->Attributes.AddAttribute("club", QString::fromUtf8("Chess & <Go>\x01"));
    TOrganizedNode* bo = AddPerson(model, "Bo", "Ek");
    bo->Position = QPoint(300, 200);
    // A non-ASCII first name with an empty last name checks that the caption survives both
    // encoding and the missing part.
    TOrganizedNode* cy = AddPerson(model, QString::fromUtf8("Çy"), "");
    cy->Position = QPoint(120, 400);
    TEgoNetEdge* ab = model.NewLink(ann, bo, "friend", "since 1990");
    ab->Strength = 2.5f;
    ab->Color = 0x000000FF;
    ab->Width = 3;
    ab->Attributes.AddAttribute("met", "school");
    TEgoNetEdge* bc = model.NewLink(bo, cy, "colleague", "");
    // The first link stays directed and the second is undirected, so the writers must mark
    // direction per link and not once for the whole graph.
    bc->Directed = false;
    model.NormalizeNodeAttrs();
    model.NormalizeLinkAttrs();
}

std::unique_ptr<TEgoNetModel> ReadGraphML(const QByteArray& bytes)
{
    return ReadWith<TGraphMLReader>(bytes, QStringLiteral("net.graphml"));
}

QString GraphMLError(const QByteArray& bytes)
{
    return ReadErrorWith<TGraphMLReader>(bytes, QStringLiteral("net.graphml"));
}

// One attribute of every element of a name, in document order.
QStringList XmlValues(const QByteArray& xml, QLatin1String element, QLatin1String attribute)
{
    // Collects the named attribute from each start element of that name in document order; an
    // element without the attribute contributes an empty string, so list positions still match
    // element positions.
    QXmlStreamReader reader(xml);
    QStringList values;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            values << reader.attributes().value(attribute).toString();
    return values;
}

// Thirteen persons on a ring with six chords, 19 links, then P1 and P2 grouped as "Family": the
// group gets twins of P1's links to P0 and P6 and of P2's link to P3. Link k has the strength
// "0.k" (k < 9) as the Connections page writes it; the others say "na" and have the field 0.25.
struct TGroupedNetwork
{
    TEgoNetModel Model;
    TOrganizedNode* Group = nullptr;

    // The ring adds links 0 to 12 (P i to P i+1, with P12 wrapping to P0); chords 13 to 18 join
    // P1, P3, P4, P5, P6, P7 to P6, P8, P9, P10, P11, P12 (a+5).
    TGroupedNetwork()
    {
        QList<TOrganizedNode*> p;
        for (int i = 0; i < 13; ++i)
            p << AddPerson(Model, QStringLiteral("P%1").arg(i), "X");
        const int chords[] = {1, 3, 4, 5, 6, 7};
        for (int i = 0; i < 19; ++i) {
            const int a = i < 13 ? i : chords[i - 13];
            TEgoNetEdge* link = Model.NewLink(p[a], p[i < 13 ? (a + 1) % 13 : a + 5], "friend", "");
            // Links 0 to 8 get "0.0" to "0.8", so link 3 (P3 to P4) reads 0.3; links 9 to 18 get
            // "na", which falls back to the field, so link 9 (P9 to P10) reads 0.25.
            link->Attributes.AddAttribute("strength", i < 9 ? QStringLiteral("0.%1").arg(i) : QStringLiteral("na"));
            link->Strength = 0.25f;
        }
        // Only P1 and P2 are selected when the group forms; the P1 to P2 link lies inside it, and
        // the group gets twins of the three links that leave it, bringing 13 persons and 19 links
        // to 14 and 22.
        Model.SelectAll(false);
        p[1]->SetSelected(true);
        p[2]->SetSelected(true);
        Group = Model.GroupSelected("Family", DefaultLooks());
    }
};

} // namespace

TEST(GraphML, RoundTripKeepsPersonsLinksAttributesPositionsAndColours)
{
    TEgoNetModel model;
    BuildNetwork(model);
    // The written bytes must not contain the \x01 character, and no key may be typed "long".
    const QByteArray written = TGraphMLWriter::Write(model);
    EXPECT_FALSE(written.contains("\x01"));
    EXPECT_FALSE(written.contains("\"long\""));
    const auto back = ReadGraphML(written);
    ASSERT_EQ(back->NodeCount(), 3);
    ASSERT_EQ(back->LinkCount(), 2);
    for (int i = 0; i < 3; ++i) {
        const TEgoNetNode* a = model.GetNode(i);
        const TEgoNetNode* b = back->GetNode(i);
        EXPECT_EQ(b->ID, a->ID);
        EXPECT_EQ(b->Caption(), a->Caption());
        EXPECT_EQ(b->Position, a->Position);
        EXPECT_EQ(b->Color, a->Color);
        EXPECT_EQ(b->Size, a->Size);
        EXPECT_EQ(b->TypeName(), a->TypeName());
        // Attributes are compared by name over the source's list; \x01 is removed from the
        // expected value because the writer leaves it out.
        for (qsizetype k = 0; k < a->Attributes.size(); ++k) {
            const QString name = a->Attributes.NameAt(int(k));
            EXPECT_EQ(Field(b, name), Field(a, name).remove(QChar(1))) << name.toStdString();
        }
    }
    const TEgoNetEdge* ab = back->GetLink(0);
    EXPECT_EQ(ab->Source, back->GetNode(0));
    EXPECT_EQ(ab->Target, back->GetNode(1));
    EXPECT_EQ(ab->Caption(), "since 1990");
    EXPECT_EQ(ab->TypeName(), "friend");
    // Strength, colour, width and direction each travel through their own keys and must come back
    // unchanged on the first link.
    EXPECT_FLOAT_EQ(ab->Strength, 2.5f);
    EXPECT_EQ(ab->Color, 0x000000FFu);
    EXPECT_EQ(ab->Width, 3);
    EXPECT_TRUE(ab->Directed);
    QString met;
    ab->Attributes.GetValue("met", met);
    EXPECT_EQ(met, "school");
    EXPECT_FALSE(back->GetLink(1)->Directed);
    EXPECT_EQ(back->GetLink(1)->TypeName(), "colleague");
}

TEST(GraphML, ReadsGephiKeysAndYedGraphics)
{
    // A Gephi-style node with label, x, y, size and r/g/b keys, and a yEd-style node whose only
    // data is a ShapeNode; the Age key has a default that the second node relies on.
    const QByteArray gephi = R"(<?xml version="1.0"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
 <key id="l" for="node" attr.name="label" attr.type="string"/>
 <key id="x" for="node" attr.name="x" attr.type="float"/>
 <key id="y" for="node" attr.name="y" attr.type="float"/>
 <key id="s" for="node" attr.name="size" attr.type="float"/>
 <key id="r" for="node" attr.name="r" attr.type="int"/>
 <key id="g" for="node" attr.name="g" attr.type="int"/>
 <key id="b" for="node" attr.name="b" attr.type="int"/>
 <key id="age" for="node" attr.name="Age" attr.type="int"><default>40</default></key>
 <key id="w" for="edge" attr.name="weight" attr.type="double"/>
 <key id="gr" for="node" yfiles.type="nodegraphics"/>
 <graph edgedefault="undirected">
  <node id="n0"><data key="l">Ann</data><data key="x">-50.4</data><data key="y">10</data>
   <data key="s">30</data><data key="r">255</data><data key="g">0</data><data key="b">128</data>
   <data key="age">33</data></node>
  <node id="n1"><data key="gr"><y:ShapeNode><y:Geometry x="100" y="200" width="40" height="40"/>
   <y:Fill color="#00FF00" transparent="false"/><y:NodeLabel>Bo Ek</y:NodeLabel></y:ShapeNode></data></node>
  <edge source="n0" target="n1"><data key="w">0.5</data></edge>
 </graph>
</graphml>)";
    const auto model = ReadGraphML(gephi);
    ASSERT_EQ(model->NodeCount(), 2);
    const TEgoNetNode* ann = model->GetNode(0);
    EXPECT_EQ(ann->Caption(), "Ann");
    // The float -50.4 becomes the whole-number position -50.
    EXPECT_EQ(ann->Position, QPoint(-50, 10));
    EXPECT_EQ(ann->Size, 30);
    // r=255, g=0, b=128 pack as 0x008000FF: red in the lowest byte, blue in the third.
    EXPECT_EQ(ann->Color, 0x008000FFu);
    EXPECT_EQ(Field(ann, "Age"), "33");
    EXPECT_EQ(Field(ann, PersonKeys::FirstName), "Ann");
    const TEgoNetNode* bo = model->GetNode(1);
    EXPECT_EQ(bo->Caption(), "Bo Ek");
    // The yEd geometry gives the top-left corner and size; the expected position is the centre,
    // 100+40/2 by 200+40/2, and the width 40 becomes the size.
    EXPECT_EQ(bo->Position, QPoint(120, 220));
    EXPECT_EQ(bo->Size, 40);
    // The yEd fill colour #00FF00 lands as 0x0000FF00, with green in the second byte.
    EXPECT_EQ(bo->Color, 0x0000FF00u);
    EXPECT_EQ(Field(bo, "Age"), "40");
    // The yEd label "Bo Ek" is also split, giving the last name "Ek".
    EXPECT_EQ(Field(bo, PersonKeys::LastName), "Ek");
    ASSERT_EQ(model->LinkCount(), 1);
    // The edge has no directed attribute, so the graph's edgedefault="undirected" decides.
    EXPECT_FALSE(model->GetLink(0)->Directed);
    EXPECT_FLOAT_EQ(model->GetLink(0)->Strength, 0.5f);
}

TEST(GraphML, BadInputNamesFileAndLine)
{
    const QByteArray head = "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n<graph>\n";
    EXPECT_EQ(GraphMLError(head + "<node id=\"a\"/>\n<edge source=\"a\" target=\"zz\"/>\n</graph></graphml>"),
              "net.graphml, line 4: <edge> \"\" joins the unknown node \"zz\"");
    // The node is never closed; only the prefix is checked, since the wording comes from the XML
    // parser.
    EXPECT_TRUE(GraphMLError(head + "<node id=\"a\">\n</graph></graphml>").startsWith("net.graphml, line 4: "));
    EXPECT_EQ(GraphMLError(head + "<node id=\"a\"><data key=\"k\">1</data></node></graph></graphml>"),
              "net.graphml, line 3: <data> names the undeclared key \"k\"");
    EXPECT_EQ(GraphMLError("<html/>"), "net.graphml, line 1: the file is not GraphML (it starts with <html>)");
    QByteArray groups;
    for (int i = 0; i < 101; ++i)
        groups += "<node id=\"g" + QByteArray::number(i) + "\"><graph>";
    EXPECT_EQ(GraphMLError(head + groups), "net.graphml, line 3: groups are nested more than 100 deep");
}

TEST(GraphML, ReadsTheEncodingTheFileDeclares)
{
    const QByteArray body = "<graphml><key id=\"l\" for=\"node\" attr.name=\"label\"/><graph><node id=\"a\">"
                            "<data key=\"l\">Caf\xe9 \x80</data></node></graph></graphml>";
    // The body's bytes \xe9 and \x80 are windows-1252 for é and the euro sign; decoding must
    // follow the declaration and not assume UTF-8.
    const auto cp1252 = ReadGraphML("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + body);
    ASSERT_EQ(cp1252->NodeCount(), 1);
    EXPECT_EQ(cp1252->GetNode(0)->Caption(), QString::fromUtf8("Caf\u00e9 \u20ac"));
    const QString text = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<graphml><graph>"
                                           "<node id=\"\u00c7y\"/></graph></graphml>");
    // FF FE is the little-endian UTF-16 byte-order mark; the text's UTF-16 code units follow it,
    // two bytes each.
    QByteArray utf16("\xff\xfe");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    ASSERT_EQ(ReadGraphML(utf16)->NodeCount(), 1);
    EXPECT_EQ(GraphMLError("<?xml version=\"1.0\" encoding=\"no-such-code\"?>\n" + body),
              "net.graphml, line 1: unknown encoding");
}

// Places far beyond the drawing, as damaged or hand-made files hold them, were rounded into
// the 32-bit range with undefined results.
TEST(GraphML, PlacesBeyondTheDrawingGoOntoTheGridWithANote)
{
    // Node a has x=-3e9, beyond the 32-bit range; b has y=5e97; c has x="nan"; d sits exactly on
    // ±268435456, which the expectations treat as the edge of the drawing and keep.
    const QByteArray far = R"(<?xml version="1.0"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
 <key id="x" for="node" attr.name="x" attr.type="double"/>
 <key id="y" for="node" attr.name="y" attr.type="double"/>
 <key id="gr" for="node" yfiles.type="nodegraphics"/>
 <graph edgedefault="undirected">
  <node id="a"><data key="x">-3e9</data><data key="y">10</data></node>
  <node id="b"><data key="gr"><y:ShapeNode><y:Geometry x="0" y="5e97" width="4" height="4"/></y:ShapeNode></data></node>
  <node id="c"><data key="gr"><y:ShapeNode><y:Geometry x="nan" y="0" width="4" height="4"/></y:ShapeNode></data></node>
  <node id="d"><data key="x">268435456</data><data key="y">-268435456</data></node>
 </graph>
</graphml>)";
    TEgoNetModel model;
    QStringList notes;
    TGraphMLReader::Read(far, QStringLiteral("net.graphml"), model, notes);
    ASSERT_EQ(model.NodeCount(), 4);
    // Each rejected place goes to the grid position of its own index, not to a clamped or rounded
    // value.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(model.GetNode(i)->Position, GridPosition(i)) << i;
    EXPECT_EQ(model.GetNode(3)->Position, QPoint(268435456, -268435456)) << "the edge of the drawing";
    const QString note = QStringLiteral("net.graphml, line %1: the place of node \"%2\" lies beyond where persons "
                                        "are drawn; it goes onto the grid");
    EXPECT_EQ(notes, QStringList({note.arg(7).arg("a"), note.arg(8).arg("b"), note.arg(9).arg("c")}));
}

TEST(Gexf, WritesVizAndDeclaredAttributes)
{
    TEgoNetModel model;
    BuildNetwork(model);
    // Only the first position and first colour are kept, so they belong to Ann, the first node
    // written; attribute titles come from every declared attribute.
    QXmlStreamReader xml(TGexfWriter::Write(model));
    QStringList attributes;
    int nodes = 0;
    int edges = 0;
    QString firstPosition;
    QString firstColour;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("attribute"))
            attributes << a.value(QLatin1String("title")).toString();
        else if (xml.name() == QLatin1String("node"))
            ++nodes;
        else if (xml.name() == QLatin1String("edge"))
            ++edges;
        else if (xml.name() == QLatin1String("position") && firstPosition.isEmpty())
            firstPosition = a.value(QLatin1String("x")).toString() + ',' + a.value(QLatin1String("y")).toString();
        else if (xml.name() == QLatin1String("color") && firstColour.isEmpty())
            firstColour = QStringLiteral("%1,%2,%3").arg(a.value(QLatin1String("r")), a.value(QLatin1String("g")),
                                                        a.value(QLatin1String("b")));
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(nodes, 3);
    EXPECT_EQ(edges, 2);
    EXPECT_EQ(firstPosition, "40,60");
    EXPECT_EQ(firstColour, "17,34,51");
    // "directed" is expected among the declared attributes beside the free ones "club" and "met".
    EXPECT_TRUE(attributes.contains("club") && attributes.contains("met") && attributes.contains("directed"));
}

TEST(CsvTables, ColumnsAnalysisToolsReadWithoutMapping)
{
    TEgoNetModel model;
    BuildNetwork(model);
    // Each table has a header row, so three persons give four rows, two links give three and the
    // ego table has two.
    const TCsvTableWriter::TTables tables = TCsvTableWriter::Write(model, "My net");
    const QList<TCsvRow> persons = ParseCsv(QString::fromUtf8(tables.Persons), "p.csv");
    const QList<TCsvRow> links = ParseCsv(QString::fromUtf8(tables.Links), "l.csv");
    const QList<TCsvRow> ego = ParseCsv(QString::fromUtf8(tables.Ego), "e.csv");
    ASSERT_EQ(persons.size(), 4);
    ASSERT_EQ(links.size(), 3);
    ASSERT_EQ(ego.size(), 2);
    EXPECT_EQ(persons[0].Fields.mid(0, 3), QStringList({"Id", "Label", "egoID"}));
    EXPECT_EQ(persons[1].Fields.mid(0, 3), QStringList({model.GetNode(0)->ID, "Ann Lee", "My net"}));
    EXPECT_EQ(links[0].Fields.mid(0, 6), QStringList({"Source", "Target", "Type", "Id", "Label", "Weight"}));
    EXPECT_EQ(links[1].Fields[0], model.GetNode(0)->ID);
    EXPECT_EQ(links[1].Fields[2], "Directed");
    EXPECT_EQ(links[2].Fields[2], "Undirected");
    EXPECT_EQ(links[1].Fields[5], "2.5");
    // The ego row holds the network name twice, then the person count 3 and the link count 2.
    EXPECT_EQ(ego[1].Fields, QStringList({"My net", "My net", "3", "2"}));
    // The table name is inserted before the extension, which comes out in lower case: "out.CSV"
    // becomes "out-links.csv".
    EXPECT_EQ(TCsvTableWriter::TableFileName("/d/out.CSV", "links"), "/d/out-links.csv");
}

TEST(LinkStrength, TheAttributeWinsOverTheFieldAndWhatIsNoStrengthCountsAsZero)
{
    TEgoNetEdge link;
    link.Strength = 0.25f;
    EXPECT_DOUBLE_EQ(link.EffectiveStrength(), 0.25) << "no attribute";
    // A comma counts as a decimal point and surrounding blanks are ignored; "na" and "" fall back
    // to the field 0.25; anything else that is not a finite number of 0 or more, including
    // thousands separators, a second point, infinity, NaN and tiny negatives, gives 0.
    const QList<std::pair<QString, double>> cases{
        {"0.3", 0.3},  {" 0,7 ", 0.7}, {"0", 0.0}, {"2.5", 2.5}, {"1e-1", 0.1},  {"na", 0.25}, {"", 0.25},
        {"strong", 0}, {"-0.5", 0},    {"inf", 0}, {"0.5.1", 0}, {"1,000.5", 0}, {"nan", 0},   {"-1e-9", 0}};
    for (const auto& [text, strength] : cases) {
        link.Attributes = TAttributes{"Strength=" + text};
        EXPECT_DOUBLE_EQ(link.EffectiveStrength(), strength) << text.toStdString();
    }
    // "-0" parses as a number of 0 or more, but the result must be +0 so an export never writes a
    // minus sign.
    link.Attributes = TAttributes{"strength=-0"};
    EXPECT_FALSE(std::signbit(link.EffectiveStrength())) << "an export would write \"-0\"";
    // A field from a file made elsewhere obeys the same rule.
    link.Attributes = TAttributes{};
    // With no attribute the field itself is checked: negative, NaN, infinite and negative-zero
    // fields all yield +0.
    for (const float field : {-0.5f, std::nanf(""), INFINITY, -0.0f}) {
        link.Strength = field;
        EXPECT_EQ(link.EffectiveStrength(), 0.0) << field;
        EXPECT_FALSE(std::signbit(link.EffectiveStrength())) << field;
    }
    // ReadStrength returns no value for text that is not a number, and trims blanks before
    // parsing.
    EXPECT_FALSE(TEgoNetEdge::ReadStrength("abc").has_value());
    EXPECT_EQ(TEgoNetEdge::ReadStrength(" 1 "), 1.0);
}

TEST(Exports, PersonsLinksAndWeightsAreTheNetworksWhetherGroupsAreCollapsedOrNot)
{
    TGroupedNetwork net;
    // 13 persons plus the group, and 19 links plus the three twins.
    ASSERT_EQ(net.Model.NodeCount(), 14);
    ASSERT_EQ(net.Model.LinkCount(), 22);
    // The same expectations hold with the group collapsed and, in the second pass, after Expand;
    // each export must drop the group and its twins and restore exactly the 19 original links.
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "collapsed");
        if (expanded)
            net.Model.Expand(net.Group);
        const auto back = ReadGraphML(TGraphMLWriter::Write(net.Model));
        ASSERT_EQ(back->NodeCount(), 13);
        ASSERT_EQ(back->LinkCount(), 19);
        // P2, a group member, gets the group's name as an attribute; P3, outside it, gets an empty
        // one.
        EXPECT_EQ(Field(back->GetNode(2), "group"), "Family");
        EXPECT_EQ(Field(back->GetNode(3), "group"), "");
        EXPECT_FLOAT_EQ(back->GetLink(3)->Strength, 0.3f);
        EXPECT_FLOAT_EQ(back->GetLink(9)->Strength, 0.25f);

        const QByteArray gexf = TGexfWriter::Write(net.Model);
        EXPECT_FALSE(XmlValues(gexf, QLatin1String("node"), QLatin1String("id")).contains(net.Group->ID));
        const QStringList weights = XmlValues(gexf, QLatin1String("edge"), QLatin1String("weight"));
        ASSERT_EQ(weights.size(), 19);
        EXPECT_EQ(weights[3] + ' ' + weights[9], "0.3 0.25");
        // Only P1 and P2 carry "Family" as an attribute value in the GEXF file.
        EXPECT_EQ(XmlValues(gexf, QLatin1String("attvalue"), QLatin1String("value")).count("Family"), 2);

        const TCsvTableWriter::TTables tables = TCsvTableWriter::Write(net.Model, "net");
        const QList<TCsvRow> persons = ParseCsv(QString::fromUtf8(tables.Persons), "p.csv");
        ASSERT_EQ(persons.size(), 14);
        // The header's fifth column is "group", and row 3 is P2 (row 0 is the header).
        EXPECT_EQ(persons[0].Fields[4] + ' ' + persons[3].Fields[4], "group Family");
        // Row 4 of the links table is link 3, P3 to P4, whose attribute gives 0.3.
        EXPECT_EQ(ParseCsv(QString::fromUtf8(tables.Links), "l.csv")[4].Fields[5], "0.3");
        EXPECT_EQ(ParseCsv(QString::fromUtf8(tables.Ego), "e.csv")[1].Fields, QStringList({"net", "net", "13", "19"}));
    }
}

TEST(Exports, GroupNamesEveryGroupAPersonIsInOnceBesideAFreeAttributeOfThatName)
{
    TEgoNetModel model;
    QList<TOrganizedNode*> n;
    for (const char* caption : {"Ann", "Bo", "Cy", "Cousins", "Work", "Family"})
        n << AddPerson(model, caption, "");
    // Cy already has a free attribute "Group", so the exported group column must take another
    // name, here "group_2", and leave "chess" where it was.
    n[2]->Attributes.AddAttribute("Group", "chess");
    for (int i : {3, 4, 5})
        n[i]->IsGroup = true;
    // Ann's list has Cousins, Work's ID in lower case (which must still match), and an ID of no
    // person (which is ignored).
    n[0]->GroupIDs = {n[3]->ID, n[4]->ID.toLower(), "DEADBEEF"};
    // Cousins and Work both sit in Family, so Ann reaches Family twice but the name appears once,
    // after her direct groups; Bo is in Family directly.
    n[3]->GroupIDs = n[4]->GroupIDs = n[1]->GroupIDs = {n[5]->ID};
    // A link from a group to a person disappears along with the group, so nothing is left to link.
    model.NewLink(n[3], n[1], "friend", "");
    model.NormalizeNodeAttrs();

    const auto back = ReadGraphML(TGraphMLWriter::Write(model));
    ASSERT_EQ(back->NodeCount(), 3);
    EXPECT_EQ(back->LinkCount(), 0);
    EXPECT_EQ(Field(back->GetNode(0), "group_2"), "Cousins; Work; Family");
    EXPECT_EQ(Field(back->GetNode(1), "group_2"), "Family");
    EXPECT_EQ(Field(back->GetNode(2), "group_2") + Field(back->GetNode(2), "Group"), "chess");
}

TEST(Exports, AddressBookOfTheWholeNetworkLeavesGroupsOut)
{
    QTemporaryDir dir;
    TGroupedNetwork net;
    // The export picks its format by the ".vcf" extension; 13 cards means one per person and none
    // for the group.
    ExportNetwork(net.Model, dir.filePath("all.vcf"), "net");
    QFile cards(dir.filePath("all.vcf"));
    ASSERT_TRUE(cards.open(QIODevice::ReadOnly));
    EXPECT_EQ(cards.readAll().count("BEGIN:VCARD"), 13);
}

TEST(GraphML, NestedGroupsOfYedBecomeTheGroupAttributeOfTheirMembers)
{
    // n1 is the group Family; inside it, n1::n1 is the group Cousins (its label follows its inner
    // graph) holding Cy; Bo is a direct member of Family.
    const QByteArray yed = R"(<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
 <key id="d0" for="node" attr.name="label" attr.type="string"/><graph edgedefault="undirected">
  <node id="n0"><data key="d0">Ann</data></node>
  <node id="n1" yfiles.foldertype="group"><data key="d0">Family</data><graph id="n1:">
    <node id="n1::n0"><data key="d0">Bo</data></node>
    <node id="n1::n1"><graph><node id="n1::n1::n0"><data key="d0">Cy</data></node></graph>
     <data key="d0">Cousins</data></node>
    <edge source="n1::n0" target="n1::n1::n0"/>
  </graph></node>
  <edge source="n0" target="n1::n0"/><edge source="n0" target="n1"/>
 </graph></graphml>)";
    QStringList notes;
    const auto model = ReadWith<TGraphMLReader>(yed, "yed.graphml", &notes);
    ASSERT_EQ(model->NodeCount(), 3);
    QStringList groups;
    for (const TOrganizedNode* person : model->Nodes())
        groups << person->Caption() + ':' + Field(person, "group");
    // A member of nested groups lists the innermost first: Cy gets "Cousins; Family".
    EXPECT_EQ(groups, QStringList({"Ann:", "Bo:Family", "Cy:Cousins; Family"}));
    // Ann to Bo and Bo to Cy survive; Ann to n1 ends at a group and is counted in the note
    // instead.
    EXPECT_EQ(model->LinkCount(), 2);
    EXPECT_EQ(notes, QStringList({"yed.graphml: 1 link to or from a group left out"}));
}
