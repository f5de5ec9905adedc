#pragma once

#include "app/grids/GridHelpers.h"
#include "app/grids/TListGrid.h"

#include <QTest>
#include <gtest/gtest.h>

// A click into the cell in the given column of the row whose name (column 1) is text, as the
// user makes it.
inline void ClickNamedCell(TListGrid& grid, const QString& text, int column)
{
    const int row = FindRowByText(grid, text, 1);
    ASSERT_GE(row, 1) << text.toStdString();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(column, row).center());
}
