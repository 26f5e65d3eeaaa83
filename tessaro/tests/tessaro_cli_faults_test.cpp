// tessaro-cli against a faulty terminal: late ACKs with repeated replies, lost commands,
// hang-ups. Whatever happens, every sample in the saved survey carries the values the
// terminal reported for that channel (the simulator's --record), the sweep never skips
// or repeats a channel, and a command the terminal did not take is sent once more before
// the session gives up.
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
    const std::string timeout = "Error\tTimeout: Response not received from KVT";
    const auto ended = std::find(rows.begin(), rows.end(), timeout);
    if (result.exitCode == 1) {
        ASSERT_NE(ended, rows.end()) << result.out;
        ASSERT_GE(ended - rows.begin(), 4);
        EXPECT_EQ(ended[-1], ended[-3]) << "the same command failed twice";
        EXPECT_EQ(ended[-1].rfind("Error\tSending TPI ", 0), 0u) << ended[-1];
    } else {
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(ended, rows.end());
    }
    // A channel command or report request that failed is sent again before anything
    // else, and the second failure ends the session: never an ANT7 after a lost L1RX.
    for (size_t i = 1; i + 1 < rows.size(); ++i) {
        const std::string failed = " failed";
        const bool sweepCommand = rows[i].rfind("Error\tSending TPI L1RX ", 0) == 0
                                  || rows[i] == "Error\tSending TPI ANT7 failed";
        if (!sweepCommand)
            continue;
        const std::string command = "Information\t" + rows[i].substr(6, rows[i].size() - 6 - failed.size());
        ASSERT_EQ(rows[i - 1], command);
        EXPECT_TRUE(rows[i + 1] == command || (rows[i + 1] == timeout && rows[i - 2] == rows[i]))
            << "after '" << rows[i] << "' came '" << rows[i + 1] << "'";
    }

    // The survey: a sweep that neither skips nor repeats a channel...
    const std::vector<Sample> samples = ReadSamples(csv);
    ASSERT_FALSE(samples.empty()) << result.out;
    if (result.exitCode == 0) {
        EXPECT_GE(samples.size(), size_t(kLastChannel * kScans));
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        const bool wraps = i > 0 && samples[i - 1].channel == kLastChannel;
        const int channel = i == 0 || wraps ? 1 : samples[i - 1].channel + 1;
        const int scan = i == 0 ? 0 : samples[i - 1].scan + (wraps ? 1 : 0);
        ASSERT_EQ(samples[i].channel, channel) << "sample " << i;
        ASSERT_EQ(samples[i].scan, scan) << "sample " << i;
    }
    // ...whose every sample is a report of the terminal for that channel, in order.
    const std::vector<Report> reports = ReadRecord(record);
    size_t next = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        while (next < reports.size()
               && (reports[next].channel != samples[i].channel || reports[next].values != samples[i].values))
            ++next;
        ASSERT_LT(next, reports.size()) << "sample " << i << " (scan " << samples[i].scan << ", channel "
                                        << samples[i].channel << ") is no report of its channel";
        ++next;
    }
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

}  // namespace
