/*
 * Keeps the grid's cells in one flat, row-major vector of FRows × FColumns TCell values, reached
 * through At(row, column) at row * FColumns + column. A place counts as a cell only once MakeCell
 * sets its Made flag. Cell() hides unmade places, so data() returns nothing for them, while
 * flags() still lets them be edited. Every change to the shape goes through Qt's begin/end calls
 * for inserting, removing, resetting or re-laying rows. setData raises dataChanged only when a
 * value really changed.
 */
#include "app/grids/TListGridModel.h"

#include <algorithm>
#include <numeric>

namespace {

// What a new item of a table widget allows; an empty place allows the same, so that an edit can
// make a cell there.
constexpr Qt::ItemFlags kNewCell = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
// Flags reported for a place where no cell was made yet; a setData there makes the cell with
// kNewCell, which lacks ItemIsUserCheckable.
constexpr Qt::ItemFlags kEmptyPlace = kNewCell | Qt::ItemIsUserCheckable;

} // namespace

QVariant TListGridModel::data(const QModelIndex& index, int role) const
{
    const TCell* cell = Cell(index.row(), index.column());
    if (!cell)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell->Text;
    case Qt::CheckStateRole:
        // -1 means no check box; returning an invalid variant keeps the view from drawing one.
        return cell->Check < 0 ? QVariant() : QVariant(cell->Check);
    case RadioRole:
        return cell->Radio;
    default:
        // Other roles are found by a linear search of the cell's short list; the first pair with
        // that role wins.
        for (const auto& [kept, value] : cell->Roles)
            if (kept == role)
                return value;
        return {};
    }
}

bool TListGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A write outside the grid fails; a write to an unmade place makes the cell first, even when
    // the value then turns out unchanged.
    if (!index.isValid() || index.row() >= FRows || index.column() >= FColumns)
        return false;
    TCell& cell = *MakeCell(index.row(), index.column());
    bool changed = true;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // For example, setting "Ann" over "Ann" sets changed to false and raises no signal.
        changed = cell.Text != value.toString();
        cell.Text = value.toString();
        break;
    case Qt::CheckStateRole:
        changed = cell.Check != value.toInt();
        cell.Check = value.toInt();
        break;
    case RadioRole:
        changed = cell.Radio != value.toBool();
        cell.Radio = value.toBool();
        break;
    default: {
        const auto kept = std::find_if(cell.Roles.begin(), cell.Roles.end(), [role](const auto& r) { return r.first == role; });
        if (kept == cell.Roles.end()) {
            // An invalid value for a role not yet kept is not stored and counts as no change; a
            // role already kept stores whatever value it is given.
            changed = value.isValid();
            if (changed)
                cell.Roles.append({role, value});
        } else {
            changed = kept->second != value;
            kept->second = value;
        }
    }
    }
    if (changed)
        Changed(index.row(), index.column());
    // True for every place inside the grid, whether or not anything changed.
    return true;
}

Qt::ItemFlags TListGridModel::flags(const QModelIndex& index) const
{
    const TCell* cell = Cell(index.row(), index.column());
    return cell ? cell->Flags : kEmptyPlace;
}

QVariant TListGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Columns without a caption show none rather than their number.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return FCaptions.value(section);
}

