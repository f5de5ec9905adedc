#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <vector>

// The cells behind a TListGrid, kept compactly in one array of rows so that a list of many
// thousand persons fills in a few milliseconds: no item object, no variant and no signal a cell
// while it is filled. Rows and columns are Qt's, without the grid's header row.
//
// It behaves as the items of a table widget do: a cell exists once something is put into it
// (until then it shows nothing and takes any edit), a change that changes nothing raises no
// dataChanged, and sorting moves the rows with everything in them, rows whose cell does not
// exist last.
class TListGridModel final : public QAbstractTableModel
{
public:
    // Whether the cell is a radio button of its column.
    static constexpr int RadioRole = Qt::UserRole + 2;

    struct TCell
    {
        QString Text;
        // The person's or link's ID; IsLink tells which of the two.
        QString ID;
        // Whatever else a page keeps in a cell (a colour, a swatch, a number), by role.
        QList<QPair<int, QVariant>> Roles;
        Qt::ItemFlags Flags;
        // Qt::CheckState, or -1 for a cell without a check box.
        int Check = -1;
        bool Radio = false;
        bool IsLink = false;
        bool Made = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : FRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : FColumns; }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    void SetColumnCount(int columns);
    void SetRowCount(int rows);
    void RemoveRow(int row);
    void SetCaption(int column, const QString& caption);

    // Null for a place outside the grid or a cell not made yet.
    const TCell* Cell(int row, int column) const;
    // Makes the cell when it does not exist yet (editable, as a new item is).
    TCell* MakeCell(int row, int column);
    // Tells the views that the cell changed.
    void Changed(int row, int column);

private:
    TCell& At(int row, int column) { return FCells[size_t(row) * size_t(FColumns) + size_t(column)]; }
    const TCell& At(int row, int column) const { return FCells[size_t(row) * size_t(FColumns) + size_t(column)]; }

    int FRows = 0;
    int FColumns = 0;
    std::vector<TCell> FCells;
    QStringList FCaptions;
};
