// SPDX-License-Identifier: MIT
#include "core/surveystore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <random>

namespace {

// Feeds a SurveyStore with samples and compares its channel and antenna statistics, its pruning
// and its survey state with values worked out by hand or by a second calculation. Queries walk the
// samples from newest to oldest, judge age by the distance to the current scan modulo 256 and stop
// at the first one older than the window. A test therefore sets the scan and the settings before
// it queries. The helpers return the points and keep the rest of the result, the scan counts and
// directions, in members that the next query overwrites.
class SurveyStoreTest : public ::testing::Test {
protected:
    // A sample whose seven values are all `value`.
    void Add(uint8_t scan, int channel, double value)
    {
        // The time is the same for all samples added here; the window goes by scan number, not by
        // time.
        RssiValues values;
        values.fill(value);
        store.AddSample(1000, scan, channel, values, false);
    }
    void SetScan(uint8_t scan) { store.SetCurrentScan(scan); }

    std::vector<cSurveyPoint> ChannelPoints(int selected = -1)
    {
        // The whole result is kept so that a test can read the scan counts after it has the
        // points.
        channels = store.GetChannelStats(settings, selected);
        return channels.points;
    }
    std::vector<cSurveyPoint> AntennaPoints(int channel)
    {
        const AntennaStats antennae = store.GetAntennaStats(settings, channel);
        sampleDirection = antennae.sampleDirection;
        peakDirection = antennae.peakDirection;
        return antennae.points;
    }

    StatsSettings settings;
    SurveyStore store;
    ChannelStats channels;  // of the latest channel query
    cDirection sampleDirection, peakDirection;
};

} // namespace

TEST_F(SurveyStoreTest, EmptyStoreGivesInvalidPointsAndDirections)
{
    EXPECT_FALSE(store.HasData());
    const auto bars = ChannelPoints(5);
    // There is a point for every channel even without data, with channel c at index c - 1.
    ASSERT_EQ(bars.size(), 251u);
    for (const cSurveyPoint &point : bars) {
        EXPECT_FALSE(point.IsValid());
        EXPECT_FALSE(point.IsFlagged());
    }
    EXPECT_EQ(channels.completedScans, 0);
    EXPECT_EQ(channels.selectedChannelScans, 0);

    const auto antennae = AntennaPoints(5);
    ASSERT_EQ(antennae.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_FALSE(antennae[k].IsValid());
        EXPECT_EQ(antennae[k].GetValueCount(), 0);
    }
    EXPECT_FALSE(sampleDirection.IsValid());
    EXPECT_FALSE(peakDirection.IsValid());
}

// W = 3, scan 10 in progress, channel 5 measured in scans 7..10: the bar holds the newest
// three samples, the antenna query all four inside the window.
TEST_F(SurveyStoreTest, WindowCapsTheChannelBarButNotTheAntennaQuery)
{
    settings.windowSize = 3;
    SetScan(10);
    // Scans 5 to 10 get -95 to -90. With scan 10 current their ages are 5 to 0, so a window of 3
    // admits scans 7 to 10.
    for (int scan = 5; scan <= 10; ++scan)
        Add(uint8_t(scan), 5, -100.0 + scan);

    const auto bars = ChannelPoints(5);
    const cSurveyPoint &bar = bars[4];
    ASSERT_TRUE(bar.IsValid());
    EXPECT_EQ(bar.GetIndex(), 5);
    EXPECT_EQ(bar.GetSampleCount(), 3);
    EXPECT_EQ(bar.GetLatest(), -90.0);
    EXPECT_EQ(bar.GetPeak(), -90.0);
    EXPECT_DOUBLE_EQ(bar.GetMean(), -91.0);  // scans 10, 9, 8
    // The count is capped like the bar: four samples lie in the window, three are counted.
    EXPECT_EQ(channels.selectedChannelScans, 3);

    const auto antennae = AntennaPoints(5);
    for (int k = 0; k < 7; ++k) {
        ASSERT_TRUE(antennae[k].IsValid());
        EXPECT_EQ(antennae[k].GetIndex(), k + 1);
        EXPECT_EQ(antennae[k].GetSampleCount(), 4);
        EXPECT_DOUBLE_EQ(antennae[k].GetMean(), -91.5);  // scans 10, 9, 8, 7
        EXPECT_EQ(antennae[k].GetPeak(), -90.0);
        EXPECT_EQ(antennae[k].GetLatest(), -90.0);
    }
    // Equal values on all elements point straight up; the sample direction sums the
    // powers of the four samples, the peak direction holds the peaks once.
    const auto verticalPower = [](double dB) { return std::pow(10.0, dB / 10) * (1 + 6 * 0.8660254037844386); };
    ASSERT_TRUE(sampleDirection.IsValid());
    ASSERT_TRUE(peakDirection.IsValid());
    const double sampleZ = verticalPower(-90) + verticalPower(-91) + verticalPower(-92) + verticalPower(-93);
    EXPECT_NEAR(sampleDirection.z, sampleZ, sampleZ * 1e-12);
    EXPECT_NEAR(peakDirection.z, verticalPower(-90), verticalPower(-90) * 1e-12);
    // The sideways parts cancel only up to rounding, so the tolerance is taken from the size of z;
    // one relative to the expected 0 would allow nothing.
    EXPECT_NEAR(sampleDirection.x, 0.0, sampleZ * 1e-12);
}

