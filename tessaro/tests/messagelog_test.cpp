// SPDX-License-Identifier: MIT
// The message log model: rows, columns, colours, the 1000-row cap and staged rows joining
// the table in one change.
#include "sessiontestsupport.h"

#include "core/messagelog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives the message log both as a Qt item model and through its own row list and text. Rows enter
// in two ways: AddMessage puts one in the table at once, while Stage holds it back until
// PublishStaged moves all the waiting rows in together. Both ways share the cap of kMaxRows, which
// drops the oldest rows first. The tests listen to the model's row signals as well as its
// contents, because attached views follow the signals. Timestamps come from the running clock, so
// they are checked for their form or read back from the rows.
TEST(MessageLog, RowShowsTimeTypeAndTextInTheirColumns)
{
    MessageLog log;
    log.AddMessage(MessageType::Warning, "Unexpected TPI RSVN message");
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.columnCount(), 4);
    const auto cell = [&](int column, int role = Qt::DisplayRole) {
        return log.data(log.index(0, column), role);
    };
    EXPECT_TRUE(IsClockTime(cell(MessageLog::TimestampColumn).toString().toStdString()));
    EXPECT_EQ(cell(MessageLog::IconColumn).toString(), "");
    EXPECT_EQ(cell(MessageLog::TypeColumn).toString(), "Warning");
    EXPECT_EQ(cell(MessageLog::MessageColumn).toString(), "Unexpected TPI RSVN message");
    // Every column shares the row's type and colour.
    for (int column = 0; column < 4; ++column) {
        // The type and the colour belong to the row, so the empty icon column must answer these
        // roles too.
        EXPECT_EQ(cell(column, MessageLog::TypeRole).toInt(), int(MessageType::Warning));
        // The colour is packed as red, green, blue: 0xFFA500 is 255, 165, 0, the warning colour in
        // the table of the next test.
        EXPECT_EQ(cell(column, MessageLog::ColourRole).toUInt(), 0xFFA500u);
    }
    const char *captions[] = {"", "Timestamp", "Type", "Message"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(log.headerData(column, Qt::Horizontal).toString(), captions[column]);
}

TEST(MessageLog, TypesHaveTheirTextsAndColours)
{
    const struct {
        MessageType type;
        const char *text;
        LogColour colour;
    } cases[] = {
        {MessageType::Error, "Error", {255, 0, 0}},
        {MessageType::Warning, "Warning", {255, 165, 0}},
        {MessageType::Success, "Success", {7, 110, 13}},
        {MessageType::Information, "Information", {0, 0, 255}},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(MessageTypeText(c.type), c.text);
        EXPECT_EQ(MessageTypeColour(c.type), c.colour) << c.text;
    }
}

TEST(MessageLog, KeepsAtMostTheNewestThousandRows)
{
    MessageLog log;
    // Counts removal signals, not removed rows.
    int removed = 0;
    QObject::connect(&log, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    log.AddMessage(MessageType::Information, "Tessaro started");
    // Starts at 2 because "Tessaro started" is row 1, so the number in each text is its place in
    // the log and the loop ends exactly at the cap.
    for (int i = 2; i <= 1000; ++i)
        log.AddMessage(MessageType::Information, "row " + std::to_string(i));
    EXPECT_EQ(log.rowCount(), 1000);
    EXPECT_EQ(log.Rows().front().text, "Tessaro started");
    EXPECT_EQ(removed, 0);
    // Row 1001 pushes out only the oldest row, which leaves "row 2" in front.
    log.AddMessage(MessageType::Error, "row 1001");
    EXPECT_EQ(log.rowCount(), 1000);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(log.Rows().front().text, "row 2");
    EXPECT_EQ(log.Rows().back().text, "row 1001");
    EXPECT_EQ(log.data(log.index(999, MessageLog::TypeColumn)).toString(), "Error");
    // Rows are counted from 0, so 999 is the last one and 1000 must give an invalid value.
    EXPECT_FALSE(log.data(log.index(1000, MessageLog::MessageColumn)).isValid());
}

}  // namespace

