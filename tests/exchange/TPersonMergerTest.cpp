// Importing into a network that already has persons.
#include "ExchangeTestSupport.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeFormats.h"
#include "model/TDisplayDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    // A failed open registers a test failure, but the path is still returned; the file is flushed
    // and closed when it goes out of scope at return.
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(PersonMerger, MergesByEMailThenNameAndSkipsTheNameless)
{
    QTemporaryDir dir;
    TEgoNetModel model;
    TOrganizedNode* ann = AddPerson(model, "Ann", "Lee", "ann@example.org");
    SetPersonValue(*ann, PersonKeys::Work, "Acme");
    AddPerson(model, "Bo", "Ek");
    AddPerson(model, "Cy", "Ro", "cy@one.org");
    // Card 1 matches Ann by e-mail despite its case; card 2 matches Bo by name; card 3 shares Cy
    // Ro's name but has another e-mail; card 4 has neither name nor e-mail; card 5 repeats card 3.
    const QString cards = WriteFile(dir, "c.vcf",
                                    "BEGIN:VCARD\nFN:Annie\nEMAIL:ANN@example.org\nORG:Other\nTEL;TYPE=cell:0170\n"
                                    "END:VCARD\n"
                                    "BEGIN:VCARD\nN:Ek;Bo\nBDAY:2001-02-03\nEND:VCARD\n"
                                    "BEGIN:VCARD\nN:Ro;Cy\nEMAIL:cy@two.org\nEND:VCARD\n"
                                    "BEGIN:VCARD\nNOTE:nobody\nEND:VCARD\n"
                                    "BEGIN:VCARD\nN:Ro;Cy\nEMAIL:cy@two.org\nEND:VCARD\n");
    const TImportReport report = ImportFiles(model, {cards}, TDisplayDefaults());
    EXPECT_EQ(report.Merged, 3);
    EXPECT_EQ(report.Added, 1);
    EXPECT_EQ(report.Skipped, 1);
    ASSERT_EQ(model.NodeCount(), 4);
    // Values already there stay; missing ones are filled in.
    EXPECT_EQ(Field(ann, PersonKeys::Work), "Acme");
    // The card's ORG does not replace the existing work value, while its cell number fills an
    // empty field; neither FN nor the merge changes the caption.
    EXPECT_EQ(Field(ann, PersonKeys::CellPhone), "0170");
    EXPECT_EQ(ann->Caption(), "Ann Lee");
    EXPECT_EQ(Field(model.GetNode(1), PersonKeys::BirthdayYear), "2001");
    EXPECT_EQ(Field(model.GetNode(3), PersonKeys::EMail), "cy@two.org");
    EXPECT_TRUE(model.Modified());
    ASSERT_EQ(report.Reasons.size(), 1);
    // Persons are counted from 1 in file order, so the fourth card is "person 4".
    EXPECT_TRUE(report.Reasons[0].contains("person 4 skipped: it has neither a name nor an e-mail address"));
    EXPECT_TRUE(report.Text().startsWith("1 persons added, 3 merged with persons already there, 1 skipped"));
    // Every person carries every attribute name afterwards.
    EXPECT_TRUE(model.GetNode(2)->Attributes.HasAttribute(PersonKeys::CellPhone));
}

TEST(PersonMerger, ABirthdayIsCompletedOnlyByOneThatAgreesWithIt)
{
    QTemporaryDir dir;
    TEgoNetModel model;
    TOrganizedNode* ann = AddPerson(model, "Ann", "Lee");
    // Arguments read day, month, year, with 0 for unknown: Ann is April 1985, day unknown; Bo is
    // April, day and year unknown.
    SetBirthday(*ann, {0, 4, 1985});
    TOrganizedNode* bo = AddPerson(model, "Bo", "Ek");
    SetBirthday(*bo, {0, 4, 0});
    const QString cards = WriteFile(dir, "c.vcf",
                                    "BEGIN:VCARD\nN:Lee;Ann\nBDAY:1990-06-12\nEND:VCARD\n"
                                    "BEGIN:VCARD\nN:Ek;Bo\nBDAY:1985-04-12\nEND:VCARD\n");
    ImportFiles(model, {cards}, TDisplayDefaults());
    // 1990-06-12 contradicts Ann's month and year, so it fills nothing; 1985-04-12 agrees with
    // Bo's April, so it supplies his day and year.
    EXPECT_EQ(BirthdayOf(*ann), (TBirthday{0, 4, 1985})) << "not 12 April 1985, which is neither birthday";
    EXPECT_EQ(BirthdayOf(*bo), (TBirthday{12, 4, 1985}));
}

