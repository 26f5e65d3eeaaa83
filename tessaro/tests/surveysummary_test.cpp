// SPDX-License-Identifier: MIT
// The end-of-survey summary on a fixed survey file, and the bearing of a direction.
#include "surveycsvtesting.h"

#include "core/surveysummary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two scans of six channels. Channel 5 is the strongest by mean, with element 5 (which
// points towards Starboard) 20 dB above the others; channel 4 swings the most; channels 2
// and 3 have the same mean.
const char kSurvey[] =
    "Site,Mast\r\n"
    "\r\n"
    "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n"
    "12:00:00,0,1,0,-90,-90,-90,-90,-90,-90,-90\r\n"
    "12:00:01,0,2,0,-70,-70,-70,-70,-70,-70,-70\r\n"
    "12:00:02,0,3,0,-75,-75,-75,-75,-75,-75,-75\r\n"
    "12:00:03,0,4,0,-100,-100,-100,-100,-100,-100,-100\r\n"
    "12:00:04,0,5,0,-60,-60,-60,-60,-40,-60,-60\r\n"
    "12:00:05,0,6,0,-110,-110,-110,-110,-110,-110,-110\r\n"
    "12:00:06,1,1,0,-80,-80,-80,-80,-80,-80,-80\r\n"
    "12:00:07,1,2,0,-70,-70,-70,-70,-70,-70,-70\r\n"
    "12:00:08,1,3,0,-65,-65,-65,-65,-65,-65,-65\r\n"
    "12:00:09,1,4,0,-60,-60,-60,-60,-60,-60,-60\r\n"
    "12:00:10,1,5,0,-60,-60,-60,-60,-40,-60,-60\r\n"
    "12:00:11,1,6,0,-110,-110,-110,-110,-110,-110,-110\r\n";

class SurveySummaryTest : public CsvReaderTest {
protected:
    StatsSettings settings;
};

TEST_F(SurveySummaryTest, NamesTheStrongestChannelsTheWidestSpreadAndTheArrival)
{
    ASSERT_TRUE(Read(kSurvey)) << error;
    const SurveySummary summary = SummarizeSurvey(store, settings);
    EXPECT_EQ(summary.scans, 2);
    EXPECT_EQ(summary.samples, 12u);
    ASSERT_TRUE(summary.arrival);
    EXPECT_NEAR(summary.arrival->bearingDeg, 90.0, 1e-9);
    EXPECT_EQ(FormatSurveySummary(summary),
              "Survey: 2 scans, 12 samples\n"
              "Strongest channels by mean:\n"
              "  channel   5  mean  -57.1 dB  peak  -40.0 dB\n"
              "  channel   2  mean  -70.0 dB  peak  -70.0 dB\n"
              "  channel   3  mean  -70.0 dB  peak  -65.0 dB\n"
              "  channel   4  mean  -80.0 dB  peak  -60.0 dB\n"
              "  channel   1  mean  -85.0 dB  peak  -80.0 dB\n"
              "Widest mean-to-peak spread: channel 4, 20.0 dB (mean -80.0, peak -60.0)\n"
              "Arrival of channel 5: bearing 90 degrees clockwise from Fore, off-centre 0.95\n");
}

TEST_F(SurveySummaryTest, FollowsTheSelectedAntenna)
{
    ASSERT_TRUE(Read(kSurvey)) << error;
    settings.selectedAntenna = 4;  // element 5
    const SurveySummary summary = SummarizeSurvey(store, settings);
    ASSERT_EQ(summary.strongest.size(), 5u);
    EXPECT_EQ(summary.strongest[0].channel, 5);
    EXPECT_DOUBLE_EQ(summary.strongest[0].mean, -40.0);
    EXPECT_DOUBLE_EQ(summary.strongest[0].peak, -40.0);
}

TEST_F(SurveySummaryTest, AnEmptySurveySaysSo)
{
    const SurveySummary summary = SummarizeSurvey(store, settings);
    EXPECT_FALSE(summary.arrival);
    EXPECT_EQ(FormatSurveySummary(summary), "Survey: 0 scans, 0 samples\nNo channel has samples in the window.\n");
}

TEST(Arrival, BearingIsClockwiseFromForeAndOffCentreIsTheOffsetLength)
{
    // x points to Starboard, y to Fore; a direction 60 degrees above the horizon (as the
    // outer elements point) has off-centre 1.
    const double up = std::sqrt(3.0);
    const struct {
        double x, y, z;
        double bearing, offCentre;
    } cases[] = {
        {0, 1, up, 0, 1},        {1, 0, up, 90, 1},  {0, -1, up, 180, 1},
        {-1, 0, up, 270, 1},     {1, 1, 2, 45, 1},   {-0.5, 0.5, 10, 315, 0.1414},
        {0, 0, 1, 0, 0},         {0, 0, 0, 0, 0},  // nothing usable: straight above
    };
    for (const auto &c : cases) {
        cDirection direction;
        direction.x = c.x;
        direction.y = c.y;
        direction.z = c.z;
        direction.valid = true;
        const Arrival arrival = ArrivalFrom(direction);
        EXPECT_NEAR(arrival.bearingDeg, c.bearing, 1e-6) << c.x << "," << c.y;
        EXPECT_NEAR(arrival.offCentre, c.offCentre, 1e-3) << c.x << "," << c.y;
    }
}

}  // namespace
