/*
 * Tests the favourites list, the attribute filter and the value picker by driving them with
 * TScriptedDialogRunner. Each step passed to Then receives the shown dialog and clicks, types or
 * presses buttons in it. The call that opened the dialog then returns, and the tests expect 1
 * after OK and 2 after a cancel or when there is nothing to pick. The favourites tests keep their
 * list in an INI section in a temporary folder, seeded by the fixture, so what a call writes can
 * be read back.
 */
#include "app/dialogs/TfrmAttributeBasedPerson.h"
#include "app/dialogs/TfrmSelectAttrValue.h"
#include "app/dialogs/TfrmSelectChecked.h"
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "common/ScriptedDialogRunner.h"
#include "common/ScriptedDialogs.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphEx.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

template <typename Widget>
Widget* Find(QDialog& dialog, const char* name)
{
    Widget* widget = dialog.findChild<Widget*>(name);
    // A missing widget records a failure, but null is still returned to the caller.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void Press(QDialog& dialog, const char* button)
{
    QTest::mouseClick(Find<QAbstractButton>(dialog, button), Qt::LeftButton);
}

// The arguments are row then column, while CellRect takes the column first.
void ClickCell(TListGrid& grid, int row, int col)
{
    const QRect cell = grid.CellRect(col, row);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

class FavouritesTest : public ::testing::Test
{
protected:
    FavouritesTest()
    {
        TIniFile file(ini);
        for (const char* sport : {"Tennis", "Golf", "Chess"})
            file.WriteString("FavoriteSports", sport, "");
        file.UpdateFile();
    }
    QStringList Saved() { return TIniFile(ini).ReadSection("FavoriteSports"); }

    QTemporaryDir dir;
    // dir is declared before ini, so the folder exists when its path is taken here.
    const QString ini = dir.filePath("Circlewright.ini");
    TScriptedDialogRunner runner;
    QString text;
};

TEST_F(FavouritesTest, CheckedNamesComeBackJoinedInListOrder)
{
    runner.Then([](QDialog& dialog) {
        TListGrid& grid = *Find<TListGrid>(dialog, "asgList");
        EXPECT_EQ(grid.Cell(1, 1), "Chess") << "sorted by name";
        // Sorted, the rows are Chess, Golf and Tennis. Tennis is clicked before Golf, yet the
        // result below follows list order.
        ClickCell(grid, 3, 1);
        ClickCell(grid, 2, 1);
        Press(dialog, "btnOK");
    });
    EXPECT_EQ(PickFromList("Sports", "Check your favourites", text, "FavoriteSports", ini), 1);
    EXPECT_EQ(text, "Golf,Tennis");
    // The keys are unchanged and still in the order the fixture wrote them.
    EXPECT_EQ(Saved(), QStringList({"Tennis", "Golf", "Chess"})) << "nothing changed, nothing written";
}

TEST_F(FavouritesTest, ANewEntryIsKeptEvenWhenTheListIsCancelled)
{
    runner.Then([](QDialog& dialog) {
        // tbNew adds a row and opens its cell editor, the only line edit in the dialog.
        Press(dialog, "tbNew");
        // The cell editor of the new row.
        QLineEdit* editor = dialog.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "Squash");
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over from the event loop.
        QCoreApplication::processEvents();
        Press(dialog, "btnCancel");
    });
    // Cancel returns 2 with no text, but the new entry has already been saved to the section.
    EXPECT_EQ(PickFromList("Sports", "", text, "FavoriteSports", ini), 2);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(Saved().contains("Squash"));
}

TEST_F(FavouritesTest, DeletingAsksAndDeletingEverythingEmptiesTheSection)
{
    TScriptedDialogs questions;
    // The answers count the question's buttons from 1, so the first question gets "No, don't do
    // that" and the second "Yes".
    questions.Answer(2);
    questions.Answer(1);
    runner.Then([](QDialog& dialog) {
        Press(dialog, "tbAll");
        Press(dialog, "tbDelete");
        // The refused delete leaves the header and all three sports: four rows.
        EXPECT_EQ(Find<TListGrid>(dialog, "asgList")->RowCount(), 4) << "\"No, don't do that\"";
        Press(dialog, "tbDelete");
        Press(dialog, "btnOK");
    });
    PickFromList("Sports", "", text, "FavoriteSports", ini);
    ASSERT_EQ(questions.Messages().size(), 2);
    EXPECT_EQ(questions.Messages()[0].Text, "Delete 3 selected items from the list?");
    EXPECT_EQ(questions.Messages()[0].Captions, QStringList({"Yes", "No, don't do that"}));
    EXPECT_TRUE(Saved().isEmpty());
}

TEST(AttributeFilterTest, ChecksEveryValueAndMatchesMissingValuesButNotMissingAttributes)
{
    TEgoNetGraphEx host;
    TEgoNetModel& model = host.Graph().Model();
    for (const char* age : {"10", "9", "na", "2", "", "n/a"})
        model.NewNode({}, QString("age ") + age)->Attributes.AddAttribute("age", age);
    model.NewNode({}, "ageless")->Attributes.AddAttribute("town", "Rome");

    TScriptedDialogRunner runner;
    TScriptedDialogs messages;
    QList<TOrganizedNode*> persons;
    // With a null list to fill, the call returns 2; no step is scripted for it.
    EXPECT_EQ(PickPersonsByAttribute(&host, nullptr, -1, -1), 2);
    runner.Then([](QDialog& dialog) {
        Find<QComboBox>(dialog, "cbAttribute")->setCurrentText("age");
        TListGrid& grid = *Find<TListGrid>(dialog, "asgAttrVal");
        QStringList values;
        GetCheckedTexts(grid, values, 0, 1);
        // All values start checked. Numbers sort by value, 2 before 9 before 10, and "na" comes
        // last; the empty and "n/a" values have no rows of their own.
        EXPECT_EQ(values, QStringList({"2", "9", "10", "na"}));
        Press(dialog, "tbNone");
        Press(dialog, "btnOK");
        // OK with nothing checked shows the message below and keeps the dialog open.
        EXPECT_TRUE(dialog.isVisible()) << "nothing checked";
        // FindRowByText ignores case, so "NA" finds the "na" row.
        SetCheck(grid, true, FindRowByText(grid, "NA", 1), 0);
        Press(dialog, "btnOK");
    });
    EXPECT_EQ(PickPersonsByAttribute(&host, &persons, 500, 40), 1);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Text, "Select (check) at least one value from then list.");
    QStringList captions;
    for (TOrganizedNode* person : persons)
        captions << person->Caption();
    // "na" matches the persons whose age is "na", empty or "n/a", while "ageless", who has no age
    // attribute, is left out.
    EXPECT_EQ(captions, QStringList({"age na", "age", "age n/a"}));

    // The attribute chosen last is chosen again.
    runner.Then([](QDialog& dialog) {
        EXPECT_EQ(Find<QComboBox>(dialog, "cbAttribute")->currentText(), "age");
        // The arguments 500 and 40 put the dialog's bottom edge at y 500 and its left edge at x
        // 40.
        EXPECT_EQ(dialog.pos(), QPoint(40, 500 - dialog.height()));
    });
    // This step presses nothing, and the call returns 2.
    EXPECT_EQ(PickPersonsByAttribute(&host, &persons, 500, 40), 2);
}

