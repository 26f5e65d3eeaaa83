// SPDX-License-Identifier: MIT
// tessaro-cli against a faulty terminal: late ACKs with repeated replies, lost commands,
// hang-ups. Whatever happens, every sample in the saved survey carries the values the
// terminal reported for that channel (the simulator's --record), the sweep never skips
// or repeats a channel, and a command the terminal did not take is sent once more before
// the session gives up, or resumes with --resume.
#include "clirun.h"
#include "kvtsimprocess.h"
#include "sessiontestsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

constexpr int kLastChannel = 10;
constexpr int kScans = 5;

struct Report {
    int channel;
    std::vector<std::string> values;  // seven, "%.1f"
};

struct Sample {
    int scan, channel;
    std::vector<std::string> values;
};

std::string ReadText(const QString &path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string &text, const std::string &ending)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(ending, start)) != std::string::npos; start = end + ending.size())
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// REPORT,CHANNEL,ACKED,ANT1..ANT7 per line.
std::vector<Report> ReadRecord(const QString &path)
{
    std::vector<Report> reports;
    for (const std::string &line : Lines(ReadText(path), "\n")) {
        const std::vector<std::string> fields = SplitAt(line, ',');
        if (fields.size() == 10)
            reports.push_back({std::stoi(fields[1]), {fields.begin() + 3, fields.end()}});
        else
            ADD_FAILURE() << "record line: " << line;
    }
    return reports;
}

std::vector<Sample> ReadSamples(const QString &path)
{
    const std::vector<std::string> lines = Lines(ReadText(path), "\r\n");
    const auto header = std::find(lines.begin(), lines.end(),
                                  "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7");
    std::vector<Sample> samples;
    if (header == lines.end())
        return samples;
    for (auto line = header + 1; line != lines.end(); ++line) {
        const std::vector<std::string> fields = SplitAt(*line, ',');
        if (fields.size() == 11)
            samples.push_back({std::stoi(fields[1]), std::stoi(fields[2]), {fields.begin() + 4, fields.end()}});
        else
            ADD_FAILURE() << "sample line: " << *line;
    }
    return samples;
}

struct FaultCase {
    const char *name;
    QStringList options;
    int seed;
};

void PrintTo(const FaultCase &fault, std::ostream *out)
{
    *out << fault.options.join(' ').toStdString() << " --seed " << fault.seed;
}

class FaultyTerminal : public ::testing::TestWithParam<FaultCase> {};

// A sweep of channels 1..lastChannel that neither skips nor repeats a channel, whose every
// sample is a report of the terminal for that channel, in order.
void ExpectEverySampleIsAReportOfItsChannel(const std::vector<Sample> &samples,
                                            const std::vector<Report> &reports, int lastChannel)
{
    for (size_t i = 0; i < samples.size(); ++i) {
        const bool wraps = i > 0 && samples[i - 1].channel == lastChannel;
        const int channel = i == 0 || wraps ? 1 : samples[i - 1].channel + 1;
        const int scan = i == 0 ? 0 : samples[i - 1].scan + (wraps ? 1 : 0);
        ASSERT_EQ(samples[i].channel, channel) << "sample " << i;
        ASSERT_EQ(samples[i].scan, scan) << "sample " << i;
    }
    size_t next = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        while (next < reports.size()
               && (reports[next].channel != samples[i].channel
                   || reports[next].values != samples[i].values))
            ++next;
        ASSERT_LT(next, reports.size())
            << "sample " << i << " (scan " << samples[i].scan << ", channel " << samples[i].channel
            << ") is no report of its channel";
        ++next;
    }
}

const std::string kTimeoutRow = "Error\tTimeout: Response not received from KVT";

// A command that was not acknowledged is sent once more at once: taken then, it leaves one
// Warning row after its own; failing again, one Error row, and the session ends.
void ExpectEachFailedCommandSentOnceMore(const std::vector<std::string> &rows)
{
    const std::string resent = ": no acknowledgement, resent";
    const std::string failed = " failed";
    for (size_t i = 1; i < rows.size(); ++i) {
        const std::string &row = rows[i];
        std::string command;
        if (row.rfind("Warning\tSending TPI ", 0) == 0 && row.size() > resent.size()
            && row.compare(row.size() - resent.size(), resent.size(), resent) == 0)
            command = row.substr(8, row.size() - 8 - resent.size());
        else if ((row.rfind("Error\tSending TPI L1RX ", 0) == 0
                  || row == "Error\tSending TPI ANT7 failed"))
            command = row.substr(6, row.size() - 6 - failed.size());
        else
            continue;
        EXPECT_EQ(rows[i - 1], "Information\t" + command) << "row " << i;
        if (row[0] == 'E') {
            EXPECT_TRUE(i + 1 < rows.size() && rows[i + 1] == kTimeoutRow)
                << "after '" << row << "'";
        }
    }
}

