// SPDX-License-Identifier: MIT
// The panes of a splitter by (row, column) as created, whatever is shown: one pointer per
// cell, row by row.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

class QWidget;

class C2DArray {
public:
    // rows x columns cells, every one empty.
    void SetSize(int rows, int columns)
    {
        assert(rows >= 0 && columns >= 0 && "2darray: negative size");
        rowCount = rows;
        columnCount = columns;
        cells.assign(std::size_t(rows) * std::size_t(columns), nullptr);
    }

    QWidget *&At(int row, int column)
    {
        assert(InRange(row, column) && "2darray: cell outside the table");
        return cells[std::size_t(row) * std::size_t(columnCount) + std::size_t(column)];
    }
    QWidget *At(int row, int column) const { return const_cast<C2DArray *>(this)->At(row, column); }

    bool InRange(int row, int column) const
    {
        return row >= 0 && row < rowCount && column >= 0 && column < columnCount;
    }
    int Rows() const { return rowCount; }
    int Columns() const { return columnCount; }

private:
    std::vector<QWidget *> cells;
    int rowCount = 0;
    int columnCount = 0;
};
