// SPDX-License-Identifier: MIT
#include "app/extsplitter.h"

#include <algorithm>
#include <cassert>

namespace {

// A broken precondition: reported in debug builds, otherwise the call does nothing.
bool Expect(bool holds, const char *what)
{
    // The text is a non-null literal, so it never changes the outcome; it is there to appear in
    // the assertion message.
    assert(holds && what);
    (void)what;
    return holds;
}

}  // namespace

CExtSplitter::CExtSplitter(int rows, int columns, QWidget *parent) : QSplitter(Qt::Vertical, parent)
{
    Expect(rows >= 1 && columns >= 1, "extsplitter: a grid needs a row and a column");
    // Where assertions are compiled out the constructor goes on, so the counts are raised to 1:
    // the vectors are never empty and there is a first row to show.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    panes.SetSize(rows, columns);
    rowShown.assign(size_t(rows), true);
    columnShown.assign(size_t(columns), true);
    // Every row and column starts shown, and hiding writes its saved size, so these zeros are
    // overwritten before showing reads them.
    savedRowSizes.assign(size_t(rows), 0);
    savedColumnSizes.assign(size_t(columns), 0);
    // A pane is hidden only on purpose; dragging a bar never collapses one.
    setChildrenCollapsible(false);
    // One horizontal splitter is added per row in ascending order, which makes a row's number its
    // index in this splitter. RowSplitter() depends on that.
    for (int row = 0; row < rows; ++row) {
        auto *cells = new QSplitter(Qt::Horizontal, this);
        cells->setChildrenCollapsible(false);
        // setSizes() does not emit splitterMoved, so the widths AlignColumns() gives the other
        // rows do not come back here.
        connect(cells, &QSplitter::splitterMoved, this, [this, cells] { AlignColumns(*cells); });
        addWidget(cells);
    }
}

void CExtSplitter::SetPane(int row, int column, QWidget *pane)
{
    if (!Expect(pane && panes.InRange(row, column) && !panes.At(row, column),
                "extsplitter: SetPane needs a pane and an empty cell of the grid"))
        return;
    panes.At(row, column) = pane;
    // Panes may come in any order; in the row they stand in the order of their columns.
    int place = 0;
    // Counts the filled cells to the left: with columns 0 and 2 filled, a pane for column 1 gets
    // place 1, between them.
    for (int before = 0; before < column; ++before)
        place += panes.At(row, before) ? 1 : 0;
    RowSplitter(row)->insertWidget(place, pane);
    // A pane put into a column that is already hidden must start hidden too.
    pane->setVisible(columnShown[size_t(column)]);
}

void CExtSplitter::HideRow(int row)
{
    if (!Expect(IsRowShown(row) && ShownRowCount() >= 2,
                "extsplitter: HideRow needs a shown row and another one"))
        return;
    // The focus moves while the row is still shown: Qt moves it by itself once its widget is
    // hidden, and NextShown() counts on the row still being marked as shown.
    if (const auto [activeRow, activeColumn] = ActiveCell(); activeRow == row)
        FocusPane(NextShown(rowShown, row), activeColumn);
    // Both the saved size and the target are read before hide(), because a hidden widget counts 0
    // in sizes().
    savedRowSizes[size_t(row)] = sizes().value(row);
    const QList<int> target = SizesWithout(*this, row);
    rowShown[size_t(row)] = false;
    RowSplitter(row)->hide();
    // refresh() lays the rows out anew without the hidden one, so the wanted sizes have to be set
    // after it.
    refresh();
    setSizes(target);
}

void CExtSplitter::ShowRow(int row)
{
    if (!Expect(row >= 0 && row < panes.Rows() && !rowShown[size_t(row)],
                "extsplitter: ShowRow needs a hidden row"))
        return;
    const QList<int> target = SizesMakingRoom(*this, row, savedRowSizes[size_t(row)]);
    rowShown[size_t(row)] = true;
    RowSplitter(row)->show();
    refresh();
    setSizes(target);
}

void CExtSplitter::HideColumn(int column)
{
    if (!Expect(IsColumnShown(column) && ShownColumnCount() >= 2,
                "extsplitter: HideColumn needs a shown column and another one"))
        return;
    if (const auto [activeRow, activeColumn] = ActiveCell(); activeColumn == column)
        FocusPane(activeRow, NextShown(columnShown, column));
    // An empty cell in that row gives index -1; value() then saves 0 and SizesWithout() leaves the
    // sizes as they are.
    const auto [cells, index] = ColumnInFirstShownRow(column);
    savedColumnSizes[size_t(column)] = cells->sizes().value(index);
    const QList<int> target = SizesWithout(*cells, index);
    columnShown[size_t(column)] = false;
    // Hidden rows are handled as well, so that a row shown later has the same columns hidden as
    // the others.
    for (int row = 0; row < panes.Rows(); ++row) {
        if (QWidget *pane = panes.At(row, column))
            pane->hide();
        RowSplitter(row)->refresh();
        RowSplitter(row)->setSizes(target);
    }
}

void CExtSplitter::ShowColumn(int column)
{
    if (!Expect(column >= 0 && column < panes.Columns() && !columnShown[size_t(column)],
                "extsplitter: ShowColumn needs a hidden column"))
        return;
    const auto [cells, index] = ColumnInFirstShownRow(column);
    const QList<int> target = SizesMakingRoom(*cells, index, savedColumnSizes[size_t(column)]);
    columnShown[size_t(column)] = true;
    for (int row = 0; row < panes.Rows(); ++row) {
        if (QWidget *pane = panes.At(row, column))
            pane->show();
        RowSplitter(row)->refresh();
        RowSplitter(row)->setSizes(target);
    }
}