TEST_F(SurveyStoreTest, SampleAgeWrapsWithTheScanNumber)
{
    SetScan(1);
    // Seen from scan 1 the ages are 3, 2, 1 and 0, since 1 - 254 is 3 modulo 256.
    for (int scan : {254, 255, 0, 1})
        Add(uint8_t(scan), 7, -90.0);
    // The antenna query takes ages 0 to W, that is W + 1 scans: W 1 gives 2, W 2 gives 3. With W
    // 100 only the four existing samples remain.
    const struct { int window; int counted; } cases[] = {{1, 2}, {2, 3}, {3, 4}, {100, 4}};
    for (const auto &c : cases) {
        settings.windowSize = c.window;
        EXPECT_EQ(AntennaPoints(7)[0].GetSampleCount(), c.counted) << "W " << c.window;
        // The bar also stops at W samples, so W 1 counts one here where the antenna query counts
        // two.
        EXPECT_EQ(ChannelPoints()[6].GetSampleCount(), std::min(c.counted, c.window))
            << "W " << c.window;
    }
}

// The walk ends at the first sample outside the window, even if older samples behind it
// would lie inside (as a file may bring them).
TEST_F(SurveyStoreTest, WalkStopsAtTheFirstSampleOutsideTheWindow)
{
    settings.windowSize = 2;
    SetScan(5);
    Add(5, 1, -80.0);
    // This sample has age 5 in a window of 2 and ends the walk. Channel 1 was added before it and
    // is not reached, although its own age is 0.
    Add(0, 2, -80.0);
    Add(5, 3, -80.0);
    const auto bars = ChannelPoints();
    EXPECT_FALSE(bars[0].IsValid());
    EXPECT_FALSE(bars[1].IsValid());
    EXPECT_TRUE(bars[2].IsValid());
    EXPECT_EQ(AntennaPoints(1)[0].GetSampleCount(), 0);
}

TEST_F(SurveyStoreTest, SelectedAntennaPicksOneElementOrTheMeanOfAll)
{
    SetScan(0);
    store.AddSample(0, 0, 9, {-90, -91, -92, -93, -94, -95, -96}, false);
    // Antenna 2 is the third element with -92. With -1 all seven values count: their mean -93 is
    // the latest and -90 the peak.
    const struct { int antenna; double latest, mean, peak; int values; } cases[] = {
        {-1, -93.0, -93.0, -90.0, 7},
        {2, -92.0, -92.0, -92.0, 1},
        {6, -96.0, -96.0, -96.0, 1},
    };
    for (const auto &c : cases) {
        settings.selectedAntenna = c.antenna;
        // Only the number of values tells the two modes apart in the counts; the sample count is 1
        // in both.
        const cSurveyPoint point = ChannelPoints()[8];
        ASSERT_TRUE(point.IsValid());
        EXPECT_EQ(point.GetLatest(), c.latest) << c.antenna;
        EXPECT_EQ(point.GetMean(), c.mean) << c.antenna;
        EXPECT_EQ(point.GetPeak(), c.peak) << c.antenna;
        EXPECT_EQ(point.GetValueCount(), c.values) << c.antenna;
        EXPECT_EQ(point.GetSampleCount(), 1) << c.antenna;
    }
    // The antenna query ignores the selection.
    const auto antennae = AntennaPoints(9);
    EXPECT_EQ(antennae[0].GetLatest(), -90.0);
    EXPECT_EQ(antennae[6].GetLatest(), -96.0);
}

