// SPDX-License-Identifier: MIT
#include "core/sessiontypes.h"
#include "core/storedsamples.h"
#include "core/surveystore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Compares the bytes because == would accept 0.0 for -0.0 and would reject a NaN that was read
// back unchanged.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The index i serves only to label failures. The checks are EXPECTs, so one wrong field does not
// hide the others.
void ExpectSameSample(const cRssi &read, const cRssi &added, std::size_t i)
{
    EXPECT_EQ(read.time, added.time) << i;
    EXPECT_EQ(read.channel, added.channel) << i;
    EXPECT_EQ(read.scan, added.scan) << i;
    for (std::size_t k = 0; k < added.rssi.size(); ++k)
        EXPECT_TRUE(SameBits(read.rssi[k], added.rssi[k])) << i << " value " << k << ": " << read.rssi[k];
}

RssiValues AllOf(double value)
{
    RssiValues values;
    values.fill(value);
    return values;
}

// A value as a file gives it (one decimal) or as the terminal does (1/64 dB steps).
double PackableValue(std::mt19937 &random)
{
    // Steps run from -15000 to 4999. As tenths, -953 becomes the text "-95.3" and then a double;
    // as 1/64 dB, -15000 gives -234.375. Both kinds are whole multiples of 1/320 dB: a tenth is 32
    // of them and 1/64 dB is 5.
    const int step = int(random() % 20000) - 15000;
    return random() % 2 ? std::strtod((std::to_string(step / 10) + "." + std::to_string(std::abs(step % 10))).c_str(), nullptr)
                        : step / 64.0;
}

} // namespace

