/*
 * Drives the looks commands through their toolbar actions, answering the attribute chooser with
 * scripted dialog steps. Each test builds its persons with the fixture, triggers a command, then
 * checks the model, the undo history, the status bar or the page grids. Steps queued on the runner
 * are used in order, one per dialog shown, so each Choose call must come before the trigger whose
 * chooser it answers.
 */
#include "app/mainwindow/TLooksCommands.h"

#include "MainWindowTestSupport.h"
#include "app/dialogs/TfrmLookByAttribute.h"
#include "foundation/Colors.h"
#include "app/grids/TListGrid.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/PersonListFilter.h"
#include "app/pages/TfrmPageConnections.h"
#include "app/pages/TfrmPagePersons.h"
#include "looks/Palette.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Adds to MainWindowTest a three-person network, a scripted chooser answer and the list of
// captions; model(), view(), window, runner and Action come from the base fixture.
class LooksTest : public MainWindowTest
{
protected:
    // Ann, Bob and Cid with a kind of tie and an age, linked; shown by the pages.
    void ThreePersons()
    {
        // Cid's age "na" is no number, which the size test uses for a person that keeps its own
        // size.
        const std::initializer_list<std::tuple<const char*, const char*, const char*>> persons{
            {"Ann Lee", "work", "30"}, {"Bob Stone", "family", "50"}, {"Cid Moss", "work", "na"}};
        for (const auto& [name, kind, age] : persons) {
            // NodeCount is read before the node is added, so the persons stand at x = 60, 140 and
            // 220.
            TOrganizedNode* person = model().NewNode({60 + 80 * int(model().NodeCount()), 80}, name);
            person->Attributes.AddAttribute("kind", kind);
            person->Attributes.AddAttribute("age", age);
        }
        // The only link, Ann to Bob, with the one strength value that the link-colour test
        // colours.
        TEgoNetEdge* link = model().NewLink(model().GetNode(0), model().GetNode(1), "friend", "");
        link->Attributes.AddAttribute("strength", "0.5");
        window.InitPages(false);
        // Starting unchanged lets a test see whether a command marked the document as changed.
        view().SetIsChanged(false);
    }
    // The chooser's step: the attribute chosen, then check(chooser) before OK, or Cancel.
    void Choose(const QString& attribute, std::function<void(TfrmLookByAttribute&)> check = {}, bool ok = true)
    {
        // The step runs later, when the dialog opens after Choose has returned, so attribute and
        // check are captured by value.
        runner.Then([=](QDialog& dialog) {
            auto& chooser = dynamic_cast<TfrmLookByAttribute&>(dialog);
            // The attribute is set before check runs, so check sees the preview and OK state for
            // that attribute.
            chooser.Attribute().setCurrentText(attribute);
            if (check)
                check(chooser);
            if (ok)
                chooser.Buttons().button(QDialogButtonBox::Ok)->click();
            else
                chooser.Buttons().button(QDialogButtonBox::Cancel)->click();
        });
    }
    // Captions in node order, persons first, as the model lists them.
    QStringList Captions()
    {
        QStringList captions;
        for (const TOrganizedNode* person : model().Nodes())
            captions << person->Caption();
        return captions;
    }
};

TEST_F(LooksTest, TheSixToolButtonsAreShownCaptionedByTheirHints)
{
    auto* tools = window.findChild<QToolBar*>("ToolBar1");
    ASSERT_NE(tools, nullptr);
    for (const char* name : {"tbLabel", "tbColor", "tbShape", "tbSize", "tbEdgeColor", "tbGrouping"}) {
        QAction* action = Action(name);
        EXPECT_TRUE(action->isVisible()) << name;
        // Each tool action's text is its tooltip, and so are the button's text and accessible
        // name.
        EXPECT_EQ(action->text(), action->toolTip());
        auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(action));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), action->toolTip());
        EXPECT_EQ(button->accessibleName(), action->toolTip());
    }
    // Button1 exists but is hidden.
    EXPECT_FALSE(Action("Button1")->isVisible());
}