bool CExtSplitter::IsRowShown(int row) const
{
    // The range is tested before the vector is indexed, so callers may pass any number; HideRow()
    // relies on this for its own check.
    return row >= 0 && row < panes.Rows() && rowShown[size_t(row)];
}

bool CExtSplitter::IsColumnShown(int column) const
{
    return column >= 0 && column < panes.Columns() && columnShown[size_t(column)];
}

QWidget *CExtSplitter::Pane(int row, int column) const
{
    return panes.InRange(row, column) ? panes.At(row, column) : nullptr;
}

QWidget *CExtSplitter::PaneAt(int displayRow, int displayColumn) const
{
    // A place past the shown ones, or a negative one, becomes -1, and Pane() turns that into null.
    return Pane(NumberAtPlace(rowShown, displayRow), NumberAtPlace(columnShown, displayColumn));
}

QWidget *CExtSplitter::ActivePane() const
{
    const auto [row, column] = ActiveCell();
    return Pane(row, column);
}

std::pair<int, int> CExtSplitter::ActiveCell() const
{
    // The window's focus widget is known even while the window is inactive, so the active pane
    // survives a switch to another window.
    const QWidget *focus = window()->focusWidget();
    for (int row = 0; focus && row < panes.Rows(); ++row)
        for (int column = 0; column < panes.Columns(); ++column) {
            const QWidget *pane = panes.At(row, column);
            // The focus is often on a child inside the pane, so ancestors count as well.
            if (pane && (pane == focus || pane->isAncestorOf(focus)))
                return {row, column};
        }
    return {-1, -1};
}

QSplitter *CExtSplitter::RowSplitter(int row) const
{
    // The cast holds because the constructor adds nothing but row splitters. Another widget
    // inserted here would break both the cast and the numbering.
    return static_cast<QSplitter *>(widget(row));
}

std::pair<const QSplitter *, int> CExtSplitter::ColumnInFirstShownRow(int column) const
{
    // HideRow() refuses the last shown row, so there is one at place 0.
    const int row = NumberAtPlace(rowShown, 0);
    const QSplitter *cells = RowSplitter(row);
    return {cells, cells->indexOf(Pane(row, column))};
}

int CExtSplitter::ShownCount(const std::vector<bool> &shown)
{
    return int(std::count(shown.begin(), shown.end(), true));
}

// The place on screen of a shown row or column: how many shown ones come before it.
int CExtSplitter::DisplayPlace(const std::vector<bool> &shown, int number)
{
    return int(std::count(shown.begin(), shown.begin() + number, true));
}

// The number of the shown row or column at a place on screen; -1 when there is none.
int CExtSplitter::NumberAtPlace(const std::vector<bool> &shown, int place)
{
    // The place is lowered at shown entries only. With shown, hidden, shown and place 1, number 0
    // lowers it to 0, number 1 is skipped and number 2 is returned.
    for (int number = 0; number < int(shown.size()); ++number)
        if (shown[size_t(number)] && place-- == 0)
            return number;
    return -1;
}

// The shown row or column that takes the place after `number` on screen, or the first one
// when `number` is the last.
int CExtSplitter::NextShown(const std::vector<bool> &shown, int number)
{
    // `number` must itself be shown, or the added 1 skips an entry. With shown, hidden, shown, 0
    // leads to 2, and 2 wraps round to 0.
    const int place = DisplayPlace(shown, number) + 1;
    return NumberAtPlace(shown, place < ShownCount(shown) ? place : 0);
}

void CExtSplitter::FocusPane(int row, int column)
{
    if (QWidget *pane = Pane(row, column))
        pane->setFocus(Qt::OtherFocusReason);
}

QList<int> CExtSplitter::SizesWithout(const QSplitter &splitter, int index)
{
    QList<int> sizes = splitter.sizes();
    if (index < 0 || index >= sizes.size())
        return sizes;
    // Sizes 100, 200, 300 with a bar of 5 and index 1 become 100, 0, 505: the last shown widget
    // also gets the bar that disappears. isHidden() tells what was hidden on purpose, so this
    // works before the window is on screen.
    for (qsizetype last = sizes.size() - 1; last >= 0; --last)
        if (last != index && !splitter.widget(int(last))->isHidden()) {
            sizes[last] += sizes[index] + splitter.handleWidth();
            break;
        }
    sizes[index] = 0;
    return sizes;
}

QList<int> CExtSplitter::SizesMakingRoom(const QSplitter &splitter, int index, int saved)
{
    QList<int> sizes = splitter.sizes();  // hidden widgets count 0
    if (index < 0 || index >= sizes.size())
        return sizes;
    sizes[index] = 0;
    int othersNow = 0;
    for (int size : sizes)
        othersNow += size;
    // The widget coming back brings its bar with it.
    const int room = std::clamp(saved, 0, std::max(0, othersNow - splitter.handleWidth()));
    int toGive = room + splitter.handleWidth();
    // Undoes SizesWithout(): from 100, 0, 505 with 200 saved and a bar of 5, the last widget gives
    // 205 and the result is 100, 200, 300. When the last has too little, the ones before it give
    // the rest.
    for (qsizetype i = sizes.size() - 1; i >= 0 && toGive > 0; --i) {
        const int given = std::min(sizes[i], toGive);
        sizes[i] -= given;
        toGive -= given;
    }
    sizes[index] = room;
    return sizes;
}

void CExtSplitter::AlignColumns(const QSplitter &model)
{
    // The dragged row already has these widths, so it is left out.
    const QList<int> widths = model.sizes();
    for (int row = 0; row < panes.Rows(); ++row)
        if (RowSplitter(row) != &model)
            RowSplitter(row)->setSizes(widths);
}
