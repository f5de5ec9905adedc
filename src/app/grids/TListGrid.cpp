/*
 * Implements the list grid as a QTableView over a TListGridModel. Before every cell access it
 * turns the pages' row numbers, which include the header row, into the model's rows through
 * FixedRows and ItemRow. Check and radio cells are drawn and clicked through a radio-aware
 * delegate. Clicks, the space bar and that delegate all end in setData on the model, followed by
 * ClickedCheck, which keeps the radio cells of a column to one choice. Model changes are raised
 * again as CellChanged and clicks as CellClicked, both in Qt's rows. Cells carry only object IDs,
 * looked up in the attached TEgoNetModel on every read.
 */
#include "app/grids/TListGrid.h"

#include "app/grids/TListGridModel.h"
#include "model/TEgoNetModel.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <optional>

namespace {

// Default and minimum height of every row, set on the vertical header so that rows never shrink
// below it.
constexpr int kRowHeight = 16;
constexpr int kRadioRole = TListGridModel::RadioRole;

// Draws radio cells as radio buttons; everything else as usual.
class TRadioDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Cells whose RadioRole is false, including places where no cell was made (their data is
        // an invalid variant), are painted by the standard delegate, check boxes included.
        if (!index.data(kRadioRole).toBool()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The radio fills the whole cell rect and is on when the cell's check state is
        // Qt::Checked; the option carries no text, so the one-space text MakeCheckCell gives radio
        // cells is not drawn here.
        QStyleOptionButton radio;
        radio.rect = option.rect;
        radio.state = QStyle::State_Enabled
                      | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        const QWidget* widget = option.widget;
        // Falls back to the application style when the option names no widget.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_RadioButton, &radio, painter, widget);
    }

    // A click anywhere on a radio cell chooses it; it is never unchosen by a click.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (!index.data(kRadioRole).toBool())
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // Only the left button's release inside the cell counts; returning false for presses and
        // other events leaves them to the view.
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        // This only sets Checked on this cell; the other radios of the column are cleared by
        // ClickedCheck, reached through the view's clicked signal.
        return model->setData(index, Qt::Checked, Qt::CheckStateRole);
    }
};

} // namespace

// The grid makes its model as a child of itself and sets it at once, so every accessor below may
// rely on FCells.
TListGrid::TListGrid(QWidget* parent)
    : QTableView(parent), FCells(new TListGridModel(this))
{
    setModel(FCells);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No edit trigger opens a cell; editing starts only when edit() is called, as EditCell does.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are ordered only on demand through SortByColumn; a click on a column header sorts
    // nothing.
    setSortingEnabled(false);
    // Tab leaves the list, as it leaves every other control; the arrow keys move between the rows.
    setTabKeyNavigation(false);
    setItemDelegate(new TRadioDelegate(this));
    // ClickedCheck runs before CellClicked is raised, so listeners already see the radio group
    // settled.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        ClickedCheck(index);
        Q_EMIT CellClicked(index.row(), index.column());
    });
    // Each cell of a changed range is raised on its own, in Qt's rows; sorting emits layoutChanged
    // rather than dataChanged, so it raises no CellChanged.
    connect(FCells, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        for (int row = from.row(); row <= to.row(); ++row)
            for (int col = from.column(); col <= to.column(); ++col)
                Q_EMIT CellChanged(row, col);
    });
}

// Every delegate's editor closes through here, also those of a page's own delegates.
void TListGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // OnEditDone runs after the base class has closed the editor, for every end hint, cancelled
    // edits included.
    QTableView::closeEditor(editor, hint);
    if (OnEditDone)
        OnEditDone();
}

void TListGrid::keyPressEvent(QKeyEvent* event)
{
    // The space bar ticks or unticks the current row, as a click on its check box does.
    const QModelIndex current = currentIndex();
    // Only an unmodified Space outside editing counts: the first checkable cell of the current
    // row, left to right, is toggled and the key is consumed. A row without a checkable cell falls
    // through to the normal key handling.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && current.isValid() && !IsEditing())
        for (int col = 0; col < FCells->columnCount(); ++col) {
            const TListGridModel::TCell* cell = FCells->Cell(current.row(), col);
            if (!cell || !(cell->Flags & Qt::ItemIsUserCheckable))
                continue;
            const QModelIndex check = FCells->index(current.row(), col);
            // A radio button is chosen, never unchosen.
            FCells->setData(check, cell->Radio || cell->Check != Qt::Checked ? Qt::Checked : Qt::Unchecked,
                            Qt::CheckStateRole);
            // Same order as a click: the radio group is settled first, then CellClicked is raised
            // for the check cell.
            ClickedCheck(check);
            Q_EMIT CellClicked(check.row(), check.column());
            return;
        }
    QTableView::keyPressEvent(event);
}

