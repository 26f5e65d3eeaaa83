// SPDX-License-Identifier: MIT
// Survey B compared with a reference survey A: differences per channel, the channels only
// one survey has, the strongest channels, the change of bearing and the verdict.
#include "core/surveycomparison.h"
#include "core/surveystore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A survey of `scans` sweeps over `channels`, each sample's values given by `values`.
SurveyStore MakeSurvey(const std::vector<int> &channels, int scans,
                       const std::function<RssiValues(int channel, int scan)> &values)
{
    SurveyStore store;
    for (int scan = 0; scan < scans; ++scan) {
        if (scan > 0)
            store.StartNewScan();
        // Samples of one sweep share a time and a scan number: scan 2 writes time 1002 for each
        // channel. The scan number is cut to eight bits, so it would repeat after 256 sweeps.
        for (int channel : channels)
            store.AddSample(SampleTime(1000 + scan), uint8_t(scan), channel, values(channel, scan), false);
    }
    return store;
}

// Uneven values: every element and scan different, so that means and peaks differ.
RssiValues Uneven(int channel, int scan)
{
    RssiValues values{};
    // Channel 3 in scan 1 gives the element at index 4 a value of -120 + 21 + 6 - 2.25 + 6 =
    // -89.25. The extra 6 dB lifts it above the last element (12 against 9), so the strongest is
    // not simply the last.
    for (int e = 0; e < 7; ++e)
        values[size_t(e)] = -120.0 + (channel * 7 % 31) + e * 1.5 - (scan % 3) * 2.25 + (e == 4 ? 6.0 : 0.0);
    return values;
}

RssiValues Plus(RssiValues values, double db)
{
    for (double &v : values)
        v += db;
    return values;
}

// Equal values on every element except one, which stands out by 20 dB.
RssiValues StrongOn(int element, double level = -90.0)
{
    RssiValues values;
    values.fill(level);
    // The element is counted from 1 while the array starts at 0, so StrongOn(5) raises values[4].
    // An argument outside 1 to 7 would write outside the array.
    values[size_t(element - 1)] = level + 20.0;
    return values;
}

// In ascending order, because the result is compared with this list index by index, and longer
// than five, so that the limit of five on gainers and strongest channels shows.
const std::vector<int> kChannels = {3, 10, 20, 40, 41, 90, 150};

TEST(SurveyComparison, ThreeDecibelsMoreOnEveryChannelIsPlusThreeEverywhere)
{
    const SurveyStore a = MakeSurvey(kChannels, 4, Uneven);
    const SurveyStore b = MakeSurvey(kChannels, 4, [](int c, int s) { return Plus(Uneven(c, s), 3.0); });
    const SurveyComparison comparison = CompareSurveys(a, b, StatsSettings{});

    ASSERT_EQ(comparison.channels.size(), kChannels.size());
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        const ChannelDifference &d = comparison.channels[i];
        EXPECT_EQ(d.channel, kChannels[i]);
        EXPECT_NEAR(d.MeanChange(), 3.0, 1e-9) << d.channel;
        EXPECT_NEAR(d.PeakChange(), 3.0, 1e-9) << d.channel;
    }
    EXPECT_TRUE(comparison.onlyInReference.empty());
    EXPECT_TRUE(comparison.onlyInCompared.empty());
    EXPECT_EQ(comparison.gainers.size(), 5u);
    EXPECT_TRUE(comparison.losers.empty());
    ASSERT_TRUE(comparison.strongest);
    EXPECT_NEAR(comparison.strongest->Change(), 3.0, 1e-9);
    // Each survey ranks its channels by its own values; a shift that is equal on all channels
    // cannot change that order.
    EXPECT_EQ(comparison.strongest->referenceChannels, comparison.strongest->comparedChannels);
    // The same shift on every element leaves the direction where it was.
    ASSERT_TRUE(comparison.bearing);
    EXPECT_NEAR(comparison.bearing->changeDeg, 0.0, 1e-9);
    EXPECT_EQ(ComparisonVerdict(comparison),
              "B is stronger by 3.0 dB on the five strongest channels; the signal arrives from "
              "the same bearing");
}

