// SPDX-License-Identifier: MIT
// The message log as a tool: the row search and its wrapping, the errors-and-warnings
// filter, copying rows as tessaro-cli prints them, saving the log, and the find bar driven
// by the keyboard.
#include "widgettesting.h"

#include "app/messagefindbar.h"
#include "app/messagelogfind.h"
#include "app/messageview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(FindLogRow, FindsTheNextMatchingRowGoingRound)
{
    QStandardItemModel rows;
    for (const char *text :
         {"Tessaro started", "Sending EXST", "Received RSVN", "sending ETST", "Timeout"})
        rows.appendRow({new QStandardItem("12:00:00"), new QStandardItem("Information"),
                        new QStandardItem(text)});
    const auto F = FindDirection::Forward;
    const auto B = FindDirection::Backward;
    const struct {
        const char *text;
        int start;
        FindDirection direction;
        int found;
    } cases[] = {
        {"SENDING", 0, F, 1},                             // case does not matter
        {"sending", 1, F, 1},                             // the start row itself
        {"sending", 2, F, 3},  {"sending", 4, F, 1},      // round the end
        {"sending", 0, B, 3},                             // round the beginning
        {"sending", 2, B, 1},  {"information", 3, F, 3},  // any shown column
        {"12:00", 2, B, 2},    {"sending", 7, F, 3},      // start beyond the rows is taken round
        {"sending", -1, B, 3}, {"nothing like it", 0, F, -1}, {"", 0, F, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindLogRow(rows, c.text, c.start, c.direction), c.found)
            << c.text << " from " << c.start;
    EXPECT_EQ(FindLogRow(QStandardItemModel(), "x", 0, F), -1);
}

class MessageLogToolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(&other);
        layout->addWidget(view);
        view->AddMessage(MessageType::Information, "Tessaro started");
        view->AddMessage(MessageType::Warning, "Unexpected TPI RSVN message");
        view->AddMessage(MessageType::Success, "Connected to 127.0.0.1");
        view->AddMessage(MessageType::Error, "Timeout waiting for RSSI7 response");
        view->AddMessage(MessageType::Information, "Sending L1RX channel 5");
        // Rows of a burst join the table when the refresh interval ends; now, for the tests.
        view->ShowWaitingRows();
        window.resize(700, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        view->setFocus();
    }

    QString Message(int row) const
    {
        return view->model()->index(row, MessageLog::MessageColumn).data().toString();
    }
    QString Stamp(int row) const
    {
        return view->model()->index(row, MessageLog::TimestampColumn).data().toString();
    }
    int CurrentRow() const { return view->currentIndex().row(); }

    QWidget window;
    QLineEdit other;
    CMessageView *view = new CMessageView;
};

TEST_F(MessageLogToolsTest, TheFilterShowsOnlyErrorsAndWarningsAndSaysSo)
{
    view->SetErrorsAndWarningsOnly(true);
    ASSERT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(Message(0), "Unexpected TPI RSVN message");
    EXPECT_EQ(Message(1), "Timeout waiting for RSSI7 response");
    EXPECT_EQ(view->model()->headerData(MessageLog::MessageColumn, Qt::Horizontal).toString(),
              "Message (errors and warnings only)");
    // Rows that come while filtered are filtered too, and the log keeps them all.
    view->AddMessage(MessageType::Information, "Sending L1RX channel 6");
    view->AddMessage(MessageType::Error, "Failed to send TPI message");
    view->ShowWaitingRows();
    EXPECT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(Message(2), "Failed to send TPI message");
    EXPECT_EQ(view->Log().rowCount(), 7);

    view->SetErrorsAndWarningsOnly(false);
    EXPECT_EQ(view->model()->rowCount(), 7);
    EXPECT_EQ(view->model()->headerData(MessageLog::MessageColumn, Qt::Horizontal).toString(),
              "Message");

    // The menu's two choices are the same switch.
    for (QAction *action : view->Actions())
        if (action->text() == "Show &Errors and Warnings Only")
            action->trigger();
    EXPECT_TRUE(view->ErrorsAndWarningsOnly());
    EXPECT_EQ(view->model()->rowCount(), 3);
}

