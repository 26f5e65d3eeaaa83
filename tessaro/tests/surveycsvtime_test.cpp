// SPDX-License-Identifier: MIT
// Times of day read from a file lie on 1 January 1970, local time, and survive a round
// trip through the writer in any zone.
#include "core/csvfield.h"
#include "core/timeofday.h"
#include "localzone.h"
#include "surveycsvtesting.h"

#include <gtest/gtest.h>

namespace {

// POSIX rules: east of UTC (with a half hour), west of UTC, UTC itself, and a zone whose
// summer time is in force in January.
const char *const kZones[] = {"AAA-9", "BBB-5:30", "CCC+5", "CCC+11", "UTC0",
                              "NZST-12NZDT,M9.5.0,M4.1.0/3"};

struct ZoneCase {
    const char *zone;
    TimeOfDay time;
    SampleTime expected;
};

} // namespace

TEST(TimeOfDayZones, LiesOnFirstOfJanuary1970LocalTime)
{
    const ZoneCase cases[] = {
        {"AAA-9", {0, 0, 0}, -9 * 3600},
        {"AAA-9", {8, 59, 59}, -1},
        {"AAA-9", {9, 0, 0}, 0},
        {"BBB-5:30", {5, 29, 59}, -1},
        {"CCC+5", {0, 0, 0}, 5 * 3600},
        {"CCC+5", {23, 59, 59}, 5 * 3600 + 86399},
        {"UTC0", {18, 35, 17}, 18 * 3600 + 35 * 60 + 17},
        {"NZST-12NZDT,M9.5.0,M4.1.0/3", {0, 0, 0}, -13 * 3600},
        // Summer time starts at noon of that very day: the offset changes within it.
        {"AAA-1BBB-2,J1/12,J300", {11, 59, 59}, 10 * 3600 + 59 * 60 + 59},
        {"AAA-1BBB-2,J1/12,J300", {13, 0, 0}, 11 * 3600},
    };
    for (const ZoneCase &c : cases) {
        LocalZone zone(c.zone);
        EXPECT_EQ(LocalTimeOn1970(c.time), c.expected) << c.zone;
        EXPECT_EQ(Jan1970Clock().At(c.time), c.expected) << c.zone;
    }
}

TEST(TimeOfDayZones, ParseTimeOfDayGivesMidnightOnFailure)
{
    for (const char *rule : kZones) {
        LocalZone zone(rule);
        bool ok = true;
        EXPECT_EQ(ParseTimeOfDay("25:00:00", ok), LocalTimeOn1970({0, 0, 0})) << rule;
        EXPECT_FALSE(ok);
        EXPECT_EQ(FormatLocalTime(ParseTimeOfDay("7:5:3", ok), "%Y-%m-%d %H:%M:%S"), "1970-01-01 07:05:03")
            << rule;
        EXPECT_TRUE(ok);
    }
}

// A survey taken on some day, written, read back, and written again: the times of day
// stay, and the second generation is byte for byte the first.
TEST_F(CsvReaderTest, TimesOfDaySurviveRoundTripsInEveryZone)
{
    const SampleTime takenAt[] = {1328034917, 1328034917 + 6 * 3600, 1328034917 + 13 * 3600 + 1};
    for (const char *rule : kZones) {
        LocalZone zone(rule);
        store.ResetSurvey();
        for (SampleTime t : takenAt)
            store.AddSample(t, 1, 10, RssiValues{-90, -91, -92, -93, -94, -95, -96}, false);
        const std::string written = WrittenSampleLines(store);

        ASSERT_TRUE(Read(kWrittenSurvey.substr(0, kWrittenSurvey.find("18:36:02")) + written)) << error;
        ASSERT_EQ(store.GetSamples().size(), std::size(takenAt));
        for (std::size_t i = 0; i < std::size(takenAt); ++i) {
            const SampleTime read = store.GetSamples()[i].time;
            EXPECT_EQ(FormatLocalTime(read, "%Y-%m-%d"), "1970-01-01") << rule;
            EXPECT_EQ(FormatLocalTime(read, "%H:%M:%S"), FormatLocalTime(takenAt[i], "%H:%M:%S")) << rule;
        }
        EXPECT_EQ(WrittenSampleLines(store), written) << rule;
    }
}
