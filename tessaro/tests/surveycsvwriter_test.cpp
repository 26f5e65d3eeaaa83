// SPDX-License-Identifier: MIT
// The survey CSV writer: the parameters, an empty line, the header and one line per
// sample with CR LF line ends, the same text whether written whole or piece by piece.
#include "core/surveycsvwriter.h"
#include "core/surveystore.h"
#include "localzone.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

const std::string kHeader = "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n";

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

std::string SampleLine(const cRssi &sample)
{
    std::string line;
    SurveyCsvWriter().AppendSample(line, sample);
    return line;
}

std::string Head(const std::vector<cParam> &params)
{
    std::string head;
    SurveyCsvWriter().AppendHead(head, params);
    return head;
}

class SurveyCsvWriterTest : public ::testing::Test {
protected:
    SurveyStore store;
};

}  // namespace

TEST_F(SurveyCsvWriterTest, TextListsParametersEmptyLineHeaderAndSamplesInOrder)
{
    LocalZone zone("UTC0");
    store.AddParam("Key", "one");
    store.AddParam("Key", "two");
    store.AddSample(3600 + 61, 3, 120, {-96.54, -101, -99.3, -104.2, -97.8, -100, -88.44}, false);
    store.AddSample(0, 4, 1, {}, false);
    EXPECT_EQ(SurveyCsvText(store),
              "Key,one\r\nKey,two\r\n\r\n" + kHeader
                  + "01:01:01,3,120,0,-96.5,-101.0,-99.3,-104.2,-97.8,-100.0,-88.4\r\n"
                    "00:00:00,4,1,0,0.0,0.0,0.0,0.0,0.0,0.0,0.0\r\n");
    EXPECT_EQ(SurveyCsvText(SurveyStore()), "\r\n" + kHeader);
}

// A survey written while it is taken: the head once, then each sample as it comes, gives
// the very bytes of the whole file written at the end.
TEST_F(SurveyCsvWriterTest, HeadThenSampleLinesMakeTheWholeText)
{
    LocalZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    store.ResetSurvey();
    store.AddParam("IpAddress", "127.0.0.1");
    const SampleTime start = 1711846800 - 3600;  // an hour before summer time begins
    for (int i = 0; i < 2 * 3600; i += 7)
        store.AddSample(start + i, uint8_t(i / 251), 1 + i % 251,
                        {-90.0 - i % 10, 1, 2, 3, 4, 5, 6}, false);

    SurveyCsvWriter writer;
    std::string streamed;
    writer.AppendHead(streamed, store.GetParams());
    for (const cRssi &sample : store.GetSamples())
        writer.AppendSample(streamed, sample);
    EXPECT_EQ(streamed, SurveyCsvText(store));
}

TEST(SurveyCsvSampleLine, ShowsLocalTimeScanChannelSquintAndOneDecimalValues)
{
    LocalZone zone("UTC0");
    const cRssi sample(3, LocalTime(2024, 5, 6, 18, 35, 17), 120,
                       {-96.54, -101, -99.3, -104.2, -97.8, -100, -88.44});
    EXPECT_EQ(SampleLine(sample),
              "18:35:17,3,120,0,-96.5,-101.0,-99.3,-104.2,-97.8,-100.0,-88.4\r\n");
    EXPECT_EQ(SampleLine(cRssi(255, 0, 251, {})),
              "00:00:00,255,251,0,0.0,0.0,0.0,0.0,0.0,0.0,0.0\r\n");
}

TEST(SurveyCsvSampleLine, TimesBeforeTheEpochEastOfUtcFormatBackUnchanged)
{
    LocalZone zone("XST-3");  // three hours east of UTC
    const SampleTime early = LocalTime(1970, 1, 1, 0, 30, 5);
    EXPECT_EQ(early, -(2 * 3600 + 29 * 60 + 55));
    EXPECT_EQ(SampleLine(cRssi(0, early, 1, {})).substr(0, 9), "00:30:05,");
}

// A field that would not read back as itself (a comma, a quote, blanks at either end, an
// empty one, a line break) goes in double quotes; every other field as it is.
TEST(SurveyCsvHead, QuotesOnlyFieldsThatNeedIt)
{
    EXPECT_EQ(Head({cParam(), {"IMEI", "35"}, {"TessaroVersion", "1426 [DEBUG]"}}),
              "Undefined,Undefined\r\nIMEI,35\r\nTessaroVersion,1426 [DEBUG]\r\n\r\n" + kHeader);
    EXPECT_EQ(Head({{"CpVersion", "CP 4,2 \"rc\""}, {"DspVersion", ""}, {" Site", "a\r\nb"}}),
              "CpVersion,\"CP 4,2 \"\"rc\"\"\"\r\nDspVersion,\"\"\r\n\" Site\",\"a\r\nb\"\r\n\r\n"
                  + kHeader);
}
