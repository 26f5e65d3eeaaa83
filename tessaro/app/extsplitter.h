// SPDX-License-Identifier: MIT
// A fixed grid of panes with draggable bars between its rows and columns, whose rows and
// columns can be hidden and shown again. A hidden row or column takes no space; shown again
// it returns to its place with the size it had when it was hidden. The last shown row
// (column) takes the space a hidden one leaves and gives it back, so the others keep their
// sizes. The main window has 2 rows and 1 column: the survey view above
// the message log, whose row the "Message Window" command hides and shows.
//
// Built from Qt splitters: a vertical one holds the rows, and each row is a horizontal one
// holding the row's panes, kept at the same column widths as the other rows. Rows and
// columns are numbered as created; hidden ones keep their number, and the shown ones
// stay on screen in ascending order.
#pragma once

#include "app/2darray.h"

#include <QSplitter>

#include <utility>
#include <vector>

class CExtSplitter : public QSplitter {
    Q_OBJECT
public:
    CExtSplitter(int rows, int columns, QWidget *parent = nullptr);

    // Puts the pane into the cell (row, column); the splitter becomes its parent.
    void SetPane(int row, int column, QWidget *pane);

    // Hiding a row (column) that holds the active pane makes the pane of the next shown row
    // (column) in the same place active, or of the first one when it was the last.
    // Hiding needs at least two shown rows (columns) and a shown one; showing needs a
    // hidden one. Calls that break these rules are programming errors and do nothing.
    void HideRow(int row);
    void ShowRow(int row);
    void HideColumn(int column);
    void ShowColumn(int column);

    bool IsRowShown(int row) const;
    bool IsColumnShown(int column) const;
    int ShownRowCount() const { return ShownCount(rowShown); }
    int ShownColumnCount() const { return ShownCount(columnShown); }

    // The pane in the cell as created, shown or not.
    QWidget *Pane(int row, int column) const;
    // The pane at a place on screen: display row and column count the shown rows and
    // columns only. Null outside them.
    QWidget *PaneAt(int displayRow, int displayColumn) const;
    // The pane that holds the keyboard focus of the window, or null.
    QWidget *ActivePane() const;

private:
    QSplitter *RowSplitter(int row) const;
    static int ShownCount(const std::vector<bool> &shown);
    static int DisplayPlace(const std::vector<bool> &shown, int number);
    static int NumberAtPlace(const std::vector<bool> &shown, int place);
    static int NextShown(const std::vector<bool> &shown, int number);
    // The cell of the active pane, or (-1, -1).
    std::pair<int, int> ActiveCell() const;
    void FocusPane(int row, int column);
    // Like a static splitter, the last shown row (column) takes what the others leave: the
    // space of a widget being hidden goes to it, and the room for one shown again is taken
    // from it first, so the others keep their sizes.
    static QList<int> SizesWithout(const QSplitter &splitter, int index);
    static QList<int> SizesMakingRoom(const QSplitter &splitter, int index, int saved);
    // The row splitter that shows the column widths, and the place of the column in it.
    std::pair<const QSplitter *, int> ColumnInFirstShownRow(int column) const;
    void AlignColumns(const QSplitter &model);

    C2DArray panes;
    std::vector<bool> rowShown;
    std::vector<bool> columnShown;
    std::vector<int> savedRowSizes;
    std::vector<int> savedColumnSizes;
};
