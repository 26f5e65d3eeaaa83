// SPDX-License-Identifier: MIT
// The message log model: rows, columns, colours and the 1000-row cap.
#include "sessiontestsupport.h"

#include "core/messagelog.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(cell(column, MessageLog::TypeRole).toInt(), int(MessageType::Warning));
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
    int removed = 0;
    QObject::connect(&log, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    log.AddMessage(MessageType::Information, "Tessaro started");
    for (int i = 2; i <= 1000; ++i)
        log.AddMessage(MessageType::Information, "row " + std::to_string(i));
    EXPECT_EQ(log.rowCount(), 1000);
    EXPECT_EQ(log.Rows().front().text, "Tessaro started");
    EXPECT_EQ(removed, 0);
    log.AddMessage(MessageType::Error, "row 1001");
    EXPECT_EQ(log.rowCount(), 1000);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(log.Rows().front().text, "row 2");
    EXPECT_EQ(log.Rows().back().text, "row 1001");
    EXPECT_EQ(log.data(log.index(999, MessageLog::TypeColumn)).toString(), "Error");
    EXPECT_FALSE(log.data(log.index(1000, MessageLog::MessageColumn)).isValid());
}

}  // namespace

namespace {

TEST(MessageLog, RowsAsTheCommandLinePrintsThem)
{
    EXPECT_EQ(LogRowText("12:00:01", MessageType::Warning, "Unexpected TPI RSVN message"),
              "12:00:01\tWarning\tUnexpected TPI RSVN message");
    MessageLog log;
    EXPECT_EQ(log.Text(), "");
    log.AddMessage(MessageType::Information, "Tessaro started");
    log.AddMessage(MessageType::Error, "Timeout");
    const auto &rows = log.Rows();
    EXPECT_EQ(log.Text(),
              rows[0].timestamp + "\tInformation\tTessaro started\n" + rows[1].timestamp
                  + "\tError\tTimeout\n");
}

}  // namespace