TEST_F(LooksTest, ColourByAttributeIsOneUndoStepAndCancelChangesNothing)
{
    ThreePersons();
    const uint32_t before = model().GetNode(0)->Color;
    // The first chooser is cancelled: no colour changes and the document stays unchanged.
    Choose("kind", {}, false);
    Action("tbColor")->trigger();
    EXPECT_EQ(model().GetNode(0)->Color, before);
    EXPECT_FALSE(view().IsChanged());

    Choose("kind", [](TfrmLookByAttribute& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Color by attribute");
        EXPECT_FALSE(chooser.Smallest().isVisibleTo(&chooser));
        QListWidget& preview = chooser.Preview();
        ASSERT_EQ(preview.count(), 2);
        EXPECT_EQ(preview.item(0)->text(), "family");
        // The preview lists values sorted, "family" before "work", each with its swatch; the
        // centre pixel of a 44 by 24 icon is sampled.
        EXPECT_EQ(preview.item(0)->icon().pixmap(44, 24).toImage().pixel(22, 12), ToQColor(QualitativeColour(0)).rgb());
    });
    Action("tbColor")->trigger();
    // Two choosers were shown, the cancelled one and this one.
    EXPECT_EQ(runner.Shown(), 2);
    // Colours follow the sorted values: family gets QualitativeColour(0), so Bob has it, and work
    // gets 1, so Ann and Cid share it.
    EXPECT_EQ(model().GetNode(0)->Color, QualitativeColour(1));
    EXPECT_EQ(model().GetNode(1)->Color, QualitativeColour(0));
    EXPECT_EQ(model().GetNode(2)->Color, QualitativeColour(1));
    EXPECT_TRUE(view().IsChanged());
    // Pending events are processed before the Undo caption is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Action("Undo1")->text(), "Undo Color by attribute");
    Action("Undo1")->trigger();
    EXPECT_EQ(model().GetNode(0)->Color, before);
    // Ann's starting colour is expected for Bob too, so both persons began with the same colour.
    EXPECT_EQ(model().GetNode(1)->Color, before);
}

TEST_F(LooksTest, SizesRefuseWordsAndFollowTheRangeChosen)
{
    ThreePersons();
    const int before = model().GetNode(2)->Size;
    // For sizes the range fields are shown and the word values of "kind" leave OK disabled until a
    // numeric attribute is chosen.
    Choose("kind", [](TfrmLookByAttribute& chooser) {
        EXPECT_TRUE(chooser.Smallest().isVisibleTo(&chooser));
        EXPECT_FALSE(chooser.Buttons().button(QDialogButtonBox::Ok)->isEnabled());
        chooser.Attribute().setCurrentText("age");
        EXPECT_TRUE(chooser.Buttons().button(QDialogButtonBox::Ok)->isEnabled());
        chooser.Smallest().setValue(6);
        chooser.Largest().setValue(16);
        EXPECT_EQ(chooser.Preview().item(2)->text(), "na (keeps its own)");
    });
    Action("tbSize")->trigger();
    // Age 30 is the smallest value and gets the smallest size 6; age 50 gets the largest size 16.
    EXPECT_EQ(model().GetNode(0)->Size, 6);
    EXPECT_EQ(model().GetNode(1)->Size, 16);
    EXPECT_EQ(model().GetNode(2)->Size, before);
}

TEST_F(LooksTest, LabelsShowTheValueUntilResetDisplayReturnsToTheNames)
{
    ThreePersons();
    Choose("kind");
    Action("tbLabel")->trigger();
    EXPECT_EQ(Captions(), (QStringList{"work", "family", "work"}));
    // Reset Display brings back the names both on the graph and in the Persons page grid, column
    // 1.
    Action("tbReset")->trigger();
    EXPECT_EQ(Captions(), (QStringList{"Ann Lee", "Bob Stone", "Cid Moss"}));
    TListGrid& grid = window.PagePersons().Grid();
    QStringList listed;
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
        listed << grid.Cell(1, row);
    EXPECT_EQ(listed, (QStringList{"Ann Lee", "Bob Stone", "Cid Moss"})) << "the Persons page lists the names again";
}