void TListGrid::SetHasHeader(bool value)
{
    FHasHeader = value;
    // Hiding the header goes with dropping row 0 from the page numbering, so without a header page
    // row 0 is the first data row.
    horizontalHeader()->setVisible(value);
}

int TListGrid::rowCount() const
{
    return FCells->rowCount();
}

int TListGrid::columnCount() const
{
    return FCells->columnCount();
}

void TListGrid::setColumnCount(int columns)
{
    FCells->SetColumnCount(columns);
}

void TListGrid::SetRowCount(int rows)
{
    // Page rows include the header: with a header, SetRowCount(3) keeps two data rows, and
    // SetRowCount(1) or SetRowCount(0) keeps none.
    FCells->SetRowCount(std::max(rows - FixedRows(), 0));
}

void TListGrid::RemoveRow(int row)
{
    // The header row, negative rows and rows past the end are ignored.
    if (row >= FixedRows() && row < RowCount())
        FCells->RemoveRow(ItemRow(row));
}

QString TListGrid::Cell(int col, int row) const
{
    // Row 0 of a header grid reads the column caption; any other row reads the cell text, empty
    // for a cell never made or outside the grid.
    if (FHasHeader && row == 0)
        return FCells->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    const TListGridModel::TCell* cell = FCells->Cell(ItemRow(row), col);
    return cell ? cell->Text : QString();
}

void TListGrid::SetCell(int col, int row, const QString& text)
{
    // Writing row 0 of a header grid sets the caption; negative rows are ignored.
    if (FHasHeader && row == 0)
        FCells->SetCaption(col, text);
    else if (row >= FixedRows())
        FCells->setData(FCells->index(ItemRow(row), col), text, Qt::DisplayRole);
}

QVariant TListGrid::CellData(int col, int row, int role) const
{
    // The header row carries no role data and gives an invalid QVariant.
    return row >= FixedRows() ? FCells->data(FCells->index(ItemRow(row), col), role) : QVariant();
}

void TListGrid::SetCellData(int col, int row, int role, const QVariant& value)
{
    if (row >= FixedRows())
        FCells->setData(FCells->index(ItemRow(row), col), value, role);
}

void TListGrid::SetCellFlags(int col, int row, Qt::ItemFlags flags)
{
    // MakeCell creates the cell when needed, so setting flags on an empty place makes a cell
    // there; Changed makes the views query the flags again.
    if (TListGridModel::TCell* cell = row >= FixedRows() ? FCells->MakeCell(ItemRow(row), col) : nullptr) {
        cell->Flags = flags;
        FCells->Changed(ItemRow(row), col);
    }
}

void TListGrid::MakeCheckCell(int col, int row, bool radio)
{
    TListGridModel::TCell* cell = row >= FixedRows() ? FCells->MakeCell(ItemRow(row), col) : nullptr;
    if (!cell)
        return;
    // Check cells lose the ItemIsEditable flag that a new cell gets, so their text cannot be
    // edited in place.
    cell->Flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    cell->Check = Qt::Unchecked;
    cell->Radio = radio;
    cell->Text = radio ? QStringLiteral(" ") : QString();
    FCells->Changed(ItemRow(row), col);
}

bool TListGrid::IsChecked(int col, int row) const
{
    const TListGridModel::TCell* cell = row >= FixedRows() ? FCells->Cell(ItemRow(row), col) : nullptr;
    // False for the header row, for places without a cell and for cells without a check box (Check
    // -1).
    return cell && cell->Check == Qt::Checked;
}

