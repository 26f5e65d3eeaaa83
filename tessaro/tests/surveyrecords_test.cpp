#include "core/param.h"
#include "core/rssi.h"
#include "core/surveypoint.h"
#include "localzone.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace {

SampleTime LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return SampleTime(std::mktime(&local));
}

} // namespace

TEST(Rssi, CsvLineShowsLocalTimeScanChannelSquintAndOneDecimalValues)
{
    LocalZone zone("UTC0");
    const cRssi sample(3, LocalTime(2024, 5, 6, 18, 35, 17), 120,
                       {-96.54, -101, -99.3, -104.2, -97.8, -100, -88.44});
    EXPECT_EQ(sample.ToCsvLine(), "18:35:17,3,120,0,-96.5,-101.0,-99.3,-104.2,-97.8,-100.0,-88.4");
    EXPECT_EQ(cRssi(255, 0, 251, {}).ToCsvLine(), "00:00:00,255,251,0,0.0,0.0,0.0,0.0,0.0,0.0,0.0");
}

TEST(Rssi, TimesBeforeTheEpochEastOfUtcFormatBackUnchanged)
{
    LocalZone zone("XST-3");  // three hours east of UTC
    const SampleTime early = LocalTime(1970, 1, 1, 0, 30, 5);
    EXPECT_EQ(early, -(2 * 3600 + 29 * 60 + 55));
    EXPECT_EQ(cRssi(0, early, 1, {}).ToCsvLine().substr(0, 9), "00:30:05,");
}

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
    for (SampleTime t : {blank.time, now.time}) {
        EXPECT_GE(t, before);
        EXPECT_LE(t, after);
    }
}

TEST(TimeFormat, FailedConversionGivesEmptyText)
{
    EXPECT_EQ(FormatLocalTime(std::numeric_limits<SampleTime>::max(), "%H:%M:%S"), "");
}

TEST(Param, DefaultIsUndefinedAndCsvLineIsKeyCommaValue)
{
    const cParam blank;
    EXPECT_EQ(blank.key, "Undefined");
    EXPECT_EQ(blank.value, "Undefined");
    EXPECT_EQ(blank.ToCsvLine(), "Undefined,Undefined");
    EXPECT_EQ(cParam("IMEI", "35").ToCsvLine(), "IMEI,35");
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
    EXPECT_EQ(point.GetMean(), -77.5);
    EXPECT_EQ(point.GetSampleCount(), 4);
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
    EXPECT_EQ(point.GetLatest(), -93.0);
    EXPECT_EQ(point.GetMean(), -93.0);
    EXPECT_EQ(point.GetPeak(), -90.0);
    EXPECT_EQ(point.GetValueCount(), 7);
    EXPECT_EQ(point.GetSampleCount(), 1);
    point.AddValues(second, 7);
    EXPECT_EQ(point.GetLatest(), -93.0);
    EXPECT_DOUBLE_EQ(point.GetMean(), -86.5);
    EXPECT_EQ(point.GetPeak(), -80.0);
    EXPECT_EQ(point.GetValueCount(), 14);
    EXPECT_EQ(point.GetSampleCount(), 2);
}