TEST_F(LooksTest, ShapesLinkColoursAndGroupsAreOneStepEach)
{
    ThreePersons();
    Choose("kind");
    Action("tbShape")->trigger();
    QCoreApplication::processEvents();
    // Ann and Cid share "work" and so share a shape; Bob's "family" gives another.
    EXPECT_EQ(model().GetNode(0)->Shape, model().GetNode(2)->Shape);
    EXPECT_NE(model().GetNode(0)->Shape, model().GetNode(1)->Shape);

    Choose("Strength", [](TfrmLookByAttribute& chooser) {
        // For link colours the chooser offers the links' attributes, so the persons' "kind" is
        // absent and "strength" appears by its caption.
        EXPECT_EQ(chooser.Attribute().findText("kind"), -1) << "the links' attributes";
        EXPECT_EQ(chooser.Attribute().currentText(), "Strength");
    });
    Action("tbEdgeColor")->trigger();
    QCoreApplication::processEvents();
    // The single strength value takes the first sequential colour.
    EXPECT_EQ(model().GetLink(0)->Color, SequentialColour(0));

    Choose("kind");
    Action("tbGrouping")->trigger();
    // One group per value is appended after the three persons, captioned by value in sorted order.
    ASSERT_EQ(model().GroupCount(), 2);
    EXPECT_EQ(model().GetNode(3)->Caption(), "family");
    EXPECT_EQ(model().GetNode(4)->Caption(), "work");
    QCoreApplication::processEvents();
    EXPECT_EQ(Action("Undo1")->text(), "Undo Grouping by attribute");
    Action("Undo1")->trigger();
    EXPECT_EQ(model().GroupCount(), 0);
}

TEST_F(LooksTest, TheChooserOffersAttributesByTheirCaptionsAndMonthsInTheCalendarsOrder)
{
    ThreePersons();
    // The month is stored as "birthday_month" but offered under the caption "Birth month".
    for (const auto& [person, month] : {std::pair{0, "May"}, std::pair{1, "January"}, std::pair{2, "December"}})
        model().GetNode(person)->Attributes.SetValue("birthday_month", month);
    Choose("Birth month", [](TfrmLookByAttribute& chooser) {
        EXPECT_EQ(chooser.Attribute().findText("birthday_month"), -1);
        QStringList preview;
        for (int i = 0; i < chooser.Preview().count(); ++i)
            preview << chooser.Preview().item(i)->text();
        // Months are sorted by the calendar, not alphabetically, and Bob's January takes colour 0
        // and Cid's December colour 2.
        EXPECT_EQ(preview, QStringList({"January", "May", "December"}));
    });
    Action("tbColor")->trigger();
    EXPECT_EQ(model().GetNode(1)->Color, QualitativeColour(0));
    EXPECT_EQ(model().GetNode(2)->Color, QualitativeColour(2));
    // The status message names the attribute by its caption and counts the persons changed.
    EXPECT_EQ(window.statusBar()->currentMessage(), "Color by attribute \"Birth month\": 3 changed");
}

