// SPDX-License-Identifier: MIT
#include "core/csvfield.h"
#include "core/lenientnumbers.h"
#include "core/plainsampleline.h"
#include "core/surveycsv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Holds the one-pass reader of plain sample lines to the results of the general CSV reader. The
// one-pass reader may refuse a line, but whatever it takes must give the same time, scan, channel
// and values as splitting the line and reading each field leniently. A table fixes which forms are
// taken, and generated lines then look for differences between the two readers. Values are
// compared by their bytes, which tells -0.0 from 0.0 where == would not.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The line as the general reader takes it: split, then each field read leniently.
void ExpectSameAsGeneralReading(const std::string &line, const PlainSample &sample)
{
    const std::vector<std::string> fields = SplitCsvLine(TrimBlanks(line));
    // Stops here on a short line, before the column indexes below would reach past the end of the
    // fields.
    ASSERT_GE(fields.size(), kColumnNames.size()) << line;
    TimeOfDay time;
    ASSERT_TRUE(ReadTimeOfDay(fields[kTimeColumn], time)) << line;
    EXPECT_EQ(sample.time.hour, time.hour) << line;
    EXPECT_EQ(sample.time.minute, time.minute) << line;
    EXPECT_EQ(sample.time.second, time.second) << line;
    // The scan number is kept in eight bits: 300 in the file becomes 300 - 256 = 44 in both
    // readings.
    EXPECT_EQ(sample.scan, uint8_t(ReadLeadingInt(fields[kScanColumn]).value)) << line;
    EXPECT_EQ(sample.channel, ReadLeadingInt(fields[kChannelColumn]).value) << line;
    // This looks only at the general reading: a line may be taken only if its squint field reads
    // as kSquint.
    EXPECT_EQ(ReadLeadingInt(fields[kSquintColumn]).value, kSquint) << line;
    const RssiValues values = sample.Values();
    for (std::size_t k = 0; k < values.size(); ++k)
        EXPECT_TRUE(SameBits(values[k], ReadLenientDouble(fields[kFirstValueColumn + k]))) << line << " value " << k;
}

} // namespace

TEST(ReadPlainSampleLine, TakesTheWrittenFormAndLeavesEverythingElse)
{
    // The refused lines sit close to the taken ones: channel 251 passes and 252 does not, and
    // 24:00:00 is just past the last hour. Refused does not mean invalid, since the general reader
    // can still read forms such as an exponent.
    const struct {
        const char *line;
        bool taken;
    } cases[] = {
        {"12:00:07,3,17,0,-95.3,-96.0,-97.5,-94.1,-93.0,-92.9,-100.0", true},
        {"0:0:0,300,251,0,1,2,3,4,5,6,7,extra,\"quoted\"", true},  // fields after the values are ignored
        {"23:59:59,255,1,0,-95.123456789012344,-1e-2,3,4,5,6,7", false},  // an exponent
        {"12:00:07,3,17,0,-95.3,-96.0,-97.5,-94.1,-93.0,-92.9", false},   // a value short
        {"12:00:07,3,17,0,-95.3,,-96.0,-97.5,-94.1,-93.0,-92.9,-1", false},  // an empty field
        {"12:00:07, 3,17,0,-95.3,-96.0,-97.5,-94.1,-93.0,-92.9,-100.0", false},
        {"24:00:00,3,17,0,1,2,3,4,5,6,7", false},
        {"12:00:07,3,252,0,1,2,3,4,5,6,7", false},
        {"12:00:07,3,17,1,1,2,3,4,5,6,7", false},
        {"12:00:07,3,17,0,1,2,3,4,5,6,7dB", false},
        {"12:00:07,3,17,0,\"1\",2,3,4,5,6,7", false},
        {"12:00:07,3,17,0,1,2,3,4,5,6,1234567890123456789012345678901234567890.5", false},
    };
    for (const auto &c : cases) {
        PlainSample sample;
        const bool taken = ReadPlainSampleLine(c.line, sample);
        EXPECT_EQ(taken, c.taken) << c.line;
        if (taken)
            ExpectSameAsGeneralReading(c.line, sample);
    }
}

// Lines built from plain and unusual pieces: whatever the one-pass reading takes, it
// reads as the general reader does.
TEST(ReadPlainSampleLine, ReadsWhatItTakesAsTheGeneralReaderDoes)
{
    // The fixed seed gives the same random sequence in each run, so a failure can be repeated.
    std::mt19937 random(4242);
    const auto pick = [&](const std::vector<std::string> &choices) { return choices[random() % choices.size()]; };
    const std::vector<std::string> times = {"12:00:07", "0:0:0", "23:59:59", "07:5:09", "1:2", "12:00:60", "+1:2:3"};
    const std::vector<std::string> ints = {"0", "3", "17", "251", "252", "00042", "-1", "999999999999999999999", ""};
    // Values listed twice are picked twice as often, which gives lines made up wholly of plain
    // values a better chance.
    const std::vector<std::string> values = {"-95.3", "0", "-0.0", "5.", ".5", "+7.25", "-95.12345678901234", "1e3",
                                             "12345678901234567890.5", "-", "x", "", " -1.5", "-100.015625",
                                             // whole tenths, and the forms just past them
                                             "-96.5", "-96.5", "-0", "+0", "12.", "-.7", "99999999.9", "123456789",
                                             "-99999999.9", "1.2.3", "5.x", "-95.30"};
    // Only taken lines are compared, so a reader that refused everything would pass unseen; these
    // counts are checked at the end to rule that out.
    int taken = 0, inTenths = 0;
    for (int i = 0; i < 50'000; ++i) {
        std::string line = pick(times) + "," + pick(ints) + "," + pick({"1", "17", "251", "0", "252"}) + "," +
                           pick({"0", "0", "1", "00"});
        // Gives 6, 7 or 8 values: one short, exact, and one extra field that is to be ignored.
        const int valueCount = 6 + int(random() % 3);
        for (int k = 0; k < valueCount; ++k)
            line += "," + pick(values);
        PlainSample sample;
        if (ReadPlainSampleLine(line, sample)) {
            ++taken;
            inTenths += sample.inTenths;
            ExpectSameAsGeneralReading(line, sample);
        }
    }
    EXPECT_GT(taken, 50);  // the plain form did come up
    EXPECT_GT(inTenths, 5);  // and so did lines of whole tenths
}
