// SPDX-License-Identifier: MIT
#include "app/messagelogfind.h"

#include <QAbstractItemModel>

namespace {

// Searches the displayed text of each column, ignoring case; FindLogRow applies this row by row,
// visiting each row at most once.
bool RowContains(const QAbstractItemModel &rows, int row, const QString &text)
{
    for (int column = 0; column < rows.columnCount(); ++column)
        if (rows.index(row, column).data().toString().contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

int FindLogRow(const QAbstractItemModel &rows, const QString &text, int start,
               FindDirection direction)
{
    const int count = rows.rowCount();
    if (text.isEmpty() || count == 0)
        return -1;
    // Stepping by count - 1 modulo count is one step back: with 5 rows, row 0 leads to 4.
    const int stride = direction == FindDirection::Forward ? 1 : count - 1;
    // Adding count brings a negative start into range: with 5 rows, -1 becomes 4 and 7 becomes 2.
    int row = ((start % count) + count) % count;
    for (int looked = 0; looked < count; ++looked, row = (row + stride) % count)
        if (RowContains(rows, row, text))
            return row;
    return -1;
}