void TListGrid::SetChecked(int col, int row, bool checked)
{
    const TListGridModel::TCell* cell = row >= FixedRows() ? FCells->Cell(ItemRow(row), col) : nullptr;
    // Only user-checkable cells accept a check. This path does not run ClickedCheck, so checking a
    // radio cell here leaves the other radios of its column as they are.
    if (cell && (cell->Flags & Qt::ItemIsUserCheckable))
        FCells->setData(FCells->index(ItemRow(row), col), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void TListGrid::ClickedCheck(const QModelIndex& index)
{
    // Choosing one radio button of the grid deselects the others.
    const TListGridModel::TCell* chosen = FCells->Cell(index.row(), index.column());
    // Only a radio that is now checked clears the others; a plain check box, or a radio being
    // unchecked, changes nothing else.
    if (!chosen || !chosen->Radio || chosen->Check != Qt::Checked)
        return;
    // Every other row of the same column whose cell was made is set Unchecked; rows whose cell was
    // never made are skipped.
    for (int r = 0; r < FCells->rowCount(); ++r)
        if (r != index.row() && FCells->Cell(r, index.column()))
            FCells->setData(FCells->index(r, index.column()), Qt::Unchecked, Qt::CheckStateRole);
}

void TListGrid::SetObject(int col, int row, const TEgoNetObject* object)
{
    TListGridModel::TCell* cell = row >= FixedRows() ? FCells->MakeCell(ItemRow(row), col) : nullptr;
    if (!cell)
        return;
    // Only the ID and its kind are kept: an edge is marked as a link, and any other object is
    // later looked up as a node. No dataChanged is raised here.
    cell->ID = object ? object->ID : QString();
    cell->IsLink = dynamic_cast<const TEgoNetEdge*>(object) != nullptr;
}

QString TListGrid::ObjectID(int col, int row) const
{
    const TListGridModel::TCell* cell = row >= FixedRows() ? FCells->Cell(ItemRow(row), col) : nullptr;
    return cell ? cell->ID : QString();
}

TEgoNetObject* TListGrid::Object(int col, int row) const
{
    const TListGridModel::TCell* cell = row >= FixedRows() ? FCells->Cell(ItemRow(row), col) : nullptr;
    // Nothing without a made cell, a non-empty ID or an attached model.
    if (!cell || cell->ID.isEmpty() || !FObjects)
        return nullptr;
    if (cell->IsLink)
        return FObjects->FindLinkByID(cell->ID);
    return FObjects->FindNodeByID(cell->ID);
}

QList<TEgoNetObject*> TListGrid::Objects(int col, const QList<int>& rows) const
{
    QList<TEgoNetObject*> objects;
    if (!FObjects)
        return objects;
    // IDs compare without regard to case; the first object with an ID wins, as in the lookups.
    // Each kind is indexed once it is asked for: a list of persons needs no index of the links.
    const auto index = [](const auto& objects) {
        QHash<QString, TEgoNetObject*> byID;
        byID.reserve(objects.size());
        for (TEgoNetObject* object : objects)
            if (const QString key = object->ID.toCaseFolded(); !byID.contains(key))
                byID.insert(key, object);
        return byID;
    };
    std::optional<QHash<QString, TEgoNetObject*>> nodes;
    std::optional<QHash<QString, TEgoNetObject*>> links;
    objects.reserve(rows.size());
    for (int row : rows) {
        const TListGridModel::TCell* cell = row >= FixedRows() ? FCells->Cell(ItemRow(row), col) : nullptr;
        // Rows outside the data, without a cell or with an empty ID give nullptr in their place,
        // so the result always has rows.size() entries.
        if (!cell || cell->ID.isEmpty()) {
            objects.append(nullptr);
            continue;
        }
        auto& kind = cell->IsLink ? links : nodes;
        if (!kind)
            kind = cell->IsLink ? index(FObjects->Links()) : index(FObjects->Nodes());
        // value() yields nullptr for an ID that is no longer in the indexed list.
        objects.append(kind->value(cell->ID.toCaseFolded()));
    }
    return objects;
}

QList<TEgoNetObject*> TListGrid::RowObjects(int col) const
{
    QList<int> rows;
    // From the first data row to the last, so entry i of the result belongs to page row
    // FixedRows() + i.
    for (int row = FixedRows(); row < RowCount(); ++row)
        rows.append(row);
    return Objects(col, rows);
}

void TListGrid::SortByColumn(int col)
{
    // Only the model's rows move; the header is not one of them and stays on top.
    FCells->sort(col, Qt::AscendingOrder);
}

QModelIndex TListGrid::CellIndex(int col, int row) const
{
    // Turns the page row into a model row; the header row of a header grid becomes row -1, which
    // gives an invalid index.
    return FCells->index(ItemRow(row), col);
}

QRect TListGrid::CellRect(int col, int row) const
{
    return visualRect(CellIndex(col, row));
}

void TListGrid::SetCurrentCell(int col, int row)
{
    setCurrentIndex(CellIndex(col, row));
}

void TListGrid::EditCell(int col, int row)
{
    edit(CellIndex(col, row));
}
