/*
 * Tests for the connections page, which lists link types from the program's settings with a colour
 * each and links the persons ticked in two person lists. The fixture points the settings at a
 * temporary directory and writes two link types there before the page is attached. It then makes
 * three persons and attaches the page to a graph host, so every test starts with "is friend of"
 * ticked. The tests tick grid rows, press the page's buttons or click its tool buttons, and read
 * the model's links, with scripted dialogs answering or recording the questions and messages.
 */
#include "app/pages/TfrmPageConnections.h"

#include "app/SettingsFiles.h"
#include "app/dialogs/TColorGrid64.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "common/ScriptedDialogRunner.h"
#include "common/ScriptedDialogs.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphEx.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ConnectionsPageTest : public ::testing::Test
{
protected:
    // The settings directory must be set and the file written before AttachGraph, because
    // attaching is when the page reads its link types from the settings.
    ConnectionsPageTest()
    {
        SetSettingsDirectory(dir.path());
        TIniFile ini(ProgramIniPath());
        ini.WriteString("LinkTypes", "is friend of", QString::number(0x00009900));
        ini.WriteString("LinkTypes", "works with", QString::number(TfrmPageConnections::NoColour));
        ini.UpdateFile();
        a = model().NewNode({50, 50}, "A");
        b = model().NewNode({150, 50}, "B");
        c = model().NewNode({250, 50}, "C");
        page.AttachGraph(&host);
    }
    // Points the settings away from the temporary directory, which is removed when the members are
    // destroyed after this body.
    ~ConnectionsPageTest() override { SetSettingsDirectory(QString()); }

    TEgoNetModel& model() { return host.Graph().Model(); }
    // Finds each person's row by ID in column 1 and ticks column 0, the way a user would tick the
    // person.
    void Check(TListGrid& grid, std::initializer_list<TOrganizedNode*> persons)
    {
        for (TOrganizedNode* person : persons)
            SetCheck(grid, true, FindRowByID(grid, person->ID, 1), 0);
    }
    // Builds one "Source-Target:Type" string per link in model order, so a test compares the whole
    // set of links, their order included.
    QStringList Links()
    {
        QStringList links;
        for (const TEgoNetEdge* link : model().Links())
            links << link->Source->Caption() + "-" + link->Target->Caption() + ":" + link->TypeName();
        return links;
    }

    QTemporaryDir dir;
    // Declared before the page, so the page is destroyed first and never outlives the graph it is
    // attached to.
    TEgoNetGraphEx host;
    TfrmPageConnections page;
    TOrganizedNode* a;
    TOrganizedNode* b;
    TOrganizedNode* c;
};

TEST_F(ConnectionsPageTest, LinkTypesComeFromTheSettingsWithStoredOrDefaultColours)
{
    TListGrid& types = page.LinkTypes();
    // Row 0 is the header, so three rows hold the two stored types.
    ASSERT_EQ(types.RowCount(), 3);
    EXPECT_EQ(types.Cell(2, 1), "is friend of");
    EXPECT_TRUE(IsChecked(types, 1, 0)) << "\"is friend of\" is checked on attaching";
    EXPECT_EQ(page.RowColour(1), 0x00009900u);
    EXPECT_EQ(page.RowColour(2), TfrmPageConnections::DefaultColours[1]) << "the value that means no colour";

    // Sixteen more types: the seventeenth row wraps round to the first default colour.
    TIniFile ini(ProgramIniPath());
    for (int i = 0; i < 16; ++i)
        ini.WriteString("LinkTypes", QString("type %1").arg(i), "");
    ini.UpdateFile();
    // Attaching anew re-reads the settings; the empty values written above count as no stored
    // colour, so those rows take default colours.
    page.AttachGraph(nullptr);
    EXPECT_EQ(page.RowColour(17), 0x00D68200u);

    // Saving writes names with colours; an emptied list leaves an empty section.
    page.SaveLinkTypes();
    EXPECT_EQ(TIniFile(ProgramIniPath()).ReadString("LinkTypes", "is friend of", ""), QString::number(0x00009900));
    // Ticks all 18 type rows, and the scripted answer lets the delete question through.
    SetAllChecks(types, true, 0);
    TScriptedDialogs questions;
    questions.Answer(1);
    QTest::mouseClick(page.findChild<QWidget*>("tbTypesDelete"), Qt::LeftButton);
    EXPECT_EQ(questions.Messages().at(0).Text, "Delete 18 selected items from the list?");
    page.SaveLinkTypes();
    EXPECT_TRUE(TIniFile(ProgramIniPath()).ReadSection("LinkTypes").isEmpty());
    page.AttachGraph(nullptr);
    // Only the header row is left once the saved section is empty.
    EXPECT_EQ(types.RowCount(), 1);
}

