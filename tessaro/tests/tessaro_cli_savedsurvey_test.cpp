// SPDX-License-Identifier: MIT
// tessaro-cli scan --out against the terminal simulator: every scan taken is saved, however
// many there are (the survey store keeps only the latest 100), and a scan killed outright
// leaves its survey in FILE.partial, readable like any survey file.
#include "clirun.h"
#include "kvtsimprocess.h"
#include "sessiontestsupport.h"
#include "testsupport/childprocess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace std::chrono_literals;

const std::string kHeader = "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n";

std::string ReadText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string &path) { return std::ifstream(path).good(); }

struct Sample {
    int scan, channel;
};

// The sample lines after the column header, which must be there once.
std::vector<Sample> SamplesOf(const std::string &text)
{
    std::vector<Sample> samples;
    const size_t header = text.find(kHeader);
    if (header == std::string::npos || text.find(kHeader, header + 1) != std::string::npos) {
        ADD_FAILURE() << "no single column header in:\n" << text.substr(0, 2000);
        return samples;
    }
    size_t start = header + kHeader.size();
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::vector<std::string> fields = SplitAt(text.substr(start, end - start), ',');
        if (fields.size() != 11 || !IsClockTime(fields[0])) {
            ADD_FAILURE() << "sample line: " << text.substr(start, end - start);
            return samples;
        }
        samples.push_back({std::stoi(fields[1]), std::stoi(fields[2])});
    }
    EXPECT_EQ(start, text.size()) << "the file ends inside a line";
    return samples;
}

// Sample i of a sweep of channels 1..channels from the first scan on.
void ExpectSweep(const std::vector<Sample> &samples, int channels)
{
    for (size_t i = 0; i < samples.size(); ++i) {
        ASSERT_EQ(samples[i].channel, 1 + int(i) % channels) << "sample " << i;
        ASSERT_EQ(samples[i].scan, int(i) / channels % 256) << "sample " << i;
    }
}

QStringList ScanArgs(uint16_t port, const QStringList &more)
{
    return QStringList{"scan", "--address", "127.0.0.1", "--port", QString::number(port)} + more;
}

TEST(TessaroCliSavedSurvey, EveryScanIsSavedAlsoBeyondTheHundredTheStoreKeeps)
{
    KvtsimProcess kvtsim;
    QTemporaryDir dir;
    const std::string csv = dir.filePath("long.csv").toStdString();
    const CliResult result = RunTessaroCli(
        ScanArgs(kvtsim.Port(),
                 {"--range", "1-2", "--scans", "150", "--out", QString::fromStdString(csv)}),
        std::chrono::seconds(60));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Count(result.out, "\tTPI RSSI7: "), 300u);

    const std::string text = ReadText(csv);
    EXPECT_EQ(text.rfind("TessaroVersion,", 0), 0u);
    const std::vector<Sample> samples = SamplesOf(text);
    EXPECT_EQ(samples.size(), 300u);
    ExpectSweep(samples, 2);
    EXPECT_FALSE(Exists(csv + ".partial"));
}

TEST(TessaroCliSavedSurvey, AKilledScanLeavesEverySampleInAReadablePartialFile)
{
    KvtsimProcess kvtsim;
    QTemporaryDir dir;
    const std::string csv = dir.filePath("killed.csv").toStdString();
    const std::string errors = dir.filePath("stderr.txt").toStdString();
    testsupport::ChildProcess cli(TessaroCliPath(),
                                  {"scan", "--address", "127.0.0.1", "--port",
                                   std::to_string(kvtsim.Port()), "--range", "1-20", "--scans",
                                   "100000", "--out", csv},
                                  errors);
    ASSERT_TRUE(cli.Started());
    // Each sample is in the file before the next one is asked for; its log row may come
    // first, so the latest row seen may lack its line.
    std::vector<std::string> rows;
    size_t reports = 0;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (reports < 150 && std::chrono::steady_clock::now() < deadline) {
        rows = cli.ReadLines(rows.size() + 1, 1s);
        reports = size_t(std::count_if(rows.begin(), rows.end(), [](const std::string &row) {
            return row.find("\tTPI RSSI7: ") != std::string::npos;
        }));
    }
    ASSERT_GE(reports, 150u) << ReadText(errors);
    ASSERT_EQ(cli.Stop(SIGKILL, 5s), 128 + SIGKILL);

    EXPECT_FALSE(Exists(csv));
    const std::vector<Sample> samples = SamplesOf(ReadText(csv + ".partial"));
    EXPECT_GE(samples.size(), reports - 1);
    ExpectSweep(samples, 20);

    // The partial file is a survey file like any other.
    const CliResult stats = RunTessaroCli({"stats", QString::fromStdString(csv + ".partial")});
    EXPECT_EQ(stats.exitCode, 0) << stats.err;
    EXPECT_NE(stats.out.find("\nchannel 20 samples "), std::string::npos) << stats.out;
}