TEST_F(SurveyStoreTest, CompletedScansIsTheSmallestCountInTheRange)
{
    settings.windowSize = 5;
    settings.rangeFirst = 10;
    settings.rangeLast = 12;
    for (int scan = 0; scan < 3; ++scan) {
        SetScan(uint8_t(scan));
        // Channel 11 misses scan 2, so channels 10, 11 and 12 have 3, 2 and 3 samples and the
        // smallest count is 2.
        for (int channel = 10; channel <= 12; ++channel)
            if (scan < 2 || channel != 11)
                Add(uint8_t(scan), channel, -90.0);
    }
    Add(2, 200, -70.0);  // outside the range, newest
    auto points = ChannelPoints(12);
    EXPECT_EQ(channels.completedScans, 2);
    EXPECT_EQ(channels.selectedChannelScans, 3);
    EXPECT_TRUE(points[199].IsValid());  // channels outside the range still get bars
    // Channel 200 holds the newest sample, and its bar alone is flagged.
    for (int i = 0; i < 251; ++i)
        EXPECT_EQ(points[i].IsFlagged(), i == 199) << i;

    // Channel 13 has no sample, which pulls the smallest count down to 0.
    settings.rangeLast = 13;  // one channel of the range without samples
    points = ChannelPoints(-1);
    EXPECT_EQ(channels.completedScans, 0);
    EXPECT_EQ(channels.selectedChannelScans, 0);
}

// With a step the sweep never measures the channels between its own: they do not hold
// the count down. The count follows the range and the step of the moment.
TEST_F(SurveyStoreTest, CompletedScansCountsTheChannelsOfTheSweep)
{
    settings.windowSize = 10;
    // Range 10..20, step 3: channels 10, 13, 16 and 19, four scans; 19 missed the last.
    for (int scan = 0; scan < 4; ++scan) {
        SetScan(uint8_t(scan));
        for (int channel = 10; channel <= 19; channel += 3)
            if (scan < 3 || channel != 19)
                Add(uint8_t(scan), channel, -90.0);
    }
    // Channels 10, 13 and 16 have four samples and 19 has three. Range 10 to 20 with step 3
    // includes 19 and gives 3; ending at 16 leaves it out and gives 4. Step 1 asks for channel 11,
    // which was never measured, and gives 0.
    const struct {
        const char *what;
        int first, last, step;
        int completed;
    } cases[] = {
        {"step 3", 10, 20, 3, 3},
        {"step 3, last channel on the sweep", 10, 19, 3, 3},
        {"step 3 to 16", 10, 16, 3, 4},
        {"step 6: 10 and 16", 10, 20, 6, 4},
        {"step 1", 10, 20, 1, 0},
        {"step 0 sweeps every channel", 10, 20, 0, 0},
        {"step above the range: only the first", 10, 20, 50, 4},
        {"step 3 from 11: none measured", 11, 20, 3, 0},
    };
    // The samples stay the same throughout; only the settings change between the queries.
    for (const auto &c : cases) {
        settings.rangeFirst = c.first;
        settings.rangeLast = c.last;
        settings.step = c.step;
        ChannelPoints(-1);
        EXPECT_EQ(channels.completedScans, c.completed) << c.what;
    }
}