TEST_F(ConnectionsPageTest, CreateLinksMakesOneUndirectedLinkPerPairAndType)
{
    // Left {A,B} and right {B,C} give the pairs A-B, A-C, B-B and B-C; a person ticked in both
    // lists is linked to itself.
    Check(page.LPersons(), {a, b});
    Check(page.RPersons(), {b, c});
    int created = 0;
    page.OnLinksCreated = [&](QObject*) { ++created; };
    page.btnCreateLinksClick();
    EXPECT_EQ(Links(), QStringList({"A-B:is friend of", "A-C:is friend of", "B-B:is friend of", "B-C:is friend of"}));
    // The callback fires once per press, not once per link.
    EXPECT_EQ(created, 1);
    const TEgoNetEdge* first = model().GetLink(0);
    EXPECT_FALSE(first->Directed);
    EXPECT_EQ(first->Color, 0x00009900u);
    QString strength;
    EXPECT_TRUE(first->Attributes.GetValue("strength", strength));
    // A new link's strength is 1.0, written in the current locale.
    EXPECT_EQ(strength, QLocale().toString(1.0, 'f', 1));

    // Each pair and type already has its link, so nothing is added.
    page.btnCreateLinksClick();
    EXPECT_EQ(model().LinkCount(), 4) << "a second press creates nothing";
}

TEST_F(ConnectionsPageTest, AnExistingLinkTheOtherWayRoundCounts)
{
    // An existing B-to-A link, with the type in other letter case, is matched for the pair A-B.
    model().NewLink(b, a, "IS FRIEND OF", QString());
    Check(page.LPersons(), {a});
    Check(page.RPersons(), {b});
    page.btnCreateLinksClick();
    EXPECT_EQ(model().LinkCount(), 1);
}

TEST_F(ConnectionsPageTest, ConnectAllLinksEveryPairOncePerType)
{
    TScriptedDialogs questions;
    questions.Answer(1);
    // Row 2 is "works with", ticked next to the already ticked "is friend of".
    SetCheck(page.LinkTypes(), true, 2, 0);
    Check(page.LPersons(), {a, b, c});
    // Only the left list is used: every unordered pair of A, B and C, with no self links, gets one
    // link per ticked type.
    page.btnConnectAllClick();
    EXPECT_EQ(questions.Messages().at(0).Captions, QStringList({"Sure", "No, let me check the list..."}));
    EXPECT_EQ(Links(), QStringList({"A-B:is friend of", "A-B:works with", "A-C:is friend of", "A-C:works with",
                                    "B-C:is friend of", "B-C:works with"}));
}

TEST_F(ConnectionsPageTest, DeleteLinksRemovesOneLinkPerPairAndTypeAPress)
{
    // Two links of one type in opposite directions between A and B.
    model().NewLink(a, b, "is friend of", QString());
    model().NewLink(b, a, "is friend of", QString());
    Check(page.LPersons(), {a});
    Check(page.RPersons(), {b});
    // Each press removes a single link for the pair and type, so the second link survives the
    // first press.
    page.btnDeleteClick();
    EXPECT_EQ(model().LinkCount(), 1);
    page.btnDeleteClick();
    EXPECT_EQ(model().LinkCount(), 0);
}