namespace {

TEST(MessageLog, RowsAsTheCommandLinePrintsThem)
{
    EXPECT_EQ(LogRowText("12:00:01", MessageType::Warning, "Unexpected TPI RSVN message"),
              "12:00:01\tWarning\tUnexpected TPI RSVN message");
    MessageLog log;
    // An empty log gives no text at all, not a lone line break. With rows, each one ends in a line
    // break that LogRowText itself does not add.
    EXPECT_EQ(log.Text(), "");
    log.AddMessage(MessageType::Information, "Tessaro started");
    log.AddMessage(MessageType::Error, "Timeout");
    const auto &rows = log.Rows();
    EXPECT_EQ(log.Text(),
              rows[0].timestamp + "\tInformation\tTessaro started\n" + rows[1].timestamp
                  + "\tError\tTimeout\n");
}

}  // namespace

namespace {

// Rows staged in a burst join the table in one removal of the oldest rows and one
// insertion, however many they are, and the cap holds.
TEST(MessageLog, StagedRowsJoinInOneRemovalAndOneInsertion)
{
    // With 998 rows and 5 staged, 1003 are 3 too many: "published 0" to "published 2" go, then 5
    // come in. With 10 rows and 1200 staged, only the newest 1000 staged rows can stay, so all 10
    // published rows go and "staged 200" leads. The staged rows beyond the cap never enter the
    // table and so cause no signal.
    const struct {
        const char *what;
        int published;
        int staged;
        std::vector<int> removed;   // rows per removal
        std::vector<int> inserted;  // rows per insertion
        const char *first;          // the table's first row afterwards
    } cases[] = {
        {"a burst into an empty log", 0, 3, {}, {3}, "staged 0"},
        {"a burst that fills the log", 990, 10, {}, {10}, "published 0"},
        {"a burst past the cap", 998, 5, {3}, {5}, "published 3"},
        {"a burst longer than the cap", 10, 1200, {10}, {1000}, "staged 200"},
    };
    for (const auto &c : cases) {
        MessageLog log;
        for (int i = 0; i < c.published; ++i)
            log.AddMessage(MessageType::Information, "published " + std::to_string(i));
        // Connected only after the published rows are in, so that the lists record nothing but the
        // change made by PublishStaged.
        std::vector<int> removed, inserted;
        // The signal's first and last row are both included, hence the 1 added to the difference.
        QObject::connect(
            &log, &QAbstractItemModel::rowsRemoved,
            [&](const QModelIndex &, int first, int last) { removed.push_back(last - first + 1); });
        QObject::connect(&log, &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex &, int first, int last) {
                             inserted.push_back(last - first + 1);
                         });
        for (int i = 0; i < c.staged; ++i)
            log.Stage(MessageType::Warning, "staged " + std::to_string(i));
        EXPECT_EQ(log.rowCount(), c.published) << c.what;  // not yet in the table
        EXPECT_TRUE(log.HasStaged()) << c.what;
        log.PublishStaged();
        EXPECT_EQ(removed, c.removed) << c.what;
        EXPECT_EQ(inserted, c.inserted) << c.what;
        EXPECT_EQ(log.rowCount(), std::min(c.published + c.staged, MessageLog::kMaxRows)) << c.what;
        EXPECT_EQ(log.Rows().front().text, c.first) << c.what;
        EXPECT_EQ(log.Rows().back().text, "staged " + std::to_string(c.staged - 1)) << c.what;
        EXPECT_FALSE(log.HasStaged()) << c.what;
        EXPECT_TRUE(IsClockTime(log.Rows().back().timestamp)) << c.what;
        // Nothing left to publish: no change.
        log.PublishStaged();
        EXPECT_EQ(inserted.size(), c.inserted.size()) << c.what;
    }
}

TEST(MessageLog, TextHoldsTheStagedRowsToo)
{
    MessageLog log;
    log.AddMessage(MessageType::Information, "Tessaro started");
    log.Stage(MessageType::Error, "Timeout");
    const std::string text = log.Text();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // published row comes first.
    EXPECT_EQ(text.rfind(log.Rows()[0].timestamp + "\tInformation\tTessaro started\n", 0), 0u);
    // The staged row is not in Rows() yet, so its timestamp is not at hand and the search starts
    // at the tab after it.
    EXPECT_NE(text.find("\tError\tTimeout\n"), std::string::npos);
    // Asking for the text must not publish the staged row as a side effect.
    EXPECT_EQ(log.rowCount(), 1);
}

}  // namespace
