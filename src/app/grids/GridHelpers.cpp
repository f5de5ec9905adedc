/*
 * Helpers for TListGrid rows that hold a check or radio cell in column 0 and a text or an object
 * in column 1. They fill such rows from objects, persons, texts or the keys of an ini section, and
 * save the texts back as keys. They read, set and count the checks of the data rows below
 * FixedRows, find rows by ID or text, and delete checked rows after asking the user. AppendEditRow
 * and FinishEditRow work as a pair around editing a new last row, sharing gPendingEditRow: the
 * first sets it, and the second clears it and removes the row if its text stayed empty.
 */
#include "app/grids/GridHelpers.h"

#include "app/grids/TListGrid.h"
#include "foundation/UserDialogs.h"
#include "looks/TLookMapping.h"
#include "settings/TIniFile.h"
#include "view/TEgoNetGraphEx.h"

#include <QFileInfo>
#include <QHash>

namespace {

// The row count when AppendEditRow added its row; -1 for none.
int gPendingEditRow = -1;

void AddTextRow(TListGrid& grid, const QString& text, bool radio)
{
    // The row is appended after the last one: the check or radio cell in column 0, the text in
    // column 1.
    const int row = grid.RowCount();
    grid.SetRowCount(row + 1);
    grid.MakeCheckCell(0, row, radio);
    grid.SetCell(1, row, text);
}

template <typename Each>
void ForEachDataRow(const TListGrid& grid, Each each)
{
    // The rows are visited top to bottom from the first data row, and the row count is read again
    // at each step.
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
        each(row);
}

} // namespace

void PrepareGrid(TListGrid& grid, bool keepHeader)
{
    grid.SetHasHeader(keepHeader);
    grid.setSortingEnabled(false);
    // Cutting the row count to FixedRows drops every data row. With sorting off, the rows stay in
    // the order they are filled.
    grid.SetRowCount(grid.FixedRows());
}

void FillWithObjects(TListGrid& grid, const QList<TEgoNetObject*>& objects, const TEgoNetModel* model,
                     bool keepHeader)
{
    THeldPainting held(grid);
    PrepareGrid(grid, keepHeader);
    grid.AttachModel(model);
    for (const TEgoNetObject* object : objects) {
        AddTextRow(grid, object->Caption(), false);
        // The object goes on column 1 of the new row, where ObjectID, Objects and the ID searches
        // read it.
        grid.SetObject(1, grid.RowCount() - 1, object);
    }
    ClearSelection(grid);
}

void FillWithPersons(TListGrid& grid, TEgoNetGraphEx& host, bool keepHeader)
{
    const TEgoNetModel& model = host.Graph().Model();
    FillWithObjects(grid, PersonsOf(model), &model, keepHeader);
}

void FillWithTexts(TListGrid& grid, const QStringList& texts, bool keepHeader, bool radio)
{
    THeldPainting held(grid);
    PrepareGrid(grid, keepHeader);
    for (const QString& text : texts)
        AddTextRow(grid, text, radio);
    ClearSelection(grid);
}

bool FillFromIniSection(TListGrid& grid, const QString& iniFile, const QString& section, bool keepHeader)
{
    // With no section or no file, the grid keeps its rows and false is returned.
    if (section.isEmpty() || !QFileInfo::exists(iniFile))
        return false;
    const QStringList keys = TIniFile(iniFile).ReadSection(section);
    FillWithTexts(grid, keys, keepHeader, false);
    return true;
}

bool SaveToIniSection(const TListGrid& grid, const QString& iniFile, const QString& section, int textCol,
                      bool hasHeader)
{
    if (section.isEmpty())
        return false;
    TIniFile ini(iniFile);
    ini.EraseSection(section);
    QStringList keys;
    // With hasHeader set, row 0 is skipped, and empty texts are not saved.
    for (int row = hasHeader ? 1 : 0; row < grid.RowCount(); ++row)
        if (!grid.Cell(textCol, row).isEmpty())
            keys << grid.Cell(textCol, row);
    // An emptied list is saved as an empty section, so that its old entries do not come back.
    ini.EnsureSection(section);
    // Each text becomes a key with an empty value, since FillFromIniSection reads back only the
    // keys.
    for (const QString& key : std::as_const(keys))
        ini.WriteString(section, key, QString());
    return ini.UpdateFile();
}

void ClearSelection(TListGrid& grid)
{
    grid.clearSelection();
    // Setting an invalid current index clears the current cell as well as the selection.
    grid.setCurrentIndex(QModelIndex());
}

void SetAllChecks(TListGrid& grid, bool checked, int checkCol)
{
    ForEachDataRow(grid, [&](int row) { grid.SetChecked(checkCol, row, checked); });
}

void SetCheck(TListGrid& grid, bool checked, int row, int checkCol)
{
    grid.SetChecked(checkCol, row, checked);
}

void ToggleCheck(TListGrid& grid, int row, int checkCol)
{
    grid.SetChecked(checkCol, row, !grid.IsChecked(checkCol, row));
}

bool IsChecked(const TListGrid& grid, int row, int checkCol)
{
    return grid.IsChecked(checkCol, row);
}