TEST_F(SurveyStoreTest, NewScanAdvancesAcrossTheWrapAndPrunesOnlyTheOldFront)
{
    // The new scan will be 0, which makes scan 155 101 scans old and scan 156 exactly 100. Samples
    // older than 100 are removed from the front.
    SetScan(255);
    Add(155, 1, -90.0);
    Add(156, 2, -90.0);
    Add(155, 3, -90.0);  // behind a young sample: the front removal stops before it
    Add(255, 4, -90.0);
    store.StartNewScan();
    EXPECT_EQ(store.GetCurrentScan(), 0);
    // Only the first sample goes. The one on channel 3 is just as old but stays, because the
    // removal ends at scan 156.
    ASSERT_EQ(store.GetSamples().size(), 3u);
    EXPECT_EQ(store.GetSamples().front().channel, 2);
    EXPECT_EQ(store.GetSamples()[1].channel, 3);
}

TEST_F(SurveyStoreTest, ScanningKeepsTheLast101Scans)
{
    // More than two rounds of the scan number, so pruning is also checked across the wraps.
    for (int scan = 0; scan < 600; ++scan) {
        for (int channel = 1; channel <= 3; ++channel)
            Add(store.GetCurrentScan(), channel, -90.0);
        store.StartNewScan();
        EXPECT_LE(store.GetSamples().size(), 3u * 100u);
    }
    // 100 completed scans of three samples each remain; together with the scan in progress that
    // makes 101.
    EXPECT_EQ(store.GetSamples().size(), 3u * 100u);  // the scan in progress is still empty
    // 600 - 512 = 88 after two wraps.
    EXPECT_EQ(store.GetCurrentScan(), uint8_t(600));
}

TEST_F(SurveyStoreTest, EachQueryTakesTheSettingsItIsGiven)
{
    for (int scan = 0; scan < 20; ++scan)
        Add(uint8_t(scan), 1, -90.0);
    // The samples were added while the current scan was still 0; ages are worked out when a query
    // runs, so setting the scan afterwards is enough.
    SetScan(19);
    const struct { int window; int count; } cases[] = {{1, 1}, {10, 10}, {100, 20}};
    for (const auto &c : cases) {
        settings.windowSize = c.window;
        EXPECT_EQ(ChannelPoints()[0].GetSampleCount(), c.count);
        // The window is inclusive here: 2, 11 and, limited by the 20 samples present, 20.
        EXPECT_EQ(AntennaPoints(1)[0].GetSampleCount(), std::min(c.window + 1, 20));
    }
}

TEST_F(SurveyStoreTest, ResetSeedsParametersSetsTheTitleAndUpdatesViews)
{
    std::vector<std::string> events;
    store.SetTitleHandler([&](const std::string &title) { events.push_back("title " + title); });
    store.SetUpdateViewsHandler([&] { events.push_back("update"); });
    // From here to the parameter below, the store gets a state that differs from a fresh one, so
    // the reset has something to undo.
    Add(4, 3, -90.0);
    store.SetCurrentScan(9);
    store.SetCurrentChannel(77);
    store.SetImei("12345");
    store.SetFromFile(true);
    store.AddParam("IMEI", "12345");

    store.ResetSurvey();
    // The exact list also shows that none of the setters above called a handler, and that the
    // title comes before the update.
    EXPECT_EQ(events, (std::vector<std::string>{"title Untitled", "update"}));
    EXPECT_FALSE(store.HasData());
    EXPECT_FALSE(store.IsFromFile());
    EXPECT_EQ(store.GetImei(), "Unknown IMEI");
    EXPECT_EQ(store.GetCurrentScan(), 0);
    // The current channel is the one value set above that survives a reset.
    EXPECT_EQ(store.GetCurrentChannel(), 77);
    const auto &params = store.GetParams();
    // The added IMEI parameter is gone; only the three seeded ones remain, in this order.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].key, "TessaroVersion");
    EXPECT_EQ(params[0].value, "1426 [DEBUG]");
    EXPECT_EQ(params[1].key, "TestStartTime");
    // "%Y-%m-%dT%H:%M:%S"
    const std::string pattern = "dddd-dd-ddTdd:dd:dd";
    const std::string &started = params[1].value;
    ASSERT_EQ(started.size(), pattern.size()) << started;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        EXPECT_TRUE(pattern[i] == 'd' ? std::isdigit(uint8_t(started[i])) != 0 : started[i] == pattern[i])
            << started;
    EXPECT_EQ(params[2].key, "Timezone");
    // The zone depends on the machine, so only its presence is checked.
    EXPECT_FALSE(params[2].value.empty());
}