TEST(SurveyComparison, AChannelOfOneSurveyIsListedAndNotCounted)
{
    // Channel 200 is far the strongest in A but B never measured it; channel 7 only B has.
    const SurveyStore a = MakeSurvey({1, 2, 200}, 2, [](int c, int) {
        // With six elements at the level and one 20 dB above it, a channel's mean lies 20/7 dB
        // over the level. The means therefore differ as the levels do: channel 1 goes from -100 to
        // -98, channel 2 from -95 to -94.
        return c == 200 ? StrongOn(7, -50.0) : StrongOn(7, c == 1 ? -100.0 : -95.0);
    });
    const SurveyStore b = MakeSurvey({1, 2, 7}, 2, [](int c, int) {
        return StrongOn(7, c == 1 ? -98.0 : c == 2 ? -94.0 : -30.0);
    });
    const SurveyComparison comparison = CompareSurveys(a, b, StatsSettings{});

    EXPECT_EQ(comparison.onlyInReference, std::vector<int>{200});
    EXPECT_EQ(comparison.onlyInCompared, std::vector<int>{7});
    ASSERT_EQ(comparison.channels.size(), 2u);
    EXPECT_EQ(comparison.channels[0].channel, 1);
    EXPECT_EQ(comparison.channels[1].channel, 2);
    EXPECT_NEAR(comparison.channels[0].MeanChange(), 2.0, 1e-9);
    EXPECT_NEAR(comparison.channels[1].MeanChange(), 1.0, 1e-9);
    ASSERT_TRUE(comparison.strongest);
    // Strongest first. The change is the average over these two channels, (2.0 + 1.0) / 2 = 1.5;
    // channel 200 at -50 or channel 7 at -30 would top the ranking if channels of one survey
    // counted.
    EXPECT_EQ(comparison.strongest->referenceChannels, (std::vector<int>{2, 1}));
    EXPECT_NEAR(comparison.strongest->Change(), 1.5, 1e-9);
    ASSERT_TRUE(comparison.bearing);
    EXPECT_EQ(comparison.bearing->channel, 2);
    EXPECT_EQ(ComparisonVerdict(comparison),
              "B is stronger by 1.5 dB on the two strongest channels; the signal arrives from "
              "the same bearing");
}

TEST(SurveyComparison, BearingChangeOfAConstructedDirection)
{
    // Elements 1..6 point to bearings 330, 270, 210, 150, 90 and 30 degrees clockwise from
    // Fore; a signal far stronger on one of them arrives from its bearing.
    const struct {
        // Element 1 to element 6 goes from 330 to 30 degrees, which is 60 clockwise across zero
        // and not -300. Element 2 to element 5 goes from 270 to 90, half a turn, which counts as
        // +180.
        int referenceElement;
        int comparedElement;
        double changeDeg;
        const char *clause;
    } cases[] = {
        {5, 4, 60.0, "the signal arrives 60\u00b0 further clockwise"},
        {5, 6, -60.0, "the signal arrives 60\u00b0 further anticlockwise"},
        {1, 6, 60.0, "the signal arrives 60\u00b0 further clockwise"},  // through Fore
        {6, 1, -60.0, "the signal arrives 60\u00b0 further anticlockwise"},
        {2, 5, 180.0, "the signal arrives 180\u00b0 further clockwise"},
        {3, 3, 0.0, "the signal arrives from the same bearing"},
    };
    for (const auto &c : cases) {
        const SurveyStore a = MakeSurvey({60}, 1, [&](int, int) { return StrongOn(c.referenceElement); });
        const SurveyStore b = MakeSurvey({60}, 1, [&](int, int) { return StrongOn(c.comparedElement); });
        const SurveyComparison comparison = CompareSurveys(a, b, StatsSettings{});
        ASSERT_TRUE(comparison.bearing) << c.referenceElement << " " << c.comparedElement;
        EXPECT_NEAR(comparison.bearing->changeDeg, c.changeDeg, 1e-6)
            << c.referenceElement << " " << c.comparedElement;
        // Moving the strong element leaves the mean of the seven values alone, so the strength
        // part of the verdict is the same in each case and only the clause about direction varies.
        EXPECT_EQ(ComparisonVerdict(comparison),
                  std::string("B is as strong as A on the strongest channel; ") + c.clause);
    }
}

