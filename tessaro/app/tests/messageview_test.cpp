// SPDX-License-Identifier: MIT
// The message log pane: colours and icons as drawn, the 1000-row cap with the newest row in
// view, a user who scrolls up left to read, columns filled by meaning after the user
// reorders them, escaped control characters, repaints shared by rows that come at sweep
// speed, and Tab leaving the log.
#include "widgettesting.h"

#include "app/messagelogdisplay.h"
#include "app/messageview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class MessageViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    void SetUp() override
    {
        view.resize(640, 240);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QString Cell(int row, int column) const
    {
        return view.model()->index(row, column).data().toString();
    }

    // True when the row lies wholly inside the visible part of the view.
    bool RowFullyVisible(int row) const
    {
        const QRect cell = view.visualRect(view.model()->index(row, MessageLog::TimestampColumn));
        return view.viewport()->rect().contains(cell);
    }

    CMessageView view;
};

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

void WaitFor(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000)
        QTest::qWait(5);
}

TEST_F(MessageViewTest, RowsAreDrawnInTheirTypesColourWithTheirIcon)
{
    const struct {
        MessageType type;
        QColor text;
        QColor icon;  // the colour of the disc, triangle or bubble
    } cases[] = {
        {MessageType::Error, QColor(255, 0, 0), QColor(214, 40, 40)},
        {MessageType::Warning, QColor(255, 165, 0), QColor(255, 214, 10)},
        {MessageType::Success, QColor(7, 110, 13), QColor(43, 147, 72)},
        {MessageType::Information, QColor(0, 0, 255), Qt::white},
    };
    for (const auto &c : cases)
        view.AddMessage(c.type, "Message of type " + std::to_string(int(c.type)));
    view.ShowWaitingRows();
    view.clearSelection();
    const QImage shot = GrabWidget(view, "messageview-types");
    const QPoint origin = view.viewport()->mapTo(&view, QPoint(0, 0));
    for (int row = 0; row < 4; ++row) {
        const auto &c = cases[row];
        for (int column = MessageLog::TimestampColumn; column <= MessageLog::MessageColumn; ++column) {
            const QRect cell = view.visualRect(view.model()->index(row, column)).translated(origin);
            const auto inTextColour = [&](QColor pixel) { return Near(pixel, c.text, 50); };
            EXPECT_GE(CountPixels(shot, inTextColour, cell), 5) << "row " << row << " column " << column;
        }
        const QRect iconCell =
            view.visualRect(view.model()->index(row, MessageLog::IconColumn)).translated(origin);
        EXPECT_GE(CountPixels(shot, [&](QColor pixel) { return Near(pixel, c.icon, 20); }, iconCell), 30)
            << "row " << row;
        EXPECT_EQ(view.model()->index(row, MessageLog::TypeColumn).data().toString(),
                  MessageTypeText(c.type));
    }
}

TEST_F(MessageViewTest, KeepsTheNewestThousandRowsWithTheLastOneInView)
{
    view.AddMessage(MessageType::Information, "Tessaro started");
    for (int i = 2; i <= 1001; ++i)
        view.AddMessage(MessageType::Information, "row " + std::to_string(i));
    WaitFor([&] { return RowFullyVisible(999); });
    ASSERT_EQ(view.model()->rowCount(), 1000);
    EXPECT_EQ(Cell(0, MessageLog::MessageColumn), "row 2");
    EXPECT_EQ(Cell(999, MessageLog::MessageColumn), "row 1001");
    EXPECT_TRUE(RowFullyVisible(999));
    EXPECT_FALSE(RowFullyVisible(0));
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
}

TEST_F(MessageViewTest, RowsFillColumnsByMeaningAfterTheUserMovesAHeader)
{
    QHeaderView *header = view.horizontalHeader();
    ASSERT_TRUE(header->sectionsMovable());
    // The user drags "Type" in front of "Timestamp".
    header->moveSection(header->visualIndex(MessageLog::TypeColumn),
                        header->visualIndex(MessageLog::TimestampColumn));
    ASSERT_EQ(header->visualIndex(MessageLog::TypeColumn), 1);
    ASSERT_EQ(header->visualIndex(MessageLog::TimestampColumn), 2);
    view.AddMessage(MessageType::Warning, "Unexpected TPI RSVN message");
    // Whatever sits under the caption "Type" on screen holds the type text.
    const auto textUnder = [&](const char *caption) {
        for (int column = 0; column < header->count(); ++column)
            if (view.model()->headerData(column, Qt::Horizontal).toString() == caption) {
                const QPoint at(header->sectionViewportPosition(column) + 5,
                                view.visualRect(view.model()->index(0, 0)).center().y());
                return view.indexAt(at).data().toString();
            }
        return QString();
    };
    EXPECT_EQ(textUnder("Type"), "Warning");
    EXPECT_EQ(textUnder("Message"), "Unexpected TPI RSVN message");
    EXPECT_EQ(textUnder("Timestamp").size(), 8);
    GrabWidget(view, "messageview-moved-header");
}