TEST_F(SurveyStoreTest, AdoptSurveyTakesTheReadSurveyAndKeepsTheHandlers)
{
    int viewUpdates = 0;
    std::vector<std::string> titles;
    store.SetUpdateViewsHandler([&] { ++viewUpdates; });
    store.SetTitleHandler([&](const std::string &title) { titles.push_back(title); });
    // An old sample that the adopted survey has to replace, not extend.
    Add(0, 5, -90.0);

    SurveyStore read;
    read.ResetSurvey();
    read.AddParam("IMEI", "353456789012345");
    RssiValues values;
    values.fill(-80.5);
    read.AddSample(2000, 9, 17, values, false);
    read.SetCurrentScan(9);
    read.SetCurrentChannel(17);
    read.SetImei("353456789012345");
    read.SetFromFile(true);

    store.AdoptSurvey(std::move(read));
    EXPECT_EQ(viewUpdates, 0);  // the owner updates the views once
    EXPECT_TRUE(titles.empty());
    ASSERT_EQ(store.GetSamples().size(), 1u);
    EXPECT_EQ(store.GetSamples()[0].channel, 17);
    EXPECT_EQ(store.GetSamples()[0].rssi[6], -80.5);
    EXPECT_EQ(store.GetParams().back().value, "353456789012345");
    EXPECT_EQ(store.GetCurrentScan(), 9);
    EXPECT_EQ(store.GetCurrentChannel(), 17);
    EXPECT_EQ(store.GetImei(), "353456789012345");
    EXPECT_TRUE(store.IsFromFile());
    // AdoptSurvey leaves its source without samples and parameters, which is what makes reading it
    // after the move meaningful here.
    EXPECT_FALSE(read.HasData());
    EXPECT_TRUE(read.GetParams().empty());

    store.UpdateAllViews();  // still wired to this store's owner
    EXPECT_EQ(viewUpdates, 1);
}

TEST_F(SurveyStoreTest, AddSampleUpdatesViewsOnlyWhenAskedAndRejectsBadChannels)
{
    int updates = 0;
    store.SetUpdateViewsHandler([&] { ++updates; });
    store.AddSample(5, 1, 1, {}, false);
    EXPECT_EQ(updates, 0);
    store.AddSample(6, 1, 251, {}, true);
    EXPECT_EQ(updates, 1);
    // The oldest sample decides, so the second one with time 6 changes nothing.
    EXPECT_EQ(store.GetFirstSampleTime(), 5);
#ifdef NDEBUG
    // Callers check the channel first; a release build still keeps such a sample out.
    store.AddSample(7, 1, 0, {}, true);
    store.AddSample(7, 1, 252, {}, true);
    EXPECT_EQ(store.GetSamples().size(), 2u);
    EXPECT_EQ(updates, 1);
#endif
}