TEST_F(MessageLogToolsTest, CtrlCCopiesTheSelectedRowsAsTheCommandLinePrintsThem)
{
    QApplication::clipboard()->setText("before");
    view->selectionModel()->select(view->model()->index(3, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // In the order of the log, whatever the order of selecting.
    EXPECT_EQ(QApplication::clipboard()->text(),
              Stamp(1) + "\tWarning\tUnexpected TPI RSVN message\n" + Stamp(3)
                  + "\tError\tTimeout waiting for RSSI7 response\n");

    // The message as shown, its control characters escaped.
    view->AddMessage(MessageType::Warning, "bell\x07here");
    view->ShowWaitingRows();
    view->clearSelection();
    view->selectRow(5);
    const QString copied = view->SelectedRowsText();
    EXPECT_EQ(copied, Stamp(5) + "\tWarning\t" + Message(5) + "\n");
    EXPECT_FALSE(copied.contains(QChar(7)));

    // Ctrl+C belongs to the log only while it has the focus.
    QApplication::clipboard()->setText("kept");
    other.setFocus();
    other.clear();
    QTest::keyClick(&other, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(MessageLogToolsTest, SaveLogWritesEveryRowAsTheCommandLinePrintsThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("session.log");
    view->SetErrorsAndWarningsOnly(true);  // the saved log is the whole log
    QString suggested;
    view->chooseLogFile = [&](QWidget *, const QString &name) {
        suggested = name;
        return file;
    };
    view->SaveLog();
    EXPECT_TRUE(suggested.endsWith(".txt"));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(saved.readAll()).split('\n');
    ASSERT_EQ(lines.size(), 6) << "five rows, each ending in a line end";
    EXPECT_EQ(lines.back(), "");
    const QRegularExpression row(
        "^\\d\\d:\\d\\d:\\d\\d\\t(Error|Warning|Success|Information)\\t.+$");
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(row.match(lines[i]).hasMatch()) << lines[i].toStdString();
    EXPECT_TRUE(lines[0].endsWith("\tInformation\tTessaro started"));
    EXPECT_TRUE(lines[4].endsWith("\tInformation\tSending L1RX channel 5"));

    // Cancelled: nothing written. A folder that does not exist: a box, nothing written.
    view->chooseLogFile = [](QWidget *, const QString &) { return QString(); };
    view->SaveLog();
    const QString nowhere = folder.filePath("no such folder/session.log");
    view->chooseLogFile = [&](QWidget *, const QString &) { return nowhere; };
    const QString box = CloseModalMessageBox([&] { view->SaveLog(); });
    EXPECT_TRUE(box.startsWith("Could not save the log to " + nowhere)) << box.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(MessageLogToolsTest, CtrlFFindsRowsFromTheKeyboard)
{
    MessageFindBar *bar = view->FindBar();
    EXPECT_FALSE(bar->isVisible());
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    QLineEdit *field = bar->TextField();
    EXPECT_TRUE(field->hasFocus());

    QTest::keyClicks(field, "rssi");  // typing searches at once
    EXPECT_EQ(CurrentRow(), 3);
    QTest::keyClicks(field, "7 r");
    EXPECT_EQ(CurrentRow(), 3) << "the current row still matches";
    field->clear();
    QTest::keyClicks(field, "RSVN");
    EXPECT_EQ(CurrentRow(), 1);

    field->selectAll();
    QTest::keyClicks(field, "sending");
    EXPECT_EQ(CurrentRow(), 4);
    field->selectAll();
    QTest::keyClicks(field, "o");  // rows 0, 2 and 3
    const int first = CurrentRow();
    QTest::keyClick(field, Qt::Key_Return);
    const int second = CurrentRow();
    EXPECT_NE(second, first);
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(CurrentRow(), first) << "Shift+Return goes back";

    // Going round the end says so; a text in no row says so and keeps the row.
    field->selectAll();
    QTest::keyClicks(field, "tessaro started");
    EXPECT_EQ(CurrentRow(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(bar->Outcome(), "Search wrapped");
    QTest::keyClicks(field, " twice");
    EXPECT_EQ(bar->Outcome(), "Not found");
    EXPECT_EQ(CurrentRow(), 0);

    // Escape closes the bar and gives the focus back to the rows; F3 finds again.
    field->selectAll();
    QTest::keyClicks(field, "channel");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(view->hasFocus());
    view->AddMessage(MessageType::Information, "Sending L1RX channel 6");
    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(CurrentRow(), 5);
}

TEST_F(MessageLogToolsTest, FindSearchesTheRowsShown)
{
    view->SetErrorsAndWarningsOnly(true);
    EXPECT_FALSE(view->Find("Tessaro started", FindDirection::Forward, true));
    EXPECT_TRUE(view->Find("timeout", FindDirection::Forward, true));
    EXPECT_EQ(Message(CurrentRow()), "Timeout waiting for RSSI7 response");
}

}  // namespace
