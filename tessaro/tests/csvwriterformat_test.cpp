// SPDX-License-Identifier: MIT
// The survey file writer's own formatting of values and times of day gives the very text
// that printf's "%.1f" and strftime's "%H:%M:%S" give.
#include "core/onedecimal.h"
#include "core/timeformat.h"
#include "localzone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string OneDecimal(double value)
{
    char text[kOneDecimalMaxChars];
    return std::string(text, WriteOneDecimal(text, value));
}

std::string Printf(double value)
{
    char text[kOneDecimalMaxChars + 1];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string TimeOfDay(LocalTimeOfDayFormatter &formatter, SampleTime t)
{
    char text[LocalTimeOfDayFormatter::kChars];
    return std::string(text, formatter.Write(text, t));
}

} // namespace

TEST(OneDecimal, RoundsAsPrintfDoes)
{
    const struct {
        double value;
        std::string text;
    } cases[] = {
        {-96.45, "-96.5"},   // stored a little beyond -96.45
        {-96.55, "-96.5"},   // stored a little short of -96.55
        {0.05, "0.1"},       {-0.05, "-0.1"},
        {-0.04, "-0.0"},     {-0.0, "-0.0"},       {0.0, "0.0"},
        {0.25, "0.2"},       {0.35, "0.3"},        {-0.75, "-0.8"},  // exact halves go to even
        {12.25, "12.2"},     {99.95, "100.0"},     {-240.0, "-240.0"},
        {1e15, "1000000000000000.0"},
        {67108623.984375, "67108624.0"},
        {2251799813685248.5, "2251799813685248.5"},  // a half that a double holds exactly
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OneDecimal(c.value), c.text) << c.value;
        EXPECT_EQ(Printf(c.value), c.text) << c.value;
    }
    for (double value : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min(), -1e300})
        EXPECT_EQ(OneDecimal(value), Printf(value)) << value;
}

TEST(OneDecimal, AgreesWithPrintfOnManyValues)
{
    std::mt19937_64 random(1426);
    std::uniform_real_distribution<double> level(-300.0, 300.0);
    std::uniform_int_distribution<int> tenths(-30000, 30000);
    std::uniform_int_distribution<int> exponent(-3, 17);
    for (int i = 0; i < 20000; ++i) {
        // Values around the survey's range and of every size up to far beyond it, halfway
        // points between two tenths and their neighbours, exact halves (quarters), and
        // arbitrary bit patterns.
        const double half = (tenths(random) + 0.5) / 10.0;
        const double quarter = tenths(random) / 4.0;
        const double scaled = level(random) * std::pow(10.0, exponent(random));
        uint64_t bits = random();
        double anyBits;
        std::memcpy(&anyBits, &bits, sizeof anyBits);
        for (double value : {level(random), half, std::nextafter(half, 0.0), std::nextafter(half, 1e9),
                             quarter, scaled, std::nextafter(scaled, 0.0), anyBits})
            ASSERT_EQ(OneDecimal(value), Printf(value)) << value;
    }
}

// One formatter over the hours around a change of the UTC offset, in time order, backwards
// and shuffled, compared second by second with a conversion of its own for each.
TEST(LocalTimeOfDayFormatter, AgreesWithLocalTimeAcrossOffsetChanges)
{
    const struct {
        const char *zone;
        SampleTime change;  // an offset change, UTC
    } cases[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1711846800},       // 2024-03-31 02:00 becomes 03:00
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1729990800},       // 2024-10-27 03:00 becomes 02:00
        {"LHST-10:30LHDT-11,M10.1.0,M4.1.0", 1728142200}, // half an hour forward
        {"LHST-10:30LHDT-11,M10.1.0,M4.1.0", 1712415600}, // half an hour back
        // East of UTC on 1 January 1970: times before the epoch, and summer time from
        // half past noon of that day.
        {"AAA-1BBB-2,J1/12:30,J300", 11 * 3600 + 30 * 60},
        {"AAA-9", 0},
        {"CCC+5", 0},
    };
    std::mt19937 random(7);
    for (const auto &c : cases) {
        LocalZone zone(c.zone);
        std::vector<SampleTime> times;
        for (SampleTime t = c.change - 2 * 3600 - 17; t < c.change + 2 * 3600 + 17; ++t)
            times.push_back(t);
        std::vector<std::vector<SampleTime>> orders = {times, {times.rbegin(), times.rend()}, times};
        std::shuffle(orders[2].begin(), orders[2].end(), random);
        for (const std::vector<SampleTime> &order : orders) {
            LocalTimeOfDayFormatter formatter;
            for (SampleTime t : order)
                ASSERT_EQ(TimeOfDay(formatter, t), FormatLocalTime(t, "%H:%M:%S")) << c.zone << " at " << t;
        }
    }
}

TEST(LocalTimeOfDayFormatter, WritesNothingForTimesThatCannotBeConverted)
{
    LocalZone zone("UTC0");
    LocalTimeOfDayFormatter formatter;
    EXPECT_EQ(TimeOfDay(formatter, 3600), "01:00:00");
    EXPECT_EQ(TimeOfDay(formatter, std::numeric_limits<SampleTime>::max()), "");
    EXPECT_EQ(TimeOfDay(formatter, 3601), "01:00:01");
}
