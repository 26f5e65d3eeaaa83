// SPDX-License-Identifier: MIT
// The collapsible splitter: rows and columns hidden and shown again at their former place
// and size, the message log keeping and gaining rows while hidden, and the active pane
// passed on when its row or column is hidden.
#include "widgettesting.h"

#include "app/2darray.h"
#include "app/extsplitter.h"
#include "app/messageview.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ExtSplitterTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as no widget may be built without an
    // application object. The plain C2DArray test has no fixture and makes the same call itself.
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    void Show(CExtSplitter &splitter, QSize size = QSize(600, 440))
    {
        splitter.resize(size);
        splitter.show();
        // Heights and widths are final only once the window is on screen, so tests that measure
        // panes call Show first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splitter));
    }
};

// Heights of the splitter's rows on screen, top to bottom.
std::vector<int> ShownHeights(const CExtSplitter &splitter)
{
    std::vector<int> heights;
    // PaneAt counts only the rows that are shown, so the loop runs to ShownRowCount and a hidden
    // row leaves no gap in the result.
    for (int place = 0; place < splitter.ShownRowCount(); ++place)
        heights.push_back(splitter.PaneAt(place, 0)->height());
    return heights;
}

TEST(C2DArray, ANewTableHasEveryCellEmpty)
{
    EnsureWidgetApplication();
    C2DArray table;
    // A table without a size has no cells, so even the first position is out of range.
    EXPECT_FALSE(table.InRange(0, 0));
    table.SetSize(2, 1);
    EXPECT_EQ(table.Rows(), 2);
    EXPECT_EQ(table.Columns(), 1);
    EXPECT_EQ(table.At(0, 0), nullptr);
    EXPECT_EQ(table.At(1, 0), nullptr);
    // Both indexes end one below the size: with 2 rows and 1 column, row 2 and column 1 are
    // already outside.
    EXPECT_FALSE(table.InRange(2, 0));
    EXPECT_FALSE(table.InRange(0, 1));
    QWidget pane;
    // At returns a reference to the cell, so assigning through it stores the pane; the other cell
    // must stay empty.
    table.At(1, 0) = &pane;
    EXPECT_EQ(table.At(1, 0), &pane);
    EXPECT_EQ(table.At(0, 0), nullptr);
}