TEST(ValuePickerTest, ArrowKeysChooseAndTheListStaysOnTheScreen)
{
    TEgoNetModel model;
    for (const char* town : {"Rome", "Oslo", "Lima"})
        model.NewNode({}, "")->Attributes.AddAttribute("town", town);
    TScriptedDialogRunner runner;
    // The value matches "Oslo" despite its case, so Oslo starts as the current item.
    QString value = "oslo";
    runner.Then([](QDialog& dialog) {
        EXPECT_EQ(dialog.pos().x(), 0) << "near the left edge";
        QListWidget& list = *Find<QListWidget>(dialog, "lbValues");
        EXPECT_EQ(list.currentItem()->text(), "Oslo");
        // The values are sorted Lima, Oslo, Rome, so one Down from Oslo chooses Rome.
        QTest::keyClick(&list, Qt::Key_Down);
    });
    EXPECT_EQ(PickAttributeValue(&model, true, 100, 10, value, "town"), 1);
    EXPECT_EQ(value, "Rome");

    runner.Then([](QDialog& dialog) {
        QListWidget& list = *Find<QListWidget>(dialog, "lbValues");
        // No person has "strength", so the only entry offered is "na".
        EXPECT_EQ(list.count(), 1);
        EXPECT_EQ(list.item(0)->text(), "na");
        QTest::keyClick(&list, Qt::Key_Escape);
    });
    EXPECT_EQ(PickAttributeValue(&model, false, -1, -1, value, "strength"), 2);
    // After Escape the call returns 2 and the value keeps its earlier choice.
    EXPECT_EQ(value, "Rome");
    // A blank attribute name returns 2 without a step.
    EXPECT_EQ(PickAttributeValue(&model, true, -1, -1, value, "  "), 2);
}

} // namespace