// One-decimal values and 1/64 dB steps pack, and each reads back as the same double.
TEST(StoredSamples, PacksFileAndTerminalValuesAndReadsThemBackExactly)
{
    // The fixed seed makes each run draw the same values, so a failing index can be reproduced.
    std::mt19937 random(77);
    StoredSamples samples;
    std::vector<cRssi> added;
    for (int i = 0; i < 5000; ++i) {
        RssiValues values;
        for (double &value : values)
            value = PackableValue(random);
        // Channels cycle through 1 to 251 and the first argument goes up after each cycle: i = 250
        // gives 0 and channel 251, i = 251 gives 1 and channel 1. The last sample, i = 4999,
        // reaches 19.
        added.emplace_back(uint8_t(i / 251), SampleTime(1'700'000'000) + i, 1 + i % 251, values);
        samples.push_back(added.back());
    }
    EXPECT_TRUE(samples.IsPacked());
    ASSERT_EQ(samples.size(), added.size());
    for (std::size_t i = 0; i < added.size(); ++i)
        ExpectSameSample(samples[i], added[i], i);
}

// A sample that cannot be packed turns the whole container into full samples: those
// before and after it still read back bit for bit, and clearing packs again.
TEST(StoredSamples, KeepsEverySampleExactWhenOneDoesNotPack)
{
    // The first six cases share the first sample's time, 100, so only their value can prevent
    // packing. -95.31 dB is -30499.2 steps of 1/320 dB, not a whole number, and an integer step
    // count has no minus zero. The last two use -95.5, which does pack, so only the time matters:
    // one lies 2^32 after the first sample, the other 2^31 + 1 before it, just below the signed
    // 32-bit range.
    const struct {
        const char *name;
        SampleTime time;
        double value;
    } cases[] = {
        {"minus zero", 100, -0.0},
        {"a finer step", 100, -95.31},
        {"full precision", 100, -95.123456789012344},
        {"tiny", 100, 1e-300},
        {"beyond 32 bits of 1/320 dB", 100, 1e9},
        {"NaN", 100, std::numeric_limits<double>::quiet_NaN()},
        {"a time far from the first", SampleTime(100) + (SampleTime(1) << 32), -95.5},
        {"a time before the first", -(SampleTime(1) << 31) + 99, -95.5},
    };
    for (const auto &c : cases) {
        StoredSamples samples;
        // The odd sample sits in the middle, so the test covers both a sample stored before the
        // change of form and one added after it.
        std::vector<cRssi> added = {cRssi(1, 100, 5, AllOf(-95.3)), cRssi(1, c.time, 6, AllOf(c.value)),
                                    cRssi(2, 101, 7, AllOf(-96.0))};
        for (const cRssi &sample : added)
            samples.push_back(sample);
        EXPECT_FALSE(samples.IsPacked()) << c.name;
        ASSERT_EQ(samples.size(), 3u) << c.name;
        for (std::size_t i = 0; i < added.size(); ++i)
            ExpectSameSample(samples[i], added[i], i);
        // This sample packs on its own, so the check shows that clear() also resets the form and
        // does not merely remove the samples.
        samples.clear();
        samples.push_back(added[0]);
        EXPECT_TRUE(samples.IsPacked()) << c.name;
    }
}

// The statistics of a packed store equal, bit for bit, those of the same samples held
// full: the same doubles are added in the same order.
TEST(StoredSamples, StatisticsMatchTheFullFormBitForBit)
{
    // The two first samples differ in value, so the comparisons below can hold only once both have
    // aged out; 160 scans follow before statistics are read.
    SurveyStore packed, full;
    packed.AddSample(1, 0, 1, AllOf(-95.0), false);
    full.AddSample(1, 0, 1, AllOf(-0.0), false);  // does not pack; dropped as it ages
    std::mt19937 random(2026);
    for (int scan = 0; scan < 160; ++scan) {
        packed.StartNewScan();
        full.StartNewScan();
        for (int i = 0; i < 40; ++i) {
            const int channel = 1 + int(random() % 251);
            RssiValues values;
            // Drawn once and given to both stores; separate draws would make them hold different
            // samples.
            for (double &value : values)
                value = PackableValue(random);
            packed.AddSample(10 + scan, packed.GetCurrentScan(), channel, values, false);
            full.AddSample(10 + scan, full.GetCurrentScan(), channel, values, false);
        }
    }
    // Without these checks both stores could end up in the same form, and the comparison would
    // then prove nothing about packing.
    ASSERT_TRUE(packed.GetSamples().IsPacked());
    ASSERT_FALSE(full.GetSamples().IsPacked());
    ASSERT_EQ(packed.GetSamples().size(), full.GetSamples().size());

    const auto expectSamePoints = [](const std::vector<cSurveyPoint> &a, const std::vector<cSurveyPoint> &b) {
        // ASSERT leaves only this lambda, so after a size mismatch the test goes on with the next
        // comparison.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].IsValid(), b[i].IsValid()) << i;
            EXPECT_EQ(a[i].GetSampleCount(), b[i].GetSampleCount()) << i;
            EXPECT_EQ(a[i].GetValueCount(), b[i].GetValueCount()) << i;
            // The values are compared only where both points are valid; a difference in validity
            // has already been reported above.
            if (a[i].IsValid() && b[i].IsValid()) {
                EXPECT_TRUE(SameBits(a[i].GetMean(), b[i].GetMean())) << i;
                EXPECT_TRUE(SameBits(a[i].GetPeak(), b[i].GetPeak())) << i;
                EXPECT_TRUE(SameBits(a[i].GetLatest(), b[i].GetLatest())) << i;
            }
        }
    };
    for (const int window : {1, 7, 100}) {
        for (int antenna = kAllAntennae; antenna < kElementCount; ++antenna) {
            StatsSettings settings;
            settings.windowSize = window;
            settings.selectedAntenna = antenna;
            const ChannelStats a = packed.GetChannelStats(settings, 120);
            const ChannelStats b = full.GetChannelStats(settings, 120);
            expectSamePoints(a.points, b.points);
            EXPECT_EQ(a.completedScans, b.completedScans);
            EXPECT_EQ(a.selectedChannelScans, b.selectedChannelScans);
        }
        // A fresh object, so the antenna selected in the loop above does not carry over.
        StatsSettings settings;
        settings.windowSize = window;
        for (const int channel : {1, 17, 120, 251}) {
            const AntennaStats a = packed.GetAntennaStats(settings, channel);
            const AntennaStats b = full.GetAntennaStats(settings, channel);
            expectSamePoints(a.points, b.points);
            double au = 0, av = 0, bu = 0, bv = 0;
            a.sampleDirection.GetOffset(au, av);
            b.sampleDirection.GetOffset(bu, bv);
            EXPECT_TRUE(SameBits(au, bu) && SameBits(av, bv)) << channel;
            a.peakDirection.GetOffset(au, av);
            b.peakDirection.GetOffset(bu, bv);
            EXPECT_TRUE(SameBits(au, bu) && SameBits(av, bv)) << channel;
        }
    }
}

// Tenths read back as the doubles their texts read as, packed or not: within the packed
// range, at its edges, past them (which unpacks), and after the container has unpacked.
TEST(StoredSamples, TenthsReadBackAsTheirDoubles)
{
    // A tenth of a dB is 32 steps of 1/320 dB, so the limit is 2147483647 / 32 = 67108863. One
    // tenth more would be 2^31 steps, past the largest int32_t.
    constexpr int32_t kMostPackedTenths = std::numeric_limits<int32_t>::max() / 32;
    const std::vector<RssiTenths> rows = {
        {-953, -1010, 0, 5, -5, 12345, -2400},
        {kMostPackedTenths, -kMostPackedTenths, 1, -1, 999, -999, 7},
        {kMostPackedTenths + 1, 0, 0, 0, 0, 0, 0},  // past the packed range: unpacks
        {-955, -1000, -1, 1, 3, -3, 10},             // after unpacking
    };
    StoredSamples samples;
    std::vector<cRssi> expected;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SampleTime time = SampleTime(1'700'000'000) + SampleTime(i);
        // PushTenths takes the time as its first argument, while cRssi takes it as its second.
        samples.PushTenths(time, uint8_t(i), int32_t(10 + i), rows[i]);
        expected.emplace_back(uint8_t(i), time, int32_t(10 + i), ValuesOfTenths(rows[i]));
        // Rows 0 and 1 keep the container packed and row 2 unpacks it. Row 3 would fit the packed
        // range, but the container stays unpacked.
        EXPECT_EQ(samples.IsPacked(), i < 2) << i;
        // Rereads the earlier rows after each push, so the unpacking at row 2 is also checked on
        // rows 0 and 1.
        for (std::size_t j = 0; j <= i; ++j)
            ExpectSameSample(samples[j], expected[j], j);
    }
    // Ties the expected values to the text itself, since ValuesOfTenths supplied them in the loop
    // above.
    EXPECT_TRUE(SameBits(ValuesOfTenths(rows[0])[0], std::strtod("-95.3", nullptr)));
}
