// What the GraphML reader makes of networks other tools write: names, defaults and strengths.
#include "ExchangeTestSupport.h"

#include "exchange/TGraphMLReader.h"

#include <gtest/gtest.h>

namespace {

// Wraps a fragment in a graphml root that declares the GraphML namespace and reads it as
// "net.graphml", the name each note begins with; notes receives the reader's messages only when a
// list is passed.
std::unique_ptr<TEgoNetModel> Read(const QByteArray& graph, QStringList* notes = nullptr)
{
    return ReadWith<TGraphMLReader>(R"(<graphml xmlns="http://graphml.graphdrawing.org/xmlns">)" + graph + "</graphml>",
                                    QStringLiteral("net.graphml"), notes);
}

QStringList Captions(const TEgoNetModel& model)
{
    // Each entry is "caption/first name", so one comparison checks both which value named the
    // person and how that name was split into a first name.
    QStringList captions;
    for (const TOrganizedNode* person : model.Nodes())
        captions << person->Caption() + '/' + Field(person, PersonKeys::FirstName);
    return captions;
}

} // namespace

// Persons without a label were all skipped as nameless.
TEST(GraphMLImport, APersonIsNamedByLabelThenNameThenFirstAndLastNameThenId)
{
    // Node 0 has a label and a name, so the label wins; node 1's label is only a blank, so its
    // name is used; node 2 has only a first name; node 33 has nothing, so its id becomes the
    // caption.
    const auto model = Read(R"(
 <key id="l" for="node" attr.name="label" attr.type="string"/>
 <key id="n" for="node" attr.name="name" attr.type="string"/>
 <key id="f" for="node" attr.name="name_first" attr.type="string"/>
 <graph>
  <node id="0"><data key="l">Ann Lee</data><data key="n">ann</data></node>
  <node id="1"><data key="l"> </data><data key="n">Bo Ek</data></node>
  <node id="2"><data key="f">Cy</data></node>
  <node id="33"/>
 </graph>)");
    EXPECT_EQ(Captions(*model), QStringList({"Ann Lee/Ann", "Bo Ek/Bo", "Cy/Cy", "33/33"}));
    // Taking the label as the caption does not consume the "name" key: it is still stored under
    // its own attribute name.
    EXPECT_EQ(Field(model->GetNode(0), "name"), "ann") << "the name stays an attribute";
}

// Defaults went to persons and links alike.
TEST(GraphMLImport, ADefaultAppliesToTheKindItsKeyIsFor)
{
    // The keys are for node, for edge, for nothing (so for every kind) and for graph; only the
    // first three should reach persons or links, each according to its "for".
    const auto model = Read(R"(
 <key id="c" for="node" attr.name="city" attr.type="string"><default>Oslo</default></key>
 <key id="k" for="edge" attr.name="kind" attr.type="string"><default>kin</default></key>
 <key id="m" attr.name="mark" attr.type="string"><default>x</default></key>
 <key id="gr" for="graph" attr.name="town" attr.type="string"><default>Rome</default></key>
 <graph><node id="a"/><node id="b"><data key="c">Bergen</data></node><edge source="a" target="b"/></graph>)");
    ASSERT_EQ(model->LinkCount(), 1);
    const TEgoNetEdge* link = model->GetLink(0);
    EXPECT_EQ(Field(model->GetNode(0), "city") + Field(model->GetNode(1), "city"), "OsloBergen");
    // Neither the edge key's default nor the graph key's default may turn up on a person.
    EXPECT_EQ(Field(model->GetNode(0), "kind") + Field(model->GetNode(0), "town"), "");
    QString value;
    EXPECT_FALSE(link->Attributes.GetValue("city", value));
    EXPECT_TRUE(link->Attributes.GetValue("kind", value) && value == "kin");
    EXPECT_EQ(Field(model->GetNode(0), "mark"), "x") << "a key for all";
    EXPECT_TRUE(link->Attributes.GetValue("mark", value) && value == "x");
}

// "abc", NaN and INF became 1 without a word.
TEST(GraphMLImport, AStrengthThatIsNoStrengthCountsAsZeroAndTheReportSaysSo)
{
    QByteArray edges;
    // The weight text of each edge is inserted into its data; the key declares type double, so the
    // strings test what the reader does with text that is not a usable number.
    for (const char* weight : {"0.5", "abc", "NaN", "INF", "-0.5", "", "na"})
        edges += QByteArray("<edge source=\"a\" target=\"b\"><data key=\"w\">") + weight + "</data></edge>\n";
    edges += "<edge source=\"a\" target=\"b\"><data key=\"s\">strong</data></edge>\n";
    QStringList notes;
    const auto model = Read(R"(
 <key id="w" for="edge" attr.name="weight" attr.type="double"/>
 <key id="s" for="edge" attr.name="strength" attr.type="string"/>
 <graph edgedefault="undirected"><node id="a"/><node id="b"/>
)" + edges + "</graph>",
                            &notes);
    QList<double> strengths;
    for (const TEgoNetEdge* link : model->Links())
        strengths << link->EffectiveStrength();
    // Traced in order: 0.5 stays; "abc", "NaN", "INF" and "-0.5" give 0; the empty text and "na"
    // leave the link at 1, so they are not reported; the string key's "strong" gives 0.
    EXPECT_EQ(strengths, QList<double>({0.5, 0, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(notes, QStringList({"net.graphml: 5 strengths are no number of 0 or more (the first on line 6: \"abc\"); "
                                  "they count as 0"}));
    notes.clear();
    // A key without attr.type is still read as a strength, and a single bad value makes the note
    // singular and name its line without "the first on".
    Read(R"(<key id="w" for="edge" attr.name="weight"/><graph><node id="a"/>
         <edge source="a" target="a"><data key="w">-1</data></edge></graph>)",
         &notes);
    EXPECT_EQ(notes,
              QStringList({"net.graphml: 1 strength is no number of 0 or more (line 2: \"-1\"); it counts as 0"}));
}