TEST_F(ConnectionsPageTest, TheChecksSayWhatIsMissingAndTheStrengthMustBeANumber)
{
    TScriptedDialogs messages;
    // Each press stops at the first check that fails, in this order: left persons, right persons,
    // link types, strength. Each case below adds one message.
    page.btnCreateLinksClick();
    Check(page.LPersons(), {a});
    page.btnCreateLinksClick();
    Check(page.RPersons(), {c});
    SetAllChecks(page.LinkTypes(), false, 0);
    page.btnCreateLinksClick();
    SetCheck(page.LinkTypes(), true, 1, 0);
    QComboBox* strength = page.findChild<QComboBox*>("cbStrength");
    strength->setEditText("strong");
    page.btnCreateLinksClick();
    ASSERT_EQ(messages.Messages().size(), 4);
    EXPECT_EQ(messages.Messages()[0].Text, "Select person(s) from the list \"Person(s)\".");
    EXPECT_EQ(messages.Messages()[1].Text, "Please select \"destination\" person(s) from the second list.");
    EXPECT_EQ(messages.Messages()[2].Text, "Please also select link type(s).\r\nThank you.");
    EXPECT_EQ(messages.Messages()[3].Text, "The strength must be a number from 0.0 to 1.0.");
    EXPECT_EQ(model().LinkCount(), 0);

    // A typed strength is kept in the list, which stays sorted, and goes into the new links.
    strength->setEditText("0.75");
    // Return commits the typed strength into the list; the next check shows it sorted before 0.8.
    QTest::keyClick(strength, Qt::Key_Return);
    EXPECT_GE(strength->findText("0.75"), 0);
    EXPECT_LT(strength->findText("0.75"), strength->findText(QLocale().toString(0.8, 'f', 1)));
    page.btnCreateLinksClick();
    QString value;
    ASSERT_EQ(model().LinkCount(), 1);
    model().GetLink(0)->Attributes.GetValue("strength", value);
    EXPECT_EQ(value, "0.75");
}

// The page takes the strengths the links then weigh by, and nothing they would count as 0.
TEST_F(ConnectionsPageTest, TakesTheStrengthsTheLinksReadAlike)
{
    TScriptedDialogs messages;
    Check(page.LPersons(), {a});
    Check(page.RPersons(), {b});
    SetAllChecks(page.LinkTypes(), false, 0);
    SetCheck(page.LinkTypes(), true, 1, 0);
    QComboBox* strength = page.findChild<QComboBox*>("cbStrength");
    // Not a number, below 0, above 1 and malformed: each press is refused with one message.
    for (const char* refused : {"nan", "-0.1", "1.5", "0.5.1"}) {
        strength->setEditText(refused);
        page.btnCreateLinksClick();
    }
    EXPECT_EQ(messages.Messages().size(), 4);
    EXPECT_EQ(model().LinkCount(), 0);
    // A decimal comma is accepted, and the link reads it as 0.5 too.
    strength->setEditText("0,5");
    page.btnCreateLinksClick();
    ASSERT_EQ(model().LinkCount(), 1);
    EXPECT_EQ(model().GetLink(0)->EffectiveStrength(), 0.5);
}

TEST_F(ConnectionsPageTest, RecolouringATypeRecoloursItsLinks)
{
    TEgoNetEdge* friends = model().NewLink(a, b, "is friend of", QString());
    TEgoNetEdge* colleagues = model().NewLink(b, c, "works with", QString());
    // The page must be shown for the mouse click to reach the grid's viewport.
    page.show();
    TScriptedDialogRunner runner;
    // The runner handles the next dialog opened: it picks palette cell 17 with a separate press
    // and release.
    runner.Then([](QDialog& dialog) {
        TColorGrid64& grid = *dialog.findChild<TColorGrid64*>();
        const QPoint cell = grid.CellRect(17).center();
        QTest::mousePress(&grid, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, cell);
    });
    TListGrid& types = page.LinkTypes();
    const QRect swatch = types.CellRect(1, 1);
    // Clicking the swatch in column 1 of row 1 opens the colour picker for "is friend of".
    QTest::mouseClick(types.viewport(), Qt::LeftButton, {}, swatch.center());
    EXPECT_EQ(page.RowColour(1), TColorGrid64::Palette[17]);
    EXPECT_EQ(friends->Color, TColorGrid64::Palette[17]);
    // Only links of the recoloured type change; the other type keeps its default colour.
    EXPECT_EQ(colleagues->Color, TfrmPageConnections::DefaultColours[1]);
}

} // namespace