TEST_P(FaultyTerminal, EverySampleIsWhatTheTerminalReportedForItsChannel)
{
    const FaultCase &fault = GetParam();
    QTemporaryDir dir;
    const QString record = dir.filePath("reports.txt");
    const QString csv = dir.filePath("survey.csv");
    KvtsimProcess kvtsim(fault.options + QStringList{"--seed", QString::number(fault.seed), "--record", record});
    const CliResult result = RunTessaroCli(
        QStringList{"scan", "--address", "127.0.0.1", "--port", QString::number(kvtsim.Port()), "--range",
                    "1-" + QString::number(kLastChannel), "--scans", QString::number(kScans), "--out", csv},
        std::chrono::seconds(90));
    const std::vector<std::string> rows = LogRows(result.out);

    // Ended by the Stop after the last scan, or as by the watchdog after a command that
    // failed twice.
    const auto ended = std::find(rows.begin(), rows.end(), kTimeoutRow);
    if (result.exitCode == 1) {
        ASSERT_NE(ended, rows.end()) << result.out;
        ASSERT_GE(ended - rows.begin(), 2);
        EXPECT_EQ(ended[-1].rfind("Error\tSending TPI ", 0), 0u) << ended[-1];
    } else {
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(ended, rows.end());
        EXPECT_EQ(
            std::count_if(rows.begin(), rows.end(),
                          [](const std::string &row) { return row.rfind("Error\t", 0) == 0; }),
            0)
            << "a command taken at its second try is no error";
    }
    ExpectEachFailedCommandSentOnceMore(rows);
    // A terminal that hangs up and takes the next connection is a warning the user sees.
    if (fault.options.contains("--hangup-after")) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), "Warning\tConnection lost, reconnected"),
                  rows.end())
            << result.out;
    }

    const std::vector<Sample> samples = ReadSamples(csv);
    ASSERT_FALSE(samples.empty()) << result.out;
    if (result.exitCode == 0) {
        EXPECT_GE(samples.size(), size_t(kLastChannel * kScans));
    }
    ExpectEverySampleIsAReportOfItsChannel(samples, ReadRecord(record), kLastChannel);
}

const FaultCase kFaults[] = {
    // The terminal's ACK wait runs out before the ACK comes: replies are sent again.
    {"LateAcks1", {"--tries", "3", "--ack-wait", "1", "--reply-delay", "5"}, 1},
    {"LateAcks2", {"--tries", "3", "--ack-wait", "1", "--reply-delay", "5"}, 2},
    {"LateAcks3", {"--tries", "3", "--ack-wait", "1", "--reply-delay", "5"}, 3},
    // One command in twenty is lost.
    {"LostCommands1", {"--drop-ack", "0.05"}, 1},
    {"LostCommands2", {"--drop-ack", "0.05"}, 2},
    {"LostCommands3", {"--drop-ack", "0.05"}, 3},
    // The terminal drops the connection; the library connects again.
    {"HangUps1", {"--hangup-after", "40"}, 1},
    {"HangUps2", {"--hangup-after", "40"}, 2},
    {"HangUps3", {"--hangup-after", "40"}, 3},
};

INSTANTIATE_TEST_SUITE_P(TessaroCli, FaultyTerminal, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase> &info) { return info.param.name; });

// One acknowledgement in twenty lost, on a survey of 180 samples: without resuming it ends
// after a few dozen. With --resume 5 every session that a command sent twice in vain ended
// is taken up again on a new connection, and the survey is whole, every sample under its
// channel.
class LossyLink : public ::testing::TestWithParam<int> {};

TEST_P(LossyLink, ResumingCompletesTheSurveyWithEverySampleUnderItsChannel)
{
    constexpr int kChannels = 60;
    constexpr int kSurveyScans = 3;
    QTemporaryDir dir;
    const QString record = dir.filePath("reports.txt");
    const QString csv = dir.filePath("survey.csv");
    KvtsimProcess kvtsim(
        {"--drop-ack", "0.05", "--seed", QString::number(GetParam()), "--record", record});
    const CliResult result = RunTessaroCli(
        QStringList{"scan", "--address", "127.0.0.1", "--port", QString::number(kvtsim.Port()),
                    "--range", "1-" + QString::number(kChannels), "--scans",
                    QString::number(kSurveyScans), "--resume", "5", "--out", csv},
        std::chrono::seconds(100));
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::vector<std::string> rows = LogRows(result.out);
    ExpectEachFailedCommandSentOnceMore(rows);
    // Every end by a fault is followed by its attempt to resume, and a new connection.
    for (auto at = rows.begin(); (at = std::find(at, rows.end(), kTimeoutRow)) != rows.end();
         ++at) {
        ASSERT_LT(at + 2, rows.end());
        EXPECT_EQ(at[1].rfind("Warning\t", 0), 0u) << at[1];
        EXPECT_NE(at[1].find(" Resuming the survey in 2 s (attempt "), std::string::npos) << at[1];
        EXPECT_EQ(at[2].rfind("Information\tOpening ZEL TPI connection on ", 0), 0u) << at[2];
    }

    const std::vector<Sample> samples = ReadSamples(csv);
    ASSERT_EQ(samples.size(), size_t(kChannels * kSurveyScans)) << result.out;
    ExpectEverySampleIsAReportOfItsChannel(samples, ReadRecord(record), kChannels);
}

INSTANTIATE_TEST_SUITE_P(TessaroCli, LossyLink, ::testing::Values(1, 2, 3));

}  // namespace