// Persons hidden in groups must not let the groups themselves appear among the persons, whether
// they are listed on opening, after each look command, or after Show All and a refill.
TEST_F(LooksTest, NoGroupIsListedAsAPersonAfterAnyLookOrRefresh)
{
    ThreePersons();
    QStringList personIDs;
    for (const TOrganizedNode* person : model().Nodes())
        personIDs << person->ID;
    // Ann alone in a collapsed group, Cid in an expanded one.
    for (const auto& [member, expanded] : {std::pair{0, false}, std::pair{2, true}}) {
        model().SelectAll(false);
        model().GetNode(member)->SetSelected(true);
        TOrganizedNode* group = model().GroupSelected("", view().Settings());
        ASSERT_NE(group, nullptr);
        if (expanded)
            model().Expand(group);
    }
    model().SelectAll(false);
    window.InitPages(false);
    TfrmPagePersons& persons = window.PagePersons();
    TfrmPageConnections& connections = window.PageConnections();
    QStringList sortedIDs = personIDs;
    sortedIDs.sort();
    // Compares the sorted IDs in column 1 of the Persons grid and both Connections lists with the
    // three persons' IDs.
    const auto expectPersonsOnly = [&](const std::string& after) {
        for (const TListGrid* grid : {&persons.Grid(), &connections.LPersons(), &connections.RPersons()}) {
            QStringList listed;
            for (int row = grid->FixedRows(); row < grid->RowCount(); ++row)
                listed << grid->ObjectID(1, row);
            listed.sort();
            EXPECT_EQ(listed, sortedIDs) << grid->objectName().toStdString() << " after " << after;
        }
    };
    expectPersonsOnly("opening");

    // Every look command runs once, each with an attribute it accepts.
    for (const auto& [command, attribute] : {std::pair{"tbLabel", "kind"}, std::pair{"tbColor", "age"},
                                             std::pair{"tbShape", "kind"}, std::pair{"tbSize", "age"},
                                             std::pair{"tbEdgeColor", "Strength"}, std::pair{"tbGrouping", "kind"}}) {
        Choose(attribute);
        Action(command)->trigger();
        QCoreApplication::processEvents();
        expectPersonsOnly(command);
        // Show All and RefillPersonLists are the other paths that rebuild the lists.
        ShowAllPersons(persons.Grid(), window.G());
        ShowAllPersons(connections.RPersons(), window.G());
        connections.RefillPersonLists();
        expectPersonsOnly(std::string("Show All after ") + command);
    }

    // The groups have no age ("na"), as Cid has none: the filter finds Cid alone.
    runner.Then([](QDialog& dialog) {
        dialog.findChild<QComboBox*>("cbAttribute")->setCurrentText("age");
        // The filter dialog is set to age, every value unchecked and only the "na" row checked.
        TListGrid& values = *dialog.findChild<TListGrid*>("asgAttrVal");
        SetAllChecks(values, false, 0);
        SetCheck(values, true, FindRowByText(values, "na", 1), 0);
        dialog.accept();
    });
    // Filtering at that point shows the dialog; one row must be left, Cid's.
    ASSERT_TRUE(FilterPersonList(persons.Grid(), window.G(), QPoint(10, 10)));
    ASSERT_EQ(persons.Grid().RowCount(), persons.Grid().FixedRows() + 1);
    EXPECT_EQ(persons.Grid().ObjectID(1, persons.Grid().FixedRows()), personIDs[2]);

    // A group selected alone on the graph checks no person and leaves the checks as they were.
    ShowAllPersons(persons.Grid(), window.G());
    SetCheck(persons.Grid(), true, FindRowByID(persons.Grid(), personIDs[1], 1), 0);
    model().SelectAll(false);
    // Index 3 lies past the three persons, so it is a group; selecting it alone must leave Bob's
    // check untouched.
    model().GetNode(3)->SetSelected(true);
    persons.ShowGraphSelection();
    QList<TEgoNetObject*> checked;
    GetCheckedObjects(persons.Grid(), 0, checked);
    ASSERT_EQ(checked.size(), 1);
    EXPECT_EQ(checked.first()->ID, personIDs[1]);
}

TEST_F(LooksTest, ShowLegendIsKeptInTheProgramSettings)
{
    // The legend starts hidden; triggering the checkable action shows it and writes
    // Graph/ShowLegend to the program settings.
    QAction* show = Action("ShowLegend1");
    ASSERT_TRUE(show->isCheckable());
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(view().Legend().Shown);
    show->trigger();
    EXPECT_TRUE(view().Legend().Shown);
    EXPECT_TRUE(TIniFile(ProgramIniPath()).ReadBool("Graph", "ShowLegend", false));
    // A second main window reads the setting on construction, so its action is checked and its
    // legend shown.
    TfrmMain second;
    EXPECT_TRUE(second.findChild<QAction*>("ShowLegend1")->isChecked());
    EXPECT_TRUE(second.G().Graph().Legend().Shown);
}

} // namespace
