// SPDX-License-Identifier: MIT
// The channel history: rows newest first, missing cells, antenna selection, the scan wrap
// and the limit on the number of scans.
#include "core/channelhistory.h"

#include "core/surveystore.h"

#include <gtest/gtest.h>

namespace {

RssiValues Ramp(double first)
{
    // first, first - 1, ..., first - 6: their mean is first - 3.
    RssiValues values;
    for (int k = 0; k < kElementCount; ++k)
        values[size_t(k)] = first - k;
    return values;
}

class ChannelHistoryTest : public ::testing::Test {
protected:
    void Add(uint8_t scan, int channel, double first)
    {
        store.SetCurrentScan(scan);
        store.AddSample(1000, scan, channel, Ramp(first), false);
    }
    SurveyStore store;
};

}  // namespace

TEST_F(ChannelHistoryTest, EmptyStoreHasNoRows)
{
    const ChannelHistory history = GetChannelHistory(store, kAllAntennae);
    EXPECT_EQ(history.ScanCount(), 0);
    EXPECT_FALSE(history.Cell(0, 1).has_value());
}

// Scans 3, 4 and 5 with channel 7 missing from scan 4: three rows, newest first, with the
// hole marked, and cells out of range empty.
TEST_F(ChannelHistoryTest, RowsNewestFirstWithMissingCells)
{
    Add(3, 5, -90.0);
    Add(3, 7, -100.0);
    Add(4, 5, -91.0);
    Add(5, 5, -92.0);
    Add(5, 7, -102.0);
    const ChannelHistory history = GetChannelHistory(store, kAllAntennae);
    ASSERT_EQ(history.ScanCount(), 3);
    EXPECT_EQ(history.ScanNumber(0), 5);
    EXPECT_EQ(history.ScanNumber(2), 3);
    EXPECT_EQ(history.Cell(0, 5), -95.0);  // mean of -92 .. -98
    EXPECT_EQ(history.Cell(1, 5), -94.0);
    EXPECT_EQ(history.Cell(2, 5), -93.0);
    EXPECT_EQ(history.Cell(0, 7), -105.0);
    EXPECT_FALSE(history.Cell(1, 7).has_value());
    EXPECT_EQ(history.Cell(2, 7), -103.0);
    EXPECT_FALSE(history.Cell(0, 6).has_value());
    for (const auto &[row, channel] : {std::pair{-1, 5}, {3, 5}, {0, 0}, {0, 252}})
        EXPECT_FALSE(history.Cell(row, channel).has_value()) << row << "," << channel;
}

// A selected element shows its own value; the mean of all seven matches the channel bar's
// latest value.
TEST_F(ChannelHistoryTest, AntennaSelectsTheElementOrTheMean)
{
    Add(0, 9, -80.0);
    EXPECT_EQ(GetChannelHistory(store, 0).Cell(0, 9), -80.0);
    EXPECT_EQ(GetChannelHistory(store, 6).Cell(0, 9), -86.0);
    const ChannelStats stats = store.GetChannelStats(StatsSettings{}, -1);
    EXPECT_EQ(GetChannelHistory(store, kAllAntennae).Cell(0, 9), stats.points[8].GetLatest());
}

// A scan in progress without samples yet still heads the picture as an empty row, and the
// rows count back across the wrap from 0 to 255.
TEST_F(ChannelHistoryTest, CountsBackAcrossTheWrap)
{
    Add(254, 1, -90.0);
    Add(255, 1, -91.0);
    store.SetCurrentScan(1);
    const ChannelHistory history = GetChannelHistory(store, kAllAntennae);
    ASSERT_EQ(history.ScanCount(), 4);
    EXPECT_EQ(history.ScanNumber(0), 1);
    EXPECT_EQ(history.ScanNumber(1), 0);
    EXPECT_EQ(history.ScanNumber(3), 254);
    EXPECT_FALSE(history.Cell(0, 1).has_value());
    EXPECT_EQ(history.Cell(2, 1), -94.0);
    EXPECT_EQ(history.Cell(3, 1), -93.0);
}

// Of two samples of one channel in one scan (a file may hold them) the newer is shown.
TEST_F(ChannelHistoryTest, NewerSampleOfAScanWins)
{
    Add(2, 4, -90.0);
    Add(2, 4, -70.0);
    EXPECT_EQ(GetChannelHistory(store, 0).Cell(0, 4), -70.0);
}

// 120 scans in the store: the history keeps the latest 100, and fewer when asked.
TEST_F(ChannelHistoryTest, KeepsTheLatestScansOnly)
{
    for (int scan = 0; scan < 120; ++scan)
        Add(uint8_t(scan), 1, -60.0 - scan);
    const ChannelHistory full = GetChannelHistory(store, 0);
    ASSERT_EQ(full.ScanCount(), ChannelHistory::kMaxScans);
    EXPECT_EQ(full.ScanNumber(99), 20);
    EXPECT_EQ(full.Cell(99, 1), -80.0);
    const ChannelHistory five = GetChannelHistory(store, 0, 5);
    ASSERT_EQ(five.ScanCount(), 5);
    EXPECT_EQ(five.Cell(4, 1), -175.0);
}

TEST_F(ChannelHistoryTest, FormatsOneChannelPerScan)
{
    Add(254, 3, -90.0);
    Add(255, 4, -80.0);
    Add(0, 3, -90.44);
    EXPECT_EQ(FormatChannelHistory(GetChannelHistory(store, 0), 3),
              "scan 0 age 0 -90.440\nscan 255 age 1 missing\nscan 254 age 2 -90.000\n");
    EXPECT_EQ(FormatChannelHistory(GetChannelHistory(SurveyStore{}, 0), 3), "");
}
