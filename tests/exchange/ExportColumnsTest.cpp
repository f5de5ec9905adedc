// The free attributes in the network exports: names apart from the exports' own, and types.
#include "ExchangeTestSupport.h"

#include "exchange/CsvFormat.h"
#include "exchange/TCsvTableWriter.h"
#include "exchange/TGexfWriter.h"
#include "exchange/TGraphMLReader.h"
#include "exchange/TGraphMLWriter.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The declared attributes of a GraphML or GEXF file as "name:type", and the values of the
// element's data or attvalues by attribute name, one entry per element.
struct TDeclared
{
    // The declarations appear in file order as "name:type", from GraphML keys and GEXF attributes
    // alike.
    QStringList Keys;
    // There is one hash per element of the asked kind, in document order.
    QList<QHash<QString, QString>> Values;
};

// The names map turns a declared id into its attribute name, so the values of data and attvalue
// elements are stored under the name rather than the id.
TDeclared Declared(const QByteArray& xml, QLatin1String element)
{
    QXmlStreamReader reader(xml);
    TDeclared declared;
    QHash<QString, QString> names;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("key") && !a.hasAttribute("yfiles.type")) {
            names.insert(a.value("id").toString(), a.value("attr.name").toString());
            declared.Keys << a.value("attr.name").toString() + ':' + a.value("attr.type").toString();
        } else if (reader.name() == QLatin1String("attribute")) {
            names.insert(a.value("id").toString(), a.value("title").toString());
            declared.Keys << a.value("title").toString() + ':' + a.value("type").toString();
        } else if (reader.name() == element) {
            // Each start of the asked element opens a new hash. Data elements met before the first
            // one are ignored.
            declared.Values.append(QHash<QString, QString>());
        } else if (reader.name() == QLatin1String("data") && !declared.Values.isEmpty()) {
            const QString name = names.value(a.value("key").toString());
            // IncludeChildElements takes all text inside the data element, including that of
            // nested elements.
            declared.Values.last().insert(name, reader.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (reader.name() == QLatin1String("attvalue")) {
            declared.Values.last().insert(names.value(a.value("for").toString()), a.value("value").toString());
        }
    }
    return declared;
}

// Three persons whose attributes are integers, numbers, truth values, postcodes and words, and
// whose names the exports use themselves.
void BuildTypedNetwork(TEgoNetModel& model)
{
    // The values mix integers, decimals, truth values in two spellings, a postcode with leading
    // zeros, a value above the 32-bit range and "na". The names label, X, id and net_constraint
    // match the exports' own columns, and label_2 is already taken.
    const QStringList rows[] = {
        {"age=34", "score=0.50", "member=true", "zip=007", "big=3000000000", "circle=1", "label=Teacher", "X=1",
         "id=n0", "label_2=own", "net_constraint=na"},
        {"age=20", "score=2", "member=False", "zip=12", "big=1", "circle=na", "label=Nurse", "X=2", "id=n1",
         "label_2=own", "net_constraint=na"},
        {"age=na", "score=1e3", "member=true", "zip=na", "big=2", "circle=2", "label=na", "X=3", "id=n2", "label_2=own",
         "net_constraint=na"},
    };
    QList<TOrganizedNode*> persons;
    for (const QStringList& row : rows) {
        // The caption's argument is read before the append, so the captions are P0 to P2. The ID
        // is built after it, so the IDs end in 1 to 3.
        persons << model.NewNode(QPoint(10, 10), QStringLiteral("P%1").arg(persons.size()));
        persons.last()->ID = QStringLiteral("0000000%1").arg(persons.size());
        for (const QString& entry : row)
            persons.last()->Attributes.AddAttribute(entry.section('=', 0, 0), entry.section('=', 1));
    }
    TEgoNetEdge* link = model.NewLink(persons[0], persons[1], "friend", "");
    link->Attributes.AddAttribute("weight", "heavy");
    link->Attributes.AddAttribute("Source", "school");
    // Seven significant digits show whether the strength is written without rounding.
    link->Strength = 0.1234567f;
    model.NewLink(persons[1], persons[2], "friend", "")->Attributes.AddAttribute("strength", "0.3");
    model.NormalizeNodeAttrs();
    model.NormalizeLinkAttrs();
}

} // namespace