TEST(TessaroCliSavedSurvey, APartialFileLeftFromAKilledScanIsNeverReplaced)
{
    KvtsimProcess kvtsim({"--verbose"});
    QTemporaryDir dir;
    const std::string csv = dir.filePath("survey.csv").toStdString();
    std::ofstream(csv + ".partial") << "the survey of a killed scan\r\n";
    const CliResult result =
        RunTessaroCli(ScanArgs(kvtsim.Port(), {"--out", QString::fromStdString(csv)}));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              "tessaro-cli: cannot save the survey as '" + csv + "': '" + csv
                  + ".partial' is left from a scan that did not end\n");
    EXPECT_EQ(ReadText(csv + ".partial"), "the survey of a killed scan\r\n");
    EXPECT_EQ(kvtsim.Trace(), "") << "the simulator saw a connection";
}

// The survey file reaches a file-size limit (8 blocks of 512 bytes, ulimit -f in a shell
// that then runs the program): the write fails rather than the program dying by SIGXFSZ,
// the scan stops in order and says why, and the samples written are kept, ending in a
// whole line. No temporary file is left.
TEST(TessaroCliSavedSurvey, AFileSizeLimitStopsTheScanAndKeepsWhatWasWritten)
{
    KvtsimProcess kvtsim;
    QTemporaryDir dir;
    const std::string csv = dir.filePath("limited.csv").toStdString();
    const std::string errors = dir.filePath("stderr.txt").toStdString();
    testsupport::ChildProcess cli("/bin/sh",
                                  {"-c", "ulimit -f 8 && exec \"$0\" \"$@\"", TessaroCliPath(),
                                   "scan", "--address", "127.0.0.1", "--port",
                                   std::to_string(kvtsim.Port()), "--range", "1-10", "--scans",
                                   "1000", "--out", csv},
                                  errors);
    const std::vector<std::string> rows = cli.ReadLines(100000, 30s);
    ASSERT_EQ(cli.Wait(10s), 1) << ReadText(errors);

    const std::string partial = csv + ".partial";
    const std::string text = ReadText(partial);
    EXPECT_LE(text.size(), 8u * 512u);
    const std::vector<Sample> samples = SamplesOf(text);
    ASSERT_GT(samples.size(), 10u);
    ExpectSweep(samples, 10);
    const std::string why = std::strerror(EFBIG);
    // Why, what is kept, then the summary.
    const std::string said = "tessaro-cli: cannot write '" + partial + "': " + why
        + "\ntessaro-cli: the survey's first " + std::to_string(samples.size())
        + " samples are kept in '" + partial + "'\nSurvey: ";
    EXPECT_EQ(ReadText(errors).rfind(said, 0), 0u) << ReadText(errors);
    std::vector<std::string> tail;
    for (const std::string &row : rows)
        tail.push_back(row.size() > 9 ? row.substr(9) : row);
    const auto failed =
        std::find(tail.begin(), tail.end(), "Error\tError writing file '" + partial + "' : " + why);
    ASSERT_NE(failed, tail.end()) << testing::PrintToString(tail);
    // Stopped as Stop does, with no further sample asked for after the reply in hand.
    EXPECT_EQ(tail.back(), "Information\tSending TPI EXST");

    EXPECT_FALSE(Exists(csv));
    for (const auto &entry : std::filesystem::directory_iterator(dir.path().toStdString()))
        EXPECT_TRUE(entry.path() == partial || entry.path() == errors) << entry.path();
    const CliResult stats = RunTessaroCli({"stats", QString::fromStdString(partial)});
    EXPECT_EQ(stats.exitCode, 0) << stats.err;
}

}  // namespace
