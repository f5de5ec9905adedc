/*
 * Offers attribute names to choose from, in a combo box or a list grid. Each is shown by its
 * AttributeCaption and sorted by caption, while the name itself is kept as item data: the combo's
 * user data, or kNameRole data on column 1 of the grid. Reading a choice back goes through that
 * data, so it gives the name even where the caption shown differs from it.
 */
#include "app/grids/AttributeChoices.h"

#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"
#include "looks/AttributeCaptions.h"

#include <QCollator>
#include <QComboBox>

#include <algorithm>

namespace {

// The name a grid row keeps beside its caption.
constexpr int kNameRole = Qt::UserRole + 32;

// One attribute as offered: the caption shown and the name given back.
struct TOffered
{
    QString Caption;
    QString Name;
};

// The attributes in the order a person reads their captions: "Birth month" beside "birth place".
QList<TOffered> ByCaption(const QStringList& names)
{
    QList<TOffered> offered;
    offered.reserve(names.size());
    for (const QString& name : names)
        offered.append({AttributeCaption(name), name});
    // The numeric, case-insensitive order puts "Child 2" before "Child 10". stable_sort keeps
    // names with equal captions in the order given.
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    order.setNumericMode(true);
    std::stable_sort(offered.begin(), offered.end(),
                     [&order](const TOffered& a, const TOffered& b) { return order(a.Caption, b.Caption); });
    return offered;
}

} // namespace

void FillWithAttributes(QComboBox& combo, const QStringList& names)
{
    combo.clear();
    for (const TOffered& attribute : ByCaption(names))
        combo.addItem(attribute.Caption, attribute.Name);
}

QString ChosenAttribute(const QComboBox& combo)
{
    return combo.currentIndex() < 0 ? QString() : combo.currentData().toString();
}

bool ChooseAttribute(QComboBox& combo, const QString& name)
{
    for (int i = 0; i < combo.count(); ++i) {
        // The names are compared, not the captions, and the first match wins.
        if (combo.itemData(i).toString().compare(name, Qt::CaseInsensitive) == 0) {
            combo.setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void FillWithAttributes(TListGrid& grid, const QStringList& names)
{
    const QList<TOffered> offered = ByCaption(names);
    QStringList captions;
    for (const TOffered& attribute : offered)
        captions.append(attribute.Caption);
    FillWithTexts(grid, captions, true, true);
    // The rows start below the fixed rows, so offered[i] lands on grid row FixedRows()+i.
    for (qsizetype i = 0; i < offered.size(); ++i)
        grid.SetCellData(1, grid.FixedRows() + int(i), kNameRole, offered[i].Name);
}

QString AttributeAt(const TListGrid& grid, int row)
{
    const QVariant name = grid.CellData(1, row, kNameRole);
    // A row without kNameRole data, such as one filled by FillWithTexts alone, falls back to its
    // column 1 text.
    return name.isValid() ? name.toString() : grid.Cell(1, row);
}