// A person attribute "label" replaced every name in networkx, and values all reached it as text.
TEST(ExportColumns, GraphMLGivesEveryAttributeANameOfItsOwnAndTheTypeItsValuesShare)
{
    TEgoNetModel model;
    BuildTypedNetwork(model);
    // Each type is the one all present values share. zip is a string because 007 would lose its
    // zeros as a number. big is a long at 3000000000, and "na" does not stop age being a long.
    // Clashing names get the first free suffix: label_2 exists, so label becomes label_3.
    const TDeclared graphml = Declared(TGraphMLWriter::Write(model), QLatin1String("node"));
    for (const char* key : {"age:long", "score:double", "member:boolean", "zip:string", "big:long", "circle:long",
                            "label_3:string", "X_2:long", "id_2:string", "label_2:string", "net_constraint:string",
                            "weight_2:string", "Source_2:string", "strength:double"})
        EXPECT_TRUE(graphml.Keys.contains(key)) << key << " in " << graphml.Keys.join(' ').toStdString();
    ASSERT_EQ(graphml.Values.size(), 3);
    const QHash<QString, QString>& first = graphml.Values[0];
    // The export's own "label" carries the caption.
    EXPECT_EQ(first.value("label"), "P0");
    EXPECT_EQ(first.value("label_3"), "Teacher");
    // Numbers are written normalized, so 0.50 becomes 0.5 and 1e3 becomes 1000.
    EXPECT_EQ(first.value("score") + ' ' + graphml.Values[2].value("score"), "0.5 1000");
    EXPECT_EQ(graphml.Values[1].value("member"), "false");
    EXPECT_EQ(first.value("zip"), "007");
    // A missing word is written as the program shows it, a missing number is left out.
    EXPECT_EQ(graphml.Values[2].value("zip") + ' ' + first.value("net_constraint"), "na na");
    // P1's circle is "na" in a long column, so it is omitted.
    EXPECT_FALSE(graphml.Values[1].contains("circle"));

    const QByteArray written = TGraphMLWriter::Write(model);
    EXPECT_TRUE(written.contains(">0.1234567<")) << "a strength in full";
    // Read back, each value is the text the program showed.
    const auto back = ReadWith<TGraphMLReader>(written, "net.graphml");
    ASSERT_EQ(back->NodeCount(), 3);
    EXPECT_EQ(back->GetNode(0)->Caption(), "P0");
    // The read-back names keep their suffix, while the original attribute has none. section('_',
    // 0, 0) turns X_2 into X and label_3 into label for the comparison.
    for (const char* name : {"age", "member", "zip", "big", "circle", "X_2", "label_3"})
        EXPECT_EQ(Field(back->GetNode(0), name), Field(model.GetNode(0), QString(name).section('_', 0, 0))) << name;
    // 1e3 comes back as the text 1000.
    EXPECT_EQ(Field(back->GetNode(2), "score"), "1000");
    EXPECT_FLOAT_EQ(back->GetLink(0)->Strength, 0.1234567f);
}

TEST(ExportColumns, GexfAndTheCsvTablesNameAndWriteTheValuesAlike)
{
    TEgoNetModel model;
    BuildTypedNetwork(model);
    const TDeclared gexf = Declared(TGexfWriter::Write(model), QLatin1String("node"));
    // Here age is an integer, since all its values fit in 32 bits, while big stays a long.
    // node_type is declared by this export as well.
    for (const char* key : {"age:integer", "score:double", "member:boolean", "big:long", "label_3:string",
                            "node_type:string", "weight_2:string"})
        EXPECT_TRUE(gexf.Keys.contains(key)) << key << " in " << gexf.Keys.join(' ').toStdString();
    ASSERT_GE(gexf.Values.size(), 3);
    // As in GraphML, the score is 0.5 and a missing postcode stays "na".
    EXPECT_EQ(gexf.Values[0].value("score") + ' ' + gexf.Values[2].value("zip"), "0.5 na");

    const TCsvTableWriter::TTables tables = TCsvTableWriter::Write(model, "net");
    const QList<TCsvRow> persons = ParseCsv(QString::fromUtf8(tables.Persons), "p.csv");
    const QStringList header = persons[0].Fields;
    // The tables' own Id and Label come first, in that case, followed by the suffixed names of the
    // persons' own attributes. The filter ignores case so that both forms are caught.
    EXPECT_EQ(header.filter(QRegularExpression("^(id|label|x)(_\\d)?$", QRegularExpression::CaseInsensitiveOption)),
              QStringList({"Id", "Label", "id_2", "label_3", "label_2", "X_2"}));
    EXPECT_EQ(persons[1].Fields[header.indexOf("score")], "0.5");
    // Unlike the GraphML export, where net_constraint stays "na", the missing value becomes an
    // empty cell here.
    EXPECT_EQ(persons[1].Fields[header.indexOf("net_constraint")], "") << "CSV readers take an empty cell as missing";
    const QStringList links = ParseCsv(QString::fromUtf8(tables.Links), "l.csv")[0].Fields;
    // Source appears once, as the table's own column, so the link attribute of that name becomes
    // Source_2.
    EXPECT_TRUE(links.contains("weight_2") && links.contains("Source_2") && links.count("Source") == 1);
}

// networkx writes whole numbers as "long", numbers as "2.0" or "nan" and truth values as "True".
TEST(ExportColumns, TypedValuesOfOtherToolsArriveAsTheProgramShowsThem)
{
    // The reader trims " 34 ", shows 2.0 in a double column as 2, and turns True into true. It
    // keeps "2.0" in a string column as written, keeps "old" in a long column as text, turns "nan"
    // into an empty value, and reads 0 in a boolean column as false.
    const auto model = ReadWith<TGraphMLReader>(R"(<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
 <key id="a" for="node" attr.name="age" attr.type="long"/>
 <key id="s" for="node" attr.name="score" attr.type="double"/>
 <key id="f" for="node" attr.name="flag" attr.type="boolean"/>
 <key id="t" for="node" attr.name="town" attr.type="string"/>
 <graph><node id="0"><data key="a"> 34 </data><data key="s">2.0</data><data key="f">True</data>
  <data key="t">2.0</data></node>
  <node id="1"><data key="a">old</data><data key="s">nan</data><data key="f">0</data></node>
  <node id="2"><data key="s">2.5e-1</data></node></graph></graphml>)",
                                                "nx.graphml");
    ASSERT_EQ(model->NodeCount(), 3);
    const TEgoNetNode* first = model->GetNode(0);
    EXPECT_EQ(Field(first, "age") + '|' + Field(first, "score") + '|' + Field(first, "flag") + '|' +
                  Field(first, "town"),
              "34|2|true|2.0");
    const TEgoNetNode* second = model->GetNode(1);
    EXPECT_EQ(Field(second, "age") + '|' + Field(second, "score") + '|' + Field(second, "flag"), "old||false");
    // The decimal separator follows the current locale, so under the German locale the value reads
    // "0,25".
    EXPECT_EQ(Field(model->GetNode(2), "score"), "0" + QLocale().decimalPoint() + "25");
}