void TListGridModel::sort(int column, Qt::SortOrder order)
{
    // There is nothing to order with fewer than two rows, or for a column outside the grid.
    if (column < 0 || column >= FColumns || FRows < 2)
        return;
    // Rows whose cell exists by its text, in a stable order; the others after them as they were.
    std::vector<int> made;
    std::vector<int> empty;
    for (int row = 0; row < FRows; ++row)
        (At(row, column).Made ? made : empty).push_back(row);
    std::stable_sort(made.begin(), made.end(), [&](int a, int b) {
        const QString& x = At(a, column).Text;
        const QString& y = At(b, column).Text;
        // QString's operator< compares code units, so case matters: "Zed" sorts before "apple".
        return order == Qt::AscendingOrder ? x < y : y < x;
    });
    made.insert(made.end(), empty.begin(), empty.end());
    const std::vector<int>& from = made;
    // layoutAboutToBeChanged is raised before any cell moves, so the views can record their
    // persistent indexes against the old order.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> to(static_cast<size_t>(FRows));
    std::vector<TCell> sorted;
    sorted.reserve(FCells.size());
    for (int row = 0; row < FRows; ++row) {
        // from maps each new row to its old row; to is the inverse, old row to new row, which the
        // persistent indexes need.
        to[size_t(from[size_t(row)])] = row;
        for (int col = 0; col < FColumns; ++col)
            sorted.push_back(std::move(At(from[size_t(row)], col)));
    }
    FCells = std::move(sorted);
    // The persistent indexes still name the old rows here, because nothing has updated them yet.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(to[size_t(index.row())], index.column()));
    // Selections and the current index follow their rows to the new places before layoutChanged is
    // raised.
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TListGridModel::SetColumnCount(int columns)
{
    columns = std::max(columns, 0);
    if (columns == FColumns)
        return;
    // Rare (once, as a grid is set up): the array is laid out anew.
    beginResetModel();
    std::vector<TCell> cells(size_t(FRows) * size_t(columns));
    for (int row = 0; row < FRows; ++row)
        for (int col = 0; col < std::min(columns, FColumns); ++col)
            cells[size_t(row) * size_t(columns) + size_t(col)] = std::move(At(row, col));
    FCells = std::move(cells);
    FColumns = columns;
    FCaptions = FCaptions.mid(0, columns);
    endResetModel();
}

void TListGridModel::SetRowCount(int rows)
{
    rows = std::max(rows, 0);
    // Because the storage is row-major, resize appends unmade rows when growing and drops rows
    // from the end when shrinking.
    if (rows > FRows) {
        beginInsertRows({}, FRows, rows - 1);
        FCells.resize(size_t(rows) * size_t(FColumns));
        FRows = rows;
        endInsertRows();
    } else if (rows < FRows) {
        beginRemoveRows({}, rows, FRows - 1);
        FCells.resize(size_t(rows) * size_t(FColumns));
        FRows = rows;
        endRemoveRows();
    }
}

void TListGridModel::RemoveRow(int row)
{
    if (row < 0 || row >= FRows)
        return;
    beginRemoveRows({}, row, row);
    // Erases the FColumns cells of that row, so later rows move up by one.
    const auto first = FCells.begin() + qsizetype(row) * FColumns;
    FCells.erase(first, first + FColumns);
    --FRows;
    endRemoveRows();
}

void TListGridModel::SetCaption(int column, const QString& caption)
{
    if (column < 0 || column >= FColumns)
        return;
    // Pads the caption list with empty strings so that a caption can be set for any column inside
    // the grid.
    while (FCaptions.size() <= column)
        FCaptions.append(QString());
    FCaptions[column] = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

const TListGridModel::TCell* TListGridModel::Cell(int row, int column) const
{
    if (row < 0 || row >= FRows || column < 0 || column >= FColumns)
        return nullptr;
    const TCell& cell = At(row, column);
    return cell.Made ? &cell : nullptr;
}

TListGridModel::TCell* TListGridModel::MakeCell(int row, int column)
{
    if (row < 0 || row >= FRows || column < 0 || column >= FColumns)
        return nullptr;
    TCell& cell = At(row, column);
    // Flags are set only when the cell is first made, so later calls keep flags a page has set,
    // for example through MakeCheckCell.
    if (!cell.Made) {
        cell.Made = true;
        cell.Flags = kNewCell;
    }
    return &cell;
}

void TListGridModel::Changed(int row, int column)
{
    // dataChanged is raised without a list of roles, so the views refresh every role of the cell.
    const QModelIndex place = index(row, column);
    Q_EMIT dataChanged(place, place);
}