TEST_F(ExtSplitterTest, TheHiddenLogKeepsItsHeightAndItsRowsAndGainsNewOnes)
{
    CExtSplitter splitter(2, 1);
    auto *survey = new QLabel("survey view");
    auto *log = new CMessageView;
    splitter.SetPane(0, 0, survey);
    splitter.SetPane(1, 0, log);
    // The sizes add up to the 440 of the default window height. The heights are still measured
    // after Show, since the handle between the panes may take a share.
    splitter.setSizes({340, 100});
    Show(splitter);
    for (int i = 0; i < 20; ++i)
        log->AddMessage(MessageType::Information, "row " + std::to_string(i));
    const int surveyHeight = survey->height();
    const int logHeight = log->height();
    // Guards the later comparison: a log that was squeezed flat from the start would come back at
    // the same height and prove nothing.
    ASSERT_GT(logHeight, 50);
    GrabWidget(splitter, "extsplitter-log-shown");

    splitter.HideRow(1);
    // Lets the event loop run, so that pending layout work is done before the heights are read.
    QTest::qWait(10);
    EXPECT_FALSE(splitter.IsRowShown(1));
    EXPECT_FALSE(log->isVisible());
    EXPECT_EQ(splitter.PaneAt(0, 0), survey);
    // The second argument list is about places on screen, not rows as built: with one row shown,
    // place 1 is empty although the log still exists.
    EXPECT_EQ(splitter.PaneAt(1, 0), nullptr);
    // The survey view takes the full height, so nothing is left over for the hidden row or its
    // handle.
    EXPECT_EQ(survey->height(), splitter.height());
    GrabWidget(splitter, "extsplitter-log-hidden");

    for (int i = 20; i < 60; ++i)
        log->AddMessage(MessageType::Warning, "row while hidden " + std::to_string(i));

    splitter.ShowRow(1);
    // Waits a little longer than one refresh interval, because added messages reach the table in
    // batches and not one by one.
    QTest::qWait(CMessageView::kRefreshInterval.count() + 20);
    // The rows that came while hidden joined the table when the refresh interval ended.
    QTRY_COMPARE_WITH_TIMEOUT(log->model()->rowCount(), 60, 5000);
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(splitter.PaneAt(1, 0), log);
    EXPECT_EQ(log->height(), logHeight);
    EXPECT_EQ(survey->height(), surveyHeight);
    ASSERT_EQ(log->model()->rowCount(), 60);
    // The 20 early rows are still at the top, followed by the 40 that came while hidden, and the
    // view stands at the newest one.
    EXPECT_EQ(log->model()->index(0, MessageLog::MessageColumn).data().toString(), "row 0");
    EXPECT_EQ(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
    GrabWidget(splitter, "extsplitter-log-shown-again");
}

TEST_F(ExtSplitterTest, ThreeRowsComeBackInTheirPlacesWithTheirOwnHeights)
{
    CExtSplitter splitter(3, 1);
    QLabel *rows[3];
    for (int row = 0; row < 3; ++row) {
        rows[row] = new QLabel(QStringLiteral("row %1").arg(row));
        splitter.SetPane(row, 0, rows[row]);
    }
    Show(splitter);
    splitter.setSizes({100, 150, 170});
    QTest::qWait(10);
    // The heights must differ from row to row; with equal ones, two rows that swapped their saved
    // heights would go unnoticed.
    const std::vector<int> heights = ShownHeights(splitter);
    ASSERT_LT(heights[0], heights[1]);
    ASSERT_LT(heights[1], heights[2]);

    splitter.HideRow(1);
    EXPECT_EQ(splitter.PaneAt(0, 0), rows[0]);
    // Row 2 moves up to place 1. HideRow and ShowRow keep using the row numbers the splitter was
    // built with, while PaneAt follows what is on screen.
    EXPECT_EQ(splitter.PaneAt(1, 0), rows[2]);
    splitter.HideRow(0);
    EXPECT_EQ(splitter.ShownRowCount(), 1);
    EXPECT_EQ(splitter.PaneAt(0, 0), rows[2]);
    EXPECT_EQ(rows[2]->height(), splitter.height());

    splitter.ShowRow(0);
    EXPECT_EQ(splitter.PaneAt(0, 0), rows[0]);
    EXPECT_EQ(splitter.PaneAt(1, 0), rows[2]);
    // Row 0 gets its own height back even though row 1 is still hidden, and the last row takes the
    // difference.
    EXPECT_EQ(rows[0]->height(), heights[0]);

    // Row 1 has to go between the two shown rows and not to the end, which the three places below
    // confirm.
    splitter.ShowRow(1);
    EXPECT_EQ(splitter.PaneAt(0, 0), rows[0]);
    EXPECT_EQ(splitter.PaneAt(1, 0), rows[1]);
    EXPECT_EQ(splitter.PaneAt(2, 0), rows[2]);
    EXPECT_EQ(ShownHeights(splitter), heights);
}

TEST_F(ExtSplitterTest, HidingTheActivePanesRowOrColumnMakesTheNextPaneActive)
{
    CExtSplitter splitter(2, 2);
    // Line edits are used because they take the keyboard focus, which a label does not do by
    // default.
    QLineEdit *panes[2][2];
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            panes[row][column] = new QLineEdit;
            splitter.SetPane(row, column, panes[row][column]);
        }
    Show(splitter);
    splitter.activateWindow();
    // A widget gets the focus only in the active window, so hasFocus below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splitter));

    // The last row's active pane hands over to the first row, in the same column.
    panes[1][1]->setFocus();
    ASSERT_EQ(splitter.ActivePane(), panes[1][1]);
    splitter.HideRow(1);
    EXPECT_EQ(splitter.ActivePane(), panes[0][1]);
    EXPECT_TRUE(panes[0][1]->hasFocus());
    splitter.ShowRow(1);

    // Any other row's active pane hands over to the row after it.
    panes[0][0]->setFocus();
    splitter.HideRow(0);
    EXPECT_EQ(splitter.ActivePane(), panes[1][0]);
    splitter.ShowRow(0);

    // Columns alike.
    panes[0][0]->setFocus();
    splitter.HideColumn(0);
    EXPECT_EQ(splitter.ActivePane(), panes[0][1]);
    // Column 1 now stands at place 0 in both rows, and place 1 is empty.
    EXPECT_EQ(splitter.PaneAt(0, 0), panes[0][1]);
    EXPECT_EQ(splitter.PaneAt(1, 0), panes[1][1]);
    EXPECT_EQ(splitter.PaneAt(0, 1), nullptr);

    // A pane that is not in the hidden column stays active.
    splitter.ShowColumn(0);
    panes[1][0]->setFocus();
    splitter.HideColumn(1);
    EXPECT_EQ(splitter.ActivePane(), panes[1][0]);
}

TEST_F(ExtSplitterTest, AColumnComesBackAtItsWidthInEveryRow)
{
    CExtSplitter splitter(2, 3);
    QLabel *panes[2][3];
    // Panes may be put in any order.
    for (int row = 1; row >= 0; --row)
        for (int column = 2; column >= 0; --column) {
            panes[row][column] = new QLabel(QStringLiteral("%1,%2").arg(row).arg(column));
            splitter.SetPane(row, column, panes[row][column]);
        }
    Show(splitter);
    for (int row = 0; row < 2; ++row)
        static_cast<QSplitter *>(splitter.widget(row))->setSizes({150, 200, 230});
    // Each row is a splitter of its own inside the outer one, so the widths were set row by row;
    // the wait lets the layout settle.
    QTest::qWait(10);
    // Measured in the first row only and compared with both rows at the end, so the columns must
    // also line up between the rows.
    const int widths[] = {panes[0][0]->width(), panes[0][1]->width(), panes[0][2]->width()};
    ASSERT_LT(widths[0], widths[1]);
    ASSERT_LT(widths[1], widths[2]);
    EXPECT_EQ(splitter.PaneAt(0, 2), panes[0][2]);

    splitter.HideColumn(1);
    EXPECT_EQ(splitter.ShownColumnCount(), 2);
    // With column 1 hidden, place 1 shows column 2.
    EXPECT_EQ(splitter.PaneAt(1, 1), panes[1][2]);
    EXPECT_FALSE(panes[1][1]->isVisible());
    splitter.ShowColumn(1);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(panes[row][column]->width(), widths[column]) << row << "," << column;
    GrabWidget(splitter, "extsplitter-columns");
}

}  // namespace