TEST_F(MessageViewTest, ControlCharactersOfOutsideTextsAreShownEscaped)
{
    using namespace std::string_literals;
    view.AddMessage(MessageType::Information, "CP ver\x01sion\r\n\t1.2\x7f\0end"s);
    EXPECT_EQ(Cell(0, MessageLog::MessageColumn), "CP ver\\x01sion\\r\\n\\t1.2\\x7f\\x00end");
    EXPECT_EQ(view.model()->index(0, MessageLog::MessageColumn).data(Qt::ToolTipRole).toString(),
              "CP ver\\x01sion\\r\\n\\t1.2\\x7f\\x00end");
    // The log keeps the text as it came.
    EXPECT_EQ(view.Log().Rows().back().text.size(), 22u);

    const struct {
        const char16_t *text;
        const char16_t *shown;
    } cases[] = {
        {u"plain text, 100 %", u"plain text, 100 %"},
        {u"a\u0085b\u009fc", u"a\\xc2\\x85b\\xc2\\x9fc"},  // C1 controls, as their UTF-8 bytes
        {u"caf\u00e9 \\x41", u"caf\u00e9 \\x41"},  // letters and a literal backslash stay
        {u"\u001b[31mred", u"\\x1b[31mred"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EscapeControlCharacters(QString::fromUtf16(c.text)), QString::fromUtf16(c.shown));
}

TEST_F(MessageViewTest, ANewRowIsPaintedAtOnceAndABurstSharesOneRepaint)
{
    for (int i = 0; i < 30; ++i)
        view.AddMessage(MessageType::Information, "earlier row " + std::to_string(i));
    WaitFor([&] { return RowFullyVisible(29); });
    ASSERT_TRUE(RowFullyVisible(29));
    // A quiet spell: no row for longer than the refresh interval.
    QTest::qWait(int(CMessageView::kRefreshInterval.count()) + 10);

    PaintCounter paints(view.viewport());
    // A row after a quiet spell is on screen before the event loop runs again.
    view.AddMessage(MessageType::Success, "Connected");
    EXPECT_EQ(paints.count, 1);
    EXPECT_TRUE(RowFullyVisible(30));
    // Rows of a sweep within the interval are neither painted nor scrolled to one by one,
    // even while the event loop runs between them.
    view.SetRefreshInterval(1h);
    for (int i = 0; i < 300; ++i) {
        view.AddMessage(MessageType::Information, "RSSI7 row " + std::to_string(i));
        if (i % 3 == 0)
            QCoreApplication::processEvents();
    }
    EXPECT_EQ(paints.count, 1);
    EXPECT_FALSE(RowFullyVisible(330));
    // Once the interval is over the next row shows the burst with one repaint, also when
    // the event loop has been kept busy all along.
    view.SetRefreshInterval(20ms);
    std::this_thread::sleep_for(30ms);
    view.AddMessage(MessageType::Information, "row after the interval");
    EXPECT_EQ(paints.count, 2);
    EXPECT_TRUE(RowFullyVisible(331));
    EXPECT_EQ(view.model()->rowCount(), 332);
}

// On a clock that stands still every row after the first falls within the interval: the
// burst waits for the interval's end and then joins the table in one insertion, while Find
// sees the rows at once.
TEST_F(MessageViewTest, ABurstJoinsTheTableInOneInsertionWhenTheIntervalEnds)
{
    view.SetClockForTesting([] { return ThrottledCall::Millis(0); });
    view.AddMessage(MessageType::Information, "Tessaro started");
    ASSERT_EQ(view.model()->rowCount(), 1);
    std::vector<int> inserted;
    QObject::connect(
        view.model(), &QAbstractItemModel::rowsInserted,
        [&](const QModelIndex &, int first, int last) { inserted.push_back(last - first + 1); });
    for (int i = 0; i < 200; ++i)
        view.AddMessage(MessageType::Information, "RSSI7 row " + std::to_string(i));
    EXPECT_EQ(view.model()->rowCount(), 1);
    EXPECT_TRUE(inserted.empty());
    WaitFor([&] { return view.model()->rowCount() == 201 && RowFullyVisible(200); });
    EXPECT_EQ(inserted, std::vector<int>{200});
    EXPECT_TRUE(RowFullyVisible(200));
    EXPECT_EQ(Cell(200, MessageLog::MessageColumn), "RSSI7 row 199");

    // What the user asks for at once sees the rows that still wait.
    view.AddMessage(MessageType::Warning, "Unexpected TPI RSSI7 message");
    EXPECT_TRUE(view.Find("Unexpected TPI", FindDirection::Forward, false));
    EXPECT_EQ(view.currentIndex().row(), 201);
    EXPECT_EQ(inserted, (std::vector<int>{200, 1}));
}

TEST_F(MessageViewTest, TheLastRowsOfABurstAreShownWhenTheIntervalEnds)
{
    view.SetRefreshInterval(30ms);
    for (int i = 0; i < 40; ++i)
        view.AddMessage(MessageType::Information, "row " + std::to_string(i));
    WaitFor([&] { return RowFullyVisible(39); });
    EXPECT_TRUE(RowFullyVisible(39));
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
}

TEST_F(MessageViewTest, ScrollingUpPausesFollowingAndTheHintReturnsToTheEnd)
{
    const auto add = [&](int count) {
        const int first = view.model()->rowCount();
        for (int i = first; i < first + count; ++i)
            view.AddMessage(MessageType::Information, "row " + std::to_string(i));
        // The rows of the burst join the table when the refresh interval ends.
        const int last = first + count - 1;
        WaitFor([&] {
            return view.model()->rowCount() == last + 1
                && view.verticalScrollBar()->maximum() >= last - 15;
        });
        QTest::qWait(int(CMessageView::kRefreshInterval.count()) + 10);
    };
    QAbstractButton *hint = view.NewRowsHint();
    ASSERT_NE(hint, nullptr);
    add(60);
    ASSERT_TRUE(RowFullyVisible(59));
    EXPECT_FALSE(hint->isVisible());

    // The user scrolls up to read: new rows leave him there, and the hint shows.
    view.verticalScrollBar()->setValue(10);
    add(40);
    EXPECT_EQ(view.verticalScrollBar()->value(), 10);
    EXPECT_TRUE(RowFullyVisible(10));
    EXPECT_FALSE(RowFullyVisible(99));
    EXPECT_TRUE(hint->isVisible());
    GrabWidget(view, "messageview-new-rows-hint");

    // The hint goes to the newest row, and new rows are followed again.
    QTest::mouseClick(hint, Qt::LeftButton);
    EXPECT_TRUE(RowFullyVisible(99));
    EXPECT_FALSE(hint->isVisible());
    add(5);
    EXPECT_TRUE(RowFullyVisible(104));

    // Scrolled back to the end by hand: following again, no hint.
    view.verticalScrollBar()->setValue(0);
    add(5);
    EXPECT_TRUE(hint->isVisible());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    EXPECT_FALSE(hint->isVisible());
    add(5);
    EXPECT_TRUE(RowFullyVisible(114));
}

TEST_F(MessageViewTest, RowsBeingReadStayInViewWhenTheOldestGo)
{
    for (int i = 0; i < MessageLog::kMaxRows; ++i)
        view.AddMessage(MessageType::Information, "row " + std::to_string(i));
    WaitFor([&] { return RowFullyVisible(MessageLog::kMaxRows - 1); });
    view.verticalScrollBar()->setValue(500);
    const QString topRow =
        view.indexAt(QPoint(5, 5)).siblingAtColumn(MessageLog::MessageColumn).data().toString();
    ASSERT_EQ(topRow, "row 500");
    for (int i = 0; i < 20; ++i)
        view.AddMessage(MessageType::Information, "later row " + std::to_string(i));
    QTest::qWait(int(CMessageView::kRefreshInterval.count()) + 10);
    EXPECT_EQ(
        view.indexAt(QPoint(5, 5)).siblingAtColumn(MessageLog::MessageColumn).data().toString(),
        topRow);
}

TEST_F(MessageViewTest, TabLeavesTheLogWhichIsOneStopOfTheFocusChain)
{
    QWidget window;
    auto *before = new QLineEdit;
    auto *log = new CMessageView;
    auto *after = new QLineEdit;
    auto *layout = new QVBoxLayout(&window);
    for (QWidget *widget : {static_cast<QWidget *>(before), static_cast<QWidget *>(log),
                            static_cast<QWidget *>(after)})
        layout->addWidget(widget);
    for (int i = 0; i < 5; ++i)
        log->AddMessage(MessageType::Information, "row " + std::to_string(i));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    log->setFocus(Qt::TabFocusReason);
    log->setCurrentIndex(log->model()->index(2, MessageLog::TimestampColumn));
    QTest::keyClick(log, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), log);
    QTest::keyClick(log, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

}  // namespace