int CountChecked(const TListGrid& grid, int checkCol)
{
    int count = 0;
    // The bool adds as 0 or 1.
    ForEachDataRow(grid, [&](int row) { count += grid.IsChecked(checkCol, row); });
    return count;
}

void GetCheckedObjects(const TListGrid& grid, int checkCol, QList<TEgoNetObject*>& list)
{
    QList<int> rows;
    ForEachDataRow(grid, [&](int row) {
        if (grid.IsChecked(checkCol, row))
            rows.append(row);
    });
    list = grid.Objects(1, rows);
    // Null entries from Objects are dropped, so list can be shorter than the number of checked
    // rows.
    list.removeAll(nullptr);
}

void CheckObjects(TListGrid& grid, int checkCol, const QList<TEgoNetObject*>& objects)
{
    THeldPainting held(grid);
    SetAllChecks(grid, false, checkCol);
    // The rows by ID, found once instead of a search per object; the first row with an ID wins.
    QHash<QString, int> rowOf;
    // Walking upwards lets a higher row overwrite a lower one: with one ID in rows 5 and 3, row 5
    // is stored first and row 3 replaces it.
    for (int row = grid.RowCount() - 1; row >= grid.FixedRows(); --row)
        rowOf.insert(grid.ObjectID(1, row), row);
    for (const TEgoNetObject* object : objects) {
        const int row = rowOf.value(object->ID, -1);
        if (row < 0)
            continue;
        grid.SetChecked(checkCol, row, true);
        // Each checked row is scrolled into view, so the last object found ends up visible.
        grid.scrollTo(grid.CellIndex(1, row));
    }
}

void GetCheckedTexts(const TListGrid& grid, QStringList& list, int checkCol, int textCol)
{
    list.clear();
    // A text column outside the grid leaves the list empty.
    if (textCol < 0 || textCol >= grid.columnCount())
        return;
    ForEachDataRow(grid, [&](int row) {
        if (grid.IsChecked(checkCol, row) && !grid.Cell(textCol, row).isEmpty())
            list << grid.Cell(textCol, row);
    });
}

QString JoinCheckedTexts(const TListGrid& grid, int checkCol, int textCol)
{
    QStringList texts;
    GetCheckedTexts(grid, texts, checkCol, textCol);
    return texts.join(QLatin1Char(','));
}

int FindRowByID(const TListGrid& grid, const QString& id, int objCol)
{
    // The first match from the top wins; -1 when there is none.
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
        if (grid.ObjectID(objCol, row) == id)
            return row;
    return -1;
}

int FindRowByText(const TListGrid& grid, const QString& text, int textCol)
{
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
        if (grid.Cell(textCol, row).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

bool DeleteCheckedRows(TListGrid& grid, int checkCol, int textCol)
{
    const int checked = CountChecked(grid, checkCol);
    if (checked == 0)
        return false;
    QString question = QStringLiteral("Delete %1 selected items from the list?").arg(checked);
    if (checked == 1) {
        // The single checked row is searched from the bottom. The loop stops at the first data
        // row, which is then the checked one.
        int row = grid.RowCount() - 1;
        while (row > grid.FixedRows() && !grid.IsChecked(checkCol, row))
            --row;
        question = QStringLiteral("Delete \"%1\" from the list?").arg(grid.Cell(textCol, row));
    }
    const int answer = UserDialogs().Ask(question, TMessageKind::Confirmation,
                                         {QStringLiteral("Yes"), QStringLiteral("No, don't do that")});
    // Answer 2 or closing the dialog cancels; any other answer deletes.
    if (answer == 2 || answer == IUserDialogs::Closed)
        return false;
    // Rows are removed from the bottom up, so a removal never shifts a row still to be checked.
    for (int row = grid.RowCount() - 1; row >= grid.FixedRows(); --row)
        if (grid.IsChecked(checkCol, row))
            grid.RemoveRow(row);
    return true;
}

void AppendEditRow(TListGrid& grid, int checkCol, int textCol)
{
    const int row = grid.RowCount();
    grid.SetRowCount(row + 1);
    if (checkCol >= 0)
        grid.MakeCheckCell(checkCol, row, false);
    grid.SetCell(textCol, row, QString());
    // Item selection lets the new cell be edited alone; FinishEditRow sets row selection back.
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.SetCurrentCell(textCol, row);
    grid.setFocus();
    // Stored as the row count, so any value of 1 or more marks an edit as pending.
    gPendingEditRow = grid.RowCount();
    grid.EditCell(textCol, row);
}

bool FinishEditRow(TListGrid& grid, int textCol)
{
    // An edit that AppendEditRow did not start finishes with nothing done.
    if (gPendingEditRow < 1)
        return false;
    gPendingEditRow = -1;
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    const int last = grid.RowCount() - 1;
    // The last row is taken as the one appended. When its text is empty, it is removed, and false
    // tells the caller nothing was added.
    if (last < grid.FixedRows() || grid.Cell(textCol, last).isEmpty()) {
        grid.RemoveRow(last);
        return false;
    }
    return true;
}
