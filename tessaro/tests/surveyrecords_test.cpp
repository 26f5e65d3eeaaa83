// SPDX-License-Identifier: MIT
#include "core/param.h"
#include "core/rssi.h"
#include "core/surveypoint.h"

#include <gtest/gtest.h>

#include <limits>

// Checks the small value types that the statistics are built from: samples, the time format,
// parameters and survey points. A survey point needs an index and at least one value to be valid,
// and it collects values through AddValue or, for the elements of one sample, AddValues. It
// expects the newest value first, because the first one added stays the latest.
TEST(Rssi, ConstructorsFillTimeChannelValuesAndScan)
{
    const SampleTime before = CurrentTime();
    const cRssi blank;
    const cRssi now(7, 42, {1, 2, 3, 4, 5, 6, 7});
    const SampleTime after = CurrentTime();
    EXPECT_EQ(blank.channel, 0);
    EXPECT_EQ(blank.rssi, RssiValues{});
    EXPECT_EQ(now.scan, 7);
    EXPECT_EQ(now.channel, 42);
    EXPECT_EQ(now.rssi[6], 7.0);
    // Both constructors stamp the current time, so the two stamps must lie between the readings
    // before and after; equal times are allowed because the clock may not have moved.
    for (SampleTime t : {blank.time, now.time}) {
        EXPECT_GE(t, before);
        EXPECT_LE(t, after);
    }
}

TEST(TimeFormat, FailedConversionGivesEmptyText)
{
    // The largest time value lies far beyond any year the calendar conversion can represent.
    EXPECT_EQ(FormatLocalTime(std::numeric_limits<SampleTime>::max(), "%H:%M:%S"), "");
}

TEST(Param, DefaultIsUndefined)
{
    const cParam blank;
    EXPECT_EQ(blank.key, "Undefined");
    EXPECT_EQ(blank.value, "Undefined");
}

TEST(SurveyPoint, StartsInvalidAndNeedsAnIndexAndAValue)
{
    cSurveyPoint point;
    EXPECT_FALSE(point.IsValid());
    EXPECT_FALSE(point.IsFlagged());
    EXPECT_EQ(point.GetSampleCount(), 0);
    point.AddValue(-50.0);
    EXPECT_FALSE(point.IsValid());  // index still -1
    point.SetIndex(4);
    EXPECT_TRUE(point.IsValid());
    EXPECT_EQ(point.GetIndex(), 4);

    // The other half of the rule: an index without a value is not enough.
    cSurveyPoint indexOnly;
    indexOnly.SetIndex(1);
    EXPECT_FALSE(indexOnly.IsValid());
}

TEST(SurveyPoint, SingleValuesKeepTheFirstAsLatestAndTheLargestAsPeak)
{
    cSurveyPoint point;
    point.SetIndex(1);
    for (double v : {-80.0, -70.0, -90.0, -70.0})
        point.AddValue(v);
    EXPECT_EQ(point.GetLatest(), -80.0);
    EXPECT_EQ(point.GetPeak(), -70.0);
    // (-80 - 70 - 90 - 70) / 4 = -310 / 4 = -77.5.
    EXPECT_EQ(point.GetMean(), -77.5);
    EXPECT_EQ(point.GetSampleCount(), 4);
    // Each AddValue counts as a sample of its own, so the two counts agree here, unlike with
    // AddValues.
    EXPECT_EQ(point.GetValueCount(), 4);

    // Values below the initial peak floor never become the peak.
    cSurveyPoint low;
    low.SetIndex(1);
    low.AddValue(-3e9);
    EXPECT_EQ(low.GetPeak(), -2147483648.0);
}

TEST(SurveyPoint, SevenValuesOfOneSampleCountAsOneSample)
{
    cSurveyPoint point;
    point.SetIndex(9);
    const double first[7] = {-90, -91, -92, -93, -94, -95, -96};
    const double second[7] = {-80, -80, -80, -80, -80, -80, -80};
    point.AddValues(first, 7);
    // The latest is the mean of the sample's seven values, -651 / 7 = -93, not its first value.
    EXPECT_EQ(point.GetLatest(), -93.0);
    EXPECT_EQ(point.GetMean(), -93.0);
    EXPECT_EQ(point.GetPeak(), -90.0);
    EXPECT_EQ(point.GetValueCount(), 7);
    EXPECT_EQ(point.GetSampleCount(), 1);
    point.AddValues(second, 7);
    EXPECT_EQ(point.GetLatest(), -93.0);
    // All 14 values weigh the same: (-651 - 560) / 14 = -86.5.
    EXPECT_DOUBLE_EQ(point.GetMean(), -86.5);
    EXPECT_EQ(point.GetPeak(), -80.0);
    EXPECT_EQ(point.GetValueCount(), 14);
    EXPECT_EQ(point.GetSampleCount(), 2);
}