TEST(PersonMerger, ABadFileAmongSeveralAddsNothing)
{
    QTemporaryDir dir;
    TEgoNetModel model;
    AddPerson(model, "Ann", "Lee");
    const QString good = WriteFile(dir, "good.vcf", "BEGIN:VCARD\nFN:New One\nEND:VCARD\n");
    const QString bad = WriteFile(dir, "bad.csv", "First Name\n\"open\n");
    try {
        ImportFiles(model, {good, bad}, TDisplayDefaults());
        FAIL() << "no error";
    } catch (const EImportError& e) {
        EXPECT_EQ(e.Message(), bad + ", line 2: a quoted field that never ends");
    }
    // The good file was read first, yet its person is not added: a failing import leaves the model
    // as it was.
    EXPECT_EQ(model.NodeCount(), 1);
    // A file named without a line: the reason used to be lost.
    const QString missing = dir.filePath("missing.vcf");
    // Returns the error message of a single-file import, or "no error" when nothing is thrown.
    const auto failure = [&model](const QString& file) {
        try {
            ImportFiles(model, {file}, TDisplayDefaults());
        } catch (const EImportError& e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    // The reason after "cannot be read: " comes from the file system, so only the prefix is
    // checked.
    EXPECT_TRUE(failure(missing).startsWith(missing + ": cannot be read: ")) << failure(missing).toStdString();
    // The kind of file is chosen by extension; ".txt" is refused with the list of accepted ones.
    EXPECT_EQ(failure(WriteFile(dir, "x.txt", "x")),
              dir.filePath("x.txt") + ": unknown kind of file (import reads .vcf, .csv and .graphml)");
    EXPECT_EQ(model.NodeCount(), 1);
}

TEST(PersonMerger, GraphLinksJoinMergedPersonsOnceAndShiftIntoView)
{
    QTemporaryDir dir;
    TEgoNetModel source;
    TOrganizedNode* ann = AddPerson(source, "Ann", "Lee", "ann@example.org");
    // Bo is placed at the origin and Ann above and left of it, so the imported persons need a
    // shift to come into view.
    ann->Position = QPoint(-100, -20);
    TOrganizedNode* bo = AddPerson(source, "Bo", "Ek");
    bo->Position = QPoint(0, 0);
    source.NewLink(ann, bo, "friend", "");
    const QString graph = dir.filePath("g.graphml");
    ExportNetwork(source, graph, "g");

    TEgoNetModel model;
    TOrganizedNode* known = AddPerson(model, "Ann", "Lee", "ann@example.org");
    TImportReport report = ImportFiles(model, {graph}, TDisplayDefaults());
    EXPECT_EQ(report.Merged, 1);
    EXPECT_EQ(report.Added, 1);
    EXPECT_EQ(report.LinksAdded, 1);
    ASSERT_EQ(model.LinkCount(), 1);
    EXPECT_EQ(model.GetLink(0)->Source, known);
    // The expected numbers fit a shift of (115, 35): Bo's (0, 0) becomes (115, 35) and Ann's
    // (-100, -20) would become (15, 15).
    EXPECT_EQ(model.GetNode(1)->Position, QPoint(115, 35));
    report = ImportFiles(model, {graph}, TDisplayDefaults());
    // On the second import both persons match, and the one link is found already present instead
    // of added again.
    EXPECT_EQ(report.Merged, 2);
    EXPECT_EQ(report.LinksAdded, 0);
    EXPECT_EQ(report.LinksExisting, 1);
    EXPECT_EQ(model.LinkCount(), 1);
    // ".pdf" is no network export format, so it throws instead of writing.
    EXPECT_THROW(ExportNetwork(model, dir.filePath("x.pdf"), "g"), EExportError);
}

namespace {

// Ann and two persons named Bo; directed links both ways between Ann and the first Bo, two
// parallel undirected links to the second (one twice over), and one link of another type.
const QByteArray kLinkedNetwork = R"(<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
 <key id="l" for="node" attr.name="label" attr.type="string"/>
 <key id="c" for="node" attr.name="city" attr.type="string"/>
 <key id="w" for="edge" attr.name="weight" attr.type="double"/>
 <key id="t" for="edge" attr.name="link_type" attr.type="string"/>
 <graph edgedefault="directed">
  <node id="a"><data key="l">Ann</data></node>
  <node id="b1"><data key="l">Bo</data><data key="c">Oslo</data></node>
  <node id="b2"><data key="l">Bo</data><data key="c">Rome</data></node>
  <edge source="a" target="b1"><data key="w">0.5</data></edge>
  <edge source="b1" target="a"><data key="w">0.7</data></edge>
  <edge source="a" target="b2" directed="false"><data key="w">0.2</data></edge>
  <edge source="b2" target="a" directed="false"><data key="w">0.9</data></edge>
  <edge source="a" target="b2" directed="false"><data key="w">0.2</data></edge>
  <edge source="a" target="b2" directed="false"><data key="w">0.2</data><data key="t">kin</data></edge>
 </graph></graphml>)";

// One line per link: source caption and city, "->" or "--" for direction, target caption and city,
// type, then the effective strength.
QStringList LinkTexts(const TEgoNetModel& model)
{
    QStringList texts;
    for (const TEgoNetEdge* link : model.Links())
        texts << QStringLiteral("%1%2%3 %4 %5")
                     .arg(link->Source->Caption() + Field(link->Source, "city"),
                          link->Directed ? QStringLiteral("->") : QStringLiteral("--"),
                          link->Target->Caption() + Field(link->Target, "city"), link->TypeName())
                     .arg(link->EffectiveStrength());
    return texts;
}

} // namespace

// A network's links were matched against its own: reciprocal and parallel links were lost.
TEST(PersonMerger, EveryLinkOfANetworkArrivesAndTheSameFileAgainAddsNothing)
{
    QTemporaryDir dir;
    const QString file = WriteFile(dir, "net.graphml", kLinkedNetwork);
    TEgoNetModel model;
    TImportReport report = ImportFiles(model, {file}, TDisplayDefaults());
    // The two Bos share a label but both are added; the file declares no link type for these
    // edges, so each gets "is_linked_to" except the one marked "kin".
    EXPECT_EQ(report.Text(), "3 persons added, 0 merged with persons already there, 0 skipped; 6 links added.");
    const QStringList all{"Ann->BoOslo is_linked_to 0.5", "BoOslo->Ann is_linked_to 0.7",
                          "Ann--BoRome is_linked_to 0.2", "BoRome--Ann is_linked_to 0.9",
                          "Ann--BoRome is_linked_to 0.2", "Ann--BoRome kin 0.2"};
    EXPECT_EQ(LinkTexts(model), all);

    // Each person and link there stands for one of the file's.
    report = ImportFiles(model, {file}, TDisplayDefaults());
    EXPECT_EQ(report.Text(), "0 persons added, 3 merged with persons already there, 0 skipped; 0 links added. "
                             "6 links were there already.");
    EXPECT_EQ(model.NodeCount(), 3);
    EXPECT_EQ(LinkTexts(model), all);
    // So does each file of one import.
    report = ImportFiles(model, {file, file}, TDisplayDefaults());
    EXPECT_EQ(report.LinksAdded, 0);
    EXPECT_EQ(LinkTexts(model), all);
}

TEST(PersonMerger, ALinkIsThereAlreadyOnlyWithTheSameEndsTypeDirectionAndStrength)
{
    QTemporaryDir dir;
    TEgoNetModel model;
    TOrganizedNode* ann = AddPerson(model, "Ann", "");
    TOrganizedNode* bo = AddPerson(model, "Bo", "");
    SetPersonValue(*bo, "city", "Oslo");
    // Reversed ends, so it differs in direction from the file's Ann to Bo Oslo link at 0.5.
    model.NewLink(bo, ann, "is_linked_to", "")->Strength = 0.5f; // the other way round
    // Read as 0.7, but the file's 0.7 link runs from Bo to Ann, so it does not match.
    model.NewLink(ann, bo, "is_linked_to", "")->Attributes.AddAttribute("strength", "0,7"); // another strength
    // Ann to Bo at 0.5 matches the file's first link: the attribute "0,5" counts, not the field.
    model.NewLink(ann, bo, "is_linked_to", "")->Attributes.AddAttribute("strength", "0,5"); // there
    const TImportReport report =
        ImportFiles(model, {WriteFile(dir, "net.graphml", kLinkedNetwork)}, TDisplayDefaults());
    EXPECT_EQ(report.Added, 1) << "the second Bo";
    EXPECT_EQ(report.LinksAdded, 5);
    EXPECT_EQ(report.LinksExisting, 1);
    // Three links already in the model plus five added give eight.
    EXPECT_EQ(model.LinkCount(), 8);
}
