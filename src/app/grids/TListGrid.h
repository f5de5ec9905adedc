#pragma once

#include <QTableView>

#include <functional>

class TEgoNetModel;
class TEgoNetObject;
class TListGridModel;

// The grid behind every list of the pages: an optional header row, check-box (or radio) cells,
// text cells that may carry a person or a link, in-place editing and sorting by a column. Its
// cells live in a TListGridModel, so that filling a list of many thousand persons takes
// milliseconds.
//
// Rows are numbered as the pages count them: with a header, row 0 is the header (the column
// captions) and the data rows are 1 to RowCount() - 1; without one the data rows start at 0.
// Qt's rows (rowCount(), the signals, the model's indexes) leave the header out.
// A row holds its object's ID, never the object: Object() looks it up in the attached model,
// so a person deleted elsewhere is simply not found.
class TListGrid : public QTableView
{
    Q_OBJECT

public:
    explicit TListGrid(QWidget* parent = nullptr);

    bool HasHeader() const { return FHasHeader; }
    void SetHasHeader(bool value);
    int FixedRows() const { return FHasHeader ? 1 : 0; }
    // Rows including the header row.
    int RowCount() const { return rowCount() + FixedRows(); }
    // Keeps the first rows; new rows are empty.
    void SetRowCount(int rows);
    void RemoveRow(int row);
    // Qt's rows and the columns, as the form files set them.
    int rowCount() const;
    int columnCount() const;
    void setColumnCount(int columns);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // What a page keeps in a cell beside its text and check, by role; setting flags makes the
    // cell, for example to take away editing.
    QVariant CellData(int col, int row, int role) const;
    void SetCellData(int col, int row, int role, const QVariant& value);
    void SetCellFlags(int col, int row, Qt::ItemFlags flags);

    // Check cells: a check box, or in radio mode a radio button; radio cells of one grid form
    // one group.
    void MakeCheckCell(int col, int row, bool radio);
    bool IsChecked(int col, int row) const;
    void SetChecked(int col, int row, bool checked);

    // The model the attached objects are looked up in.
    void AttachModel(const TEgoNetModel* model) { FObjects = model; }
    void SetObject(int col, int row, const TEgoNetObject* object);
    QString ObjectID(int col, int row) const;
    // The attached person or link, or none when it is no longer in the model.
    TEgoNetObject* Object(int col, int row) const;
    // The objects of the given rows in their order, none for a row whose object is no longer in
    // the model: one pass over the model however many rows.
    QList<TEgoNetObject*> Objects(int col, const QList<int>& rows) const;
    // The objects of every row below the header, as Objects gives them.
    QList<TEgoNetObject*> RowObjects(int col) const;

    // Ascending by the cells' text; rows keep their checks and objects.
    void SortByColumn(int col);

    // The cell's place among the model's indexes and on the screen; the current cell; editing.
    QModelIndex CellIndex(int col, int row) const;
    QRect CellRect(int col, int row) const;
    void SetCurrentCell(int col, int row);
    void EditCell(int col, int row);

    // Raised when the cell editor closes, whether the edit was kept or not.
    std::function<void()> OnEditDone;
    bool IsEditing() const { return state() == EditingState; }

    // The Qt row of a row as the pages count it.
    int ItemRow(int row) const { return row - FixedRows(); }

Q_SIGNALS:
    // A click into a cell, and any change of a cell's content (by the user or the program),
    // in Qt's rows.
    void CellClicked(int row, int column);
    void CellChanged(int row, int column);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ClickedCheck(const QModelIndex& index);

    TListGridModel* FCells;
    bool FHasHeader = true;
    const TEgoNetModel* FObjects = nullptr;
};

// Holds back the grid's painting while it lives, for bulk changes.
class THeldPainting
{
public:
    explicit THeldPainting(QWidget& widget) : FWidget(widget), FWasEnabled(widget.updatesEnabled())
    {
        FWidget.setUpdatesEnabled(false);
    }
    ~THeldPainting() { FWidget.setUpdatesEnabled(FWasEnabled); }
    THeldPainting(const THeldPainting&) = delete;
    THeldPainting& operator=(const THeldPainting&) = delete;

private:
    QWidget& FWidget;
    bool FWasEnabled;
};
