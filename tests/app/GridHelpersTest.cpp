/*
 * Tests the grid helpers on a two-column TListGrid, with check marks or radio buttons in column 0
 * and texts or objects in column 1. It covers filling, checking, sorting, finding rows by text or
 * ID, INI sections and the temporary edit row, and ends with where settings files are placed. The
 * fixture gives each test a fresh grid. With a header row, the first entry sits at row 1. Argument
 * order differs between calls: Cell, CellRect and SetChecked take the column first, while
 * SetCheck, IsChecked and ToggleCheck take the row before the column.
 */
#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "model/TEgoNetModel.h"
#include "settings/TIniFile.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GridHelpersTest : public ::testing::Test
{
protected:
    // Both columns are needed: the helpers below put check cells in column 0 and texts in column
    // 1.
    GridHelpersTest() { grid.setColumnCount(2); }

    TListGrid grid;
};

TEST_F(GridHelpersTest, FillCheckAndReadRows)
{
    // The third argument asks for a header row, so three texts make four rows and "Tennis" lands
    // in column 1, row 1.
    FillWithTexts(grid, {"Tennis", "Chess", "Golf"}, true, false);
    ASSERT_EQ(grid.RowCount(), 4) << "the header row and three entries";
    EXPECT_EQ(grid.Cell(1, 1), "Tennis");
    EXPECT_EQ(JoinCheckedTexts(grid, 0, 1), "");
    SetCheck(grid, true, 1, 0);
    // Tennis is checked directly and Golf, at row 3, by toggling its clear box, so the join
    // follows row order: "Tennis,Golf".
    ToggleCheck(grid, 3, 0);
    EXPECT_EQ(CountChecked(grid, 0), 2);
    EXPECT_EQ(JoinCheckedTexts(grid, 0, 1), "Tennis,Golf");
    SetAllChecks(grid, false, 0);
    EXPECT_FALSE(IsChecked(grid, 1, 0));

    // Sorting keeps each row's check mark with its text.
    SetCheck(grid, true, 1, 0);
    // Sorted by name the order becomes Chess, Golf, Tennis, so Tennis moves from row 1 to row 3
    // and its check goes with it.
    grid.SortByColumn(1);
    EXPECT_EQ(grid.Cell(1, 1), "Chess");
    EXPECT_TRUE(IsChecked(grid, 3, 0));
    // The lookup ignores case, and a text that is not listed gives -1.
    EXPECT_EQ(FindRowByText(grid, "TENNIS", 1), 3);
    EXPECT_EQ(FindRowByText(grid, "Squash", 1), -1);

    // Without a header the refill starts at row 0, and the earlier rows are replaced.
    FillWithTexts(grid, {"a", "b"}, false, false);
    EXPECT_EQ(grid.RowCount(), 2) << "no header row";
    EXPECT_EQ(grid.Cell(1, 0), "a");
}

// The cells behave as a table widget's items: a change that changes nothing tells nobody, rows
// without a cell in the sorted column go last in their order, and a place held by the view (a
// cell being edited) moves with its row.
TEST_F(GridHelpersTest, CellsSignalRealChangesOnlyAndSortingMovesWholeRows)
{
    FillWithTexts(grid, {"Tennis", "Chess", "Golf"}, true, false);
    // Two more rows have nothing in column 1: row 4 has only a column-0 text, and row 5 is empty.
    grid.SetRowCount(6);
    grid.SetCell(0, 4, "unnamed");
    QList<QPair<int, int>> changed;
    QObject::connect(&grid, &TListGrid::CellChanged, [&](int row, int col) { changed.append({row, col}); });
    grid.SetCell(1, 1, "Tennis");
    // The same text again and a clear box cleared again both count as no change.
    grid.SetChecked(0, 1, false);
    EXPECT_TRUE(changed.isEmpty());
    grid.SetChecked(0, 1, true);
    // Grid row 1 is reported as row 0, because the header row is fixed and not one of Qt's rows.
    EXPECT_EQ(changed, (QList<QPair<int, int>>{{0, 0}}));

    // The persistent index follows Golf from grid row 3 to row 2. Its Qt row 1 plus the one fixed
    // row gives the 2 checked below.
    const QPersistentModelIndex golf(grid.CellIndex(1, 3));
    grid.SortByColumn(1);
    QStringList order;
    for (int row = 1; row < grid.RowCount(); ++row)
        order << grid.Cell(1, row) + "/" + grid.Cell(0, row);
    // Each entry reads column 1, then "/", then column 0. The two rows without a name keep their
    // order, row 4 before row 5, behind the named ones.
    EXPECT_EQ(order, QStringList({"Chess/", "Golf/", "Tennis/", "/unnamed", "/"}));
    EXPECT_TRUE(grid.IsChecked(0, 3));
    EXPECT_EQ(golf.row() + grid.FixedRows(), 2);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "") << "no column numbers as captions";
}