TEST(SurveyComparison, BearingDifferenceTakesTheShortWayRound)
{
    // The result lies above -180 and goes up to +180: a half turn is +180 both from 0 to 180 and
    // from 180 to 0, and 350 to 10 gives 20, not -340.
    const struct {
        double from, to, change;
    } cases[] = {
        {350.0, 10.0, 20.0}, {10.0, 350.0, -20.0}, {0.0, 180.0, 180.0},
        {180.0, 0.0, 180.0}, {90.0, 90.0, 0.0},    {359.5, 0.25, 0.75},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(BearingDifference(c.from, c.to), c.change, 1e-9) << c.from << " -> " << c.to;
}

TEST(SurveyComparison, GainersAndLosersAreTheLargestChangesOfTheirSign)
{
    // Changes of the mean per channel: 1..8 gain 1..8 dB, 9 stays, 10..12 lose 1..3 dB.
    std::vector<int> channels;
    for (int c = 1; c <= 12; ++c)
        channels.push_back(c);
    // Eight channels gain, so only the five largest are kept, 8 down to 4, while the three losers
    // all fit, the deepest fall first. Channel 9 does not change and belongs to neither list.
    const auto change = [](int c) { return c <= 8 ? double(c) : c == 9 ? 0.0 : -double(c - 9); };
    const SurveyStore a = MakeSurvey(channels, 2, [](int, int) { return StrongOn(7); });
    const SurveyStore b = MakeSurvey(channels, 2, [&](int c, int) { return Plus(StrongOn(7), change(c)); });
    const SurveyComparison comparison = CompareSurveys(a, b, StatsSettings{});

    std::vector<int> gainers, losers;
    for (const ChannelDifference &d : comparison.gainers)
        gainers.push_back(d.channel);
    for (const ChannelDifference &d : comparison.losers)
        losers.push_back(d.channel);
    EXPECT_EQ(gainers, (std::vector<int>{8, 7, 6, 5, 4}));
    EXPECT_EQ(losers, (std::vector<int>{12, 11, 10}));
}

TEST(SurveyComparison, FollowsTheWindowAndTheAntennaOfTheSettings)
{
    // B is 7 dB up on element 5 only, and only in its newest scan.
    const SurveyStore a = MakeSurvey({30}, 3, [](int, int) { return StrongOn(7); });
    const SurveyStore b = MakeSurvey({30}, 3, [](int, int scan) {
        RssiValues values = StrongOn(7);
        if (scan == 2)
            values[4] += 7.0;
        return values;
    });
    // The antenna index starts at 0, so 4 selects element 5. A window of one sees only the raised
    // scan: 7 dB on that element, 7 / 7 = 1 over all seven. A window of ten takes in all three
    // scans, which thins this to 7 / 3 and 7 / 21.
    const struct {
        int windowSize;
        int antenna;
        double change;
    } cases[] = {
        {1, kAllAntennae, 1.0},  // a window of one keeps the newest sample of a channel
        {1, 4, 7.0},
        {10, 4, 7.0 / 3.0},
        {10, kAllAntennae, 1.0 / 3.0},
        {10, 3, 0.0},
    };
    for (const auto &c : cases) {
        StatsSettings settings;
        settings.windowSize = c.windowSize;
        settings.selectedAntenna = c.antenna;
        const SurveyComparison comparison = CompareSurveys(a, b, settings);
        ASSERT_EQ(comparison.channels.size(), 1u);
        EXPECT_NEAR(comparison.channels[0].MeanChange(), c.change, 1e-9)
            << c.windowSize << " " << c.antenna;
    }
}

TEST(SurveyComparison, WeakerAndNothingInCommonHaveTheirOwnVerdicts)
{
    const SurveyStore a = MakeSurvey({1, 2, 3}, 1, [](int, int) { return StrongOn(5); });
    // The verdict rounds to one decimal and puts the sign into words: -0.44 becomes "weaker by
    // 0.4".
    const SurveyStore weaker = MakeSurvey({1, 2, 3}, 1, [](int, int) { return Plus(StrongOn(5), -0.44); });
    const SurveyStore elsewhere = MakeSurvey({9}, 1, [](int, int) { return StrongOn(5); });
    const SurveyStore empty;

    EXPECT_EQ(ComparisonVerdict(CompareSurveys(a, weaker, StatsSettings{})),
              "B is weaker by 0.4 dB on the three strongest channels; the signal arrives from "
              "the same bearing");
    // A survey with other channels and one with no samples at all end the same way: there is no
    // strongest group and no bearing, so both must be tested before they are used.
    for (const SurveyStore *b : {&elsewhere, &empty}) {
        const SurveyComparison comparison = CompareSurveys(a, *b, StatsSettings{});
        EXPECT_TRUE(comparison.channels.empty());
        EXPECT_FALSE(comparison.strongest);
        EXPECT_FALSE(comparison.bearing);
        EXPECT_EQ(ComparisonVerdict(comparison), "A and B have no channel with samples in common");
    }
}

TEST(SurveyComparison, SignedDbShowsTheSignAndNeverMinusZero)
{
    // The sign follows the rounded text, not the value: -0.04 rounds to zero and loses its minus,
    // 0.04 gets no plus, while 0.05 rounds up to 0.1 and gets one.
    const struct {
        double value;
        const char *text;
    } cases[] = {{4.2, "+4.2"}, {-0.3, "-0.3"}, {0.0, "0.0"}, {-0.04, "0.0"}, {0.04, "0.0"}, {0.05, "+0.1"}};
    for (const auto &c : cases)
        EXPECT_EQ(SignedDb(c.value), c.text) << c.value;
}

}  // namespace