// The statistics must not depend on how the adds are arranged: on a full store of values
// whose sums round differently in another order, every channel bar matches, bit for bit,
// the values taken in one by one, newest sample first.
TEST_F(SurveyStoreTest, ChannelBarsOverAllAntennaeAddInTheOrderOfTheValues)
{
    settings.windowSize = 7;
    // The fixed seed makes the run repeatable.
    std::mt19937_64 random(1426);
    std::uniform_real_distribution<double> level(-130.0, -40.0);
    std::uniform_int_distribution<int> magnitude(-3, 15);
    for (int scan = 0; scan < 12; ++scan) {
        if (scan > 0)
            store.StartNewScan();
        for (int channel = 1; channel <= 251; channel += 3) {
            RssiValues values;
            // Values spread over about 18 powers of ten, so a sum taken in another order is very
            // likely to differ in its last bits.
            for (double &value : values)
                value = level(random) * std::pow(10.0, magnitude(random));
            store.AddSample(1000 + scan, store.GetCurrentScan(), channel, values, false);
        }
    }

    // A plain second calculation of a bar; the peak starts at the same floor as in cSurveyPoint.
    struct Bar {
        double total = 0.0, peak = -2147483648.0, latest = 0.0;
        int values = 0, samples = 0;
    };
    std::vector<Bar> expected(251);
    const auto &samples = store.GetSamples();
    for (auto it = samples.rbegin(); it != samples.rend(); ++it) {
        const cRssi sample = *it;
        // The cast wraps the difference to a byte, the age modulo 256. With scan 11 current and a
        // window of 7, scans 11 to 4 pass.
        if (uint8_t(store.GetCurrentScan() - sample.scan) > settings.windowSize)
            break;
        Bar &bar = expected[sample.channel - 1];
        // Eight scans pass the age test but a bar takes seven, so the sample of scan 4 is skipped.
        if (bar.samples >= settings.windowSize)
            continue;
        double sum = 0.0;
        for (double value : sample.rssi) {
            // Each value goes into the running total by itself. Adding the sample's sum instead
            // would round differently and break the comparison of bits.
            bar.total += value;
            sum += value;
            if (value > bar.peak)
                bar.peak = value;
        }
        // True only for the channel's first, and so newest, sample, whose mean becomes the latest.
        if (bar.values == 0)
            bar.latest = sum / 7;
        bar.values += 7;
        ++bar.samples;
    }

    const auto points = ChannelPoints();
    int checked = 0;
    for (int channel = 1; channel <= 251; ++channel) {
        SCOPED_TRACE(channel);
        const Bar &bar = expected[channel - 1];
        const cSurveyPoint &point = points[channel - 1];
        ASSERT_EQ(point.IsValid(), bar.values > 0);
        if (!point.IsValid())
            continue;
        EXPECT_EQ(point.GetSampleCount(), bar.samples);
        // Comparing the bits allows no tolerance and also tells 0.0 from -0.0, which == takes as
        // equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(point.GetMean()), std::bit_cast<uint64_t>(bar.total / bar.values));
        EXPECT_EQ(std::bit_cast<uint64_t>(point.GetPeak()), std::bit_cast<uint64_t>(bar.peak));
        EXPECT_EQ(std::bit_cast<uint64_t>(point.GetLatest()), std::bit_cast<uint64_t>(bar.latest));
        ++checked;
    }
    // Channels 1, 4 and so on up to 250 are 84; the check keeps the loop from passing with bars
    // skipped as invalid.
    EXPECT_EQ(checked, 84);
}

// The peak is taken in the order of the values, newest sample first: of equal values (the
// two zeros) the first one stays, and a value that is not a number never replaces it.
TEST_F(SurveyStoreTest, ChannelPeaksKeepTheFirstOfEqualValuesAndSkipNotANumber)
{
    const double nan = std::nan("");
    settings.windowSize = 5;
    SetScan(3);
    store.AddSample(1000, 2, 10, {0.0, 0.0, -0.0, 0.0, 0.0, 0.0, 0.0}, false);
    // The newer sample comes first in the walk. Its leading -0.0 becomes the peak over all
    // antennae; no later 0.0 is greater than it, and a comparison with NaN is false.
    store.AddSample(1000, 3, 10, {-0.0, nan, 0.0, -0.0, nan, 0.0, 0.0}, false);
    // Every value is NaN, so channel 20 has a valid bar whose peak never leaves the floor.
    store.AddSample(1000, 3, 20, {nan, nan, nan, nan, nan, nan, nan}, false);

    struct Case {
        int antenna;
        double peak;  // of channel 10
    };
    // Antenna 2 meets 0.0 in the newer sample and -0.0 in the older one and keeps 0.0; antennas 0
    // and 3 meet them the other way round and keep -0.0.
    for (const Case &c : {Case{kAllAntennae, -0.0}, Case{0, -0.0}, Case{2, 0.0}, Case{3, -0.0}}) {
        SCOPED_TRACE(c.antenna);
        settings.selectedAntenna = c.antenna;
        const auto points = ChannelPoints();
        ASSERT_TRUE(points[9].IsValid());
        EXPECT_EQ(std::bit_cast<uint64_t>(points[9].GetPeak()), std::bit_cast<uint64_t>(c.peak));
        ASSERT_TRUE(points[19].IsValid());
        EXPECT_EQ(points[19].GetPeak(), -2147483648.0);
    }
}