TEST_F(GridHelpersTest, RowsHoldIdsAndFindObjectsThroughTheModel)
{
    TEgoNetModel model;
    TOrganizedNode* ann = model.NewNode({}, "Ann");
    TOrganizedNode* bob = model.NewNode({}, "Bob");
    TEgoNetEdge* link = model.NewLink(ann, bob, "friend", "is friend of");
    // With a header, Ann, Bob and the link fill rows 1 to 3, so Bob's ID is found at row 2.
    FillWithObjects(grid, {ann, bob, link}, &model, true);
    EXPECT_EQ(FindRowByID(grid, bob->ID, 1), 2);

    // A person that is not listed is skipped without harm.
    TOrganizedNode* cid = model.NewNode({}, "Cid");
    // Cid has no row, so only Bob and the link get checks.
    CheckObjects(grid, 0, {bob, cid, link});
    QList<TEgoNetObject*> checked;
    GetCheckedObjects(grid, 0, checked);
    EXPECT_EQ(checked, QList<TEgoNetObject*>({bob, link}));

    // A person deleted elsewhere is no longer found through its row.
    model.DeleteNode(bob);
    GetCheckedObjects(grid, 0, checked);
    EXPECT_TRUE(checked.isEmpty()) << "the link went with its end";
    // Ann's row still resolves to Ann, so only the deleted objects drop out.
    EXPECT_EQ(grid.Object(1, 1), ann);
}

TEST_F(GridHelpersTest, IniSectionsRoundTripAndAnEmptiedListStaysEmpty)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Circlewright.ini");
    // A file that does not exist yet gives false.
    EXPECT_FALSE(FillFromIniSection(grid, ini, "FavoriteFood", true)) << "no file yet";
    FillWithTexts(grid, {"Pasta", "", "Sushi"}, true, false);
    // The empty middle entry is not written, so the section holds two keys. Read back under the
    // header, they make three rows.
    ASSERT_TRUE(SaveToIniSection(grid, ini, "FavoriteFood", 1, true));
    EXPECT_EQ(TIniFile(ini).ReadSection("FavoriteFood"), QStringList({"Pasta", "Sushi"}));
    ASSERT_TRUE(FillFromIniSection(grid, ini, "FavoriteFood", true));
    EXPECT_EQ(grid.RowCount(), 3);

    // The grid is reset to its header alone. Saving it must still succeed and leave the section
    // empty, not keep the old keys.
    PrepareGrid(grid, true);
    ASSERT_TRUE(SaveToIniSection(grid, ini, "FavoriteFood", 1, true));
    EXPECT_TRUE(TIniFile(ini).ReadSection("FavoriteFood").isEmpty());
}

TEST_F(GridHelpersTest, AnAddedRowLeftEmptyIsRemovedAgain)
{
    FillWithTexts(grid, {"Tennis"}, true, false);
    EXPECT_FALSE(FinishEditRow(grid, 1)) << "nothing pending";
    // A third row is added for editing; finishing with column 1 empty removes it and returns
    // false.
    AppendEditRow(grid, 0, 1);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_FALSE(FinishEditRow(grid, 1));
    EXPECT_EQ(grid.RowCount(), 2);

    AppendEditRow(grid, 0, 1);
    grid.SetCell(1, 2, "Golf");
    // Once the new row has a name, it stays and finishing returns true.
    EXPECT_TRUE(FinishEditRow(grid, 1));
    EXPECT_EQ(grid.Cell(1, 2), "Golf");
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(GridHelpersTest, RadioCellsOfAGridFormOneGroup)
{
    // The grid is sized and shown so that CellRect yields real positions for the clicks.
    grid.resize(200, 200);
    grid.show();
    // The fourth argument makes the check cells radio buttons.
    FillWithTexts(grid, {"age", "income"}, true, true);
    const auto clickRadio = [&](int row) {
        const QRect cell = grid.CellRect(0, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickRadio(1);
    EXPECT_TRUE(IsChecked(grid, 1, 0));
    // Choosing row 2 clears row 1, so all radio cells of one grid form a single group.
    clickRadio(2);
    EXPECT_TRUE(IsChecked(grid, 2, 0));
    EXPECT_FALSE(IsChecked(grid, 1, 0));
}

} // namespace

#include "app/SettingsFiles.h"

namespace {

TEST(SettingsFilesTest, AProgramDirectoryThatCannotBeWrittenSendsTheFilesToTheUser)
{
    QTemporaryDir program;
    QTemporaryDir user;
    // A folder that can be written keeps the settings file itself.
    EXPECT_EQ(SettingsFilePathIn(program.path(), user.path(), "Circlewright.ini"),
              program.filePath("Circlewright.ini"));
    // A program folder that does not exist sends the file to the given user path, here a subfolder
    // "cw".
    const QString elsewhere = SettingsFilePathIn(program.filePath("gone"), user.filePath("cw"), "Circlewright.ini");
    EXPECT_EQ(elsewhere, user.filePath("cw/Circlewright.ini"));
    // Without a template the user's list starts empty, and it can be written.
    TIniFile ini(elsewhere);
    ini.WriteString("Schools", "Oxford", "");
    EXPECT_TRUE(ini.UpdateFile());
    // An installed package's folder stays untouched, even for the administrator who may write there.
    EXPECT_EQ(SettingsFilePathIn("/usr/lib", user.path(), "Circlewright.ini"), user.filePath("Circlewright.ini"));
}

} // namespace
