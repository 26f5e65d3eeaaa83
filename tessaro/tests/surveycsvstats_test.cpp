// SPDX-License-Identifier: MIT
// tessaro-cli stats, run as a program on a small survey file: the printed statistics and
// the exit status.
#include "clirun.h"
#include "surveycsvtesting.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Scan 0 on channel 5, scan 1 on channels 5 and 6, scan 2 on channels 5 and 9. Channel 9's
// one sample has all its power on element 5.
const char kSurvey[] =
    "Site,Mast\r\n"
    "\r\n"
    "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n"
    "11:59:59,0,5,0,-50,-50,-50,-50,-50,-50,-50\r\n"
    "12:00:00,1,5,0,-90,-91,-92,-93,-94,-95,-96\r\n"
    "12:00:01,1,6,0,-80,-81,-82,-83,-84,-85,-86\r\n"
    "12:00:02,2,5,0,-70,-91,-92,-93,-94,-95,-96\r\n"
    "12:00:03,2,9,0,-300,-300,-300,-300,0,-300,-300\r\n";

// What one run of the program left behind. Standard error is split in two so that the tests can
// check log rows and plain messages separately.
struct CliRun {
    // No test here expects -1 (they expect 0, 1 or 2), so a status that was never filled in cannot
    // pass for a real one.
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::vector<std::string>
        rows;  // the log rows on standard error, "Type<TAB>text" without their time
    std::vector<std::string> errors;  // the other lines on standard error
};

// Puts "stats" before args, runs the program and sorts its output. Only a tab tells a log row from
// a plain message, so a message with a tab in it, say from a file name, would land in rows with
// its start cut off.
CliRun RunCli(const ScratchFolder &, const std::vector<std::string> &args)
{
    std::vector<std::string> command = {"stats"};
    command.insert(command.end(), args.begin(), args.end());
    const CliResult result = RunTessaroCli(command);
    CliRun run;
    run.status = result.exitCode;
    run.lines = DataLines(result.out);
    std::istringstream errors(result.err);
    for (std::string line; std::getline(errors, line);) {
        // The cut is at the first tab only, so the tab between type and text stays and expected
        // rows have to contain it. The time is dropped because it differs from run to run.
        const std::size_t tab = line.find('\t');  // log rows are "time<TAB>type<TAB>text"
        if (tab == std::string::npos)
            run.errors.push_back(line);
        else
            run.rows.push_back(line.substr(tab + 1));
    }
    return run;
}

// The fixture is built while its test is running, which ScratchFolder relies on when it takes the
// test's name for its path.
class StatsCommandTest : public ::testing::Test {
protected:
    // Must stay declared before survey: members are initialised in this order, and survey's
    // initialiser already writes into the folder.
    ScratchFolder folder;
    const std::string survey = folder.Write("survey.csv", kSurvey);
};

// What the survey gives with no window and no antenna chosen. The mean runs over all seven
// antennas of each sample, while the peak is the highest single antenna value. Channel 5 has
// sample means -50, -93 and -631/7 = -90.143, which average to -77.714; its peak -50 comes from
// scan 0. Channel 9 gives 6 * -300 / 7 = -257.143 with peak 0.
const std::vector<std::string> kAllChannels = {
    "channel 5 samples 3 mean -77.714 peak -50.000 latest -90.143",
    "channel 6 samples 1 mean -83.000 peak -80.000 latest -83.000",
    "channel 9 samples 1 mean -257.143 peak 0.000 latest -257.143 flagged",
};

} // namespace

// The range decides which scans count as completed but hides no channel: with 5-6 only scan 1
// holds both channels, giving 1, and channel 9 is still listed. Antenna and direction lines appear
// only when a channel is selected; channel 7, which has no samples, gets no antenna lines and two
// invalid directions.
TEST_F(StatsCommandTest, PrintsChannelAndAntennaStatistics)
{
    // Takes its first list by value, so the shared kAllChannels is copied and each case appends to
    // its own list.
    auto joined = [](std::vector<std::string> a, const std::vector<std::string> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // In the window case antenna 1 averages -70 from scan 2 and -90 from scan 1 to -80, whereas
    // the channel 5 line rests on scan 2 alone.
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> lines;
    } cases[] = {
        {{}, joined(kAllChannels, {"completedScans 0", "selectedChannelScans 0"})},
        {{"--antenna", "1", "--range", "5-6"},
         {"channel 5 samples 3 mean -70.000 peak -50.000 latest -70.000",
          "channel 6 samples 1 mean -80.000 peak -80.000 latest -80.000",
          "channel 9 samples 1 mean -300.000 peak -300.000 latest -300.000 flagged", "completedScans 1",
          "selectedChannelScans 0"}},
        // A window of one scan: channel 5 keeps its newest sample; its antennae take scans 2 and 1.
        {{"--window", "1", "--channel", "5", "--range", "5-6"},
         {"channel 5 samples 1 mean -90.143 peak -70.000 latest -90.143",
          "channel 6 samples 1 mean -83.000 peak -80.000 latest -83.000",
          "channel 9 samples 1 mean -257.143 peak 0.000 latest -257.143 flagged", "completedScans 1",
          "selectedChannelScans 1", "antenna 1 samples 2 mean -80.000 peak -70.000 latest -70.000",
          "antenna 2 samples 2 mean -91.000 peak -91.000 latest -91.000",
          "antenna 3 samples 2 mean -92.000 peak -92.000 latest -92.000",
          "antenna 4 samples 2 mean -93.000 peak -93.000 latest -93.000",
          "antenna 5 samples 2 mean -94.000 peak -94.000 latest -94.000",
          "antenna 6 samples 2 mean -95.000 peak -95.000 latest -95.000",
          "antenna 7 samples 2 mean -96.000 peak -96.000 latest -96.000", "sampleDirection -0.4858 0.8179",
          "peakDirection -0.4927 0.8413"}},
        {{"--channel", "9"},
         joined(kAllChannels,
                {"completedScans 0", "selectedChannelScans 1",
                 "antenna 1 samples 1 mean -300.000 peak -300.000 latest -300.000",
                 "antenna 2 samples 1 mean -300.000 peak -300.000 latest -300.000",
                 "antenna 3 samples 1 mean -300.000 peak -300.000 latest -300.000",
                 "antenna 4 samples 1 mean -300.000 peak -300.000 latest -300.000",
                 "antenna 5 samples 1 mean 0.000 peak 0.000 latest 0.000",
                 "antenna 6 samples 1 mean -300.000 peak -300.000 latest -300.000",
                 "antenna 7 samples 1 mean -300.000 peak -300.000 latest -300.000",
                 "sampleDirection 1.0000 0.0000", "peakDirection 1.0000 0.0000"})},
        {{"--channel", "7"},
         joined(kAllChannels, {"completedScans 0", "selectedChannelScans 0", "sampleDirection invalid",
                               "peakDirection invalid"})},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args = {survey};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = RunCli(folder, args);
        EXPECT_EQ(run.status, 0);
        // Whole lists are compared, so a missing, extra or reordered line fails as well as a wrong
        // number.
        EXPECT_EQ(run.lines, c.lines) << ::testing::PrintToString(c.options);
    }
}

// Status 1 means that the file could not be read as a survey, 2 that the command line itself was
// wrong.
TEST_F(StatsCommandTest, ExitStatusTellsFailureFromUsageError)
{
    // The row has all eleven fields, so it is not refused for being short; its squint is 7, where
    // the other rows in these tests have 0.
    const std::string damaged = folder.Write("damaged.csv", "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n"
                                                "12:00:00,1,5,7,1,2,3,4,5,6,7\n");
    // The cases that name the survey use a readable file, so their status 2 comes from the options
    // alone. Several sit just outside a limit: channel 252 is one past 251, antenna 8 one past the
    // seven columns. The last lacks the value that --channel needs.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{damaged}, 1},
        {{folder / "missing.csv"}, 1},
        {{}, 2},
        {{"--channel", "5"}, 2},
        {{survey, "--channel", "252"}, 2},
        {{survey, "--window", "0"}, 2},
        {{survey, "--antenna", "8"}, 2},
        {{survey, "--range", "6-5"}, 2},
        {{survey, "--verbose", "1"}, 2},
        {{survey, "--channel"}, 2},
    };
    for (const auto &c : cases) {
        const CliRun run = RunCli(folder, c.args);
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
        EXPECT_TRUE(run.lines.empty()) << ::testing::PrintToString(c.args);
    }
}

// One bad value refuses the whole file, even when a good row came before it. The log row quotes
// the value in full: all 400 digits, or the NUL byte written out as \x00.
TEST_F(StatsCommandTest, RefusesFilesWithUnreadableValuesWholeRowsAndNoNumbers)
{
    const std::string header = "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n";
    const std::string digits(400, '9');  // beyond the largest double
    // Has to be a std::string built with an explicit length of 30 for the NUL case; from a plain
    // literal the text would end after "21".
    const struct {
        std::string text;
        std::string row;
    } cases[] = {
        {header + "12:00:00,1,5,0,-50,-50,-50,-50,-50,-50,-50\n12:00:01,1,5,0,-50,-50," + digits + ",-50,-50,-50,-50\n",
         "Error\tInvalid RSSI value (" + digits + ") at line 3"},
        {header + std::string("21\0:00:00,1,5,0,1,2,3,4,5,6,7\n", 30), "Error\tInvalid time (21\\x00:00:00) at line 2"},
    };
    // Each case overwrites the same refused.csv. Only the last log row is compared, so other rows
    // may come before it.
    for (const auto &c : cases) {
        const CliRun run =
            RunCli(folder, {folder.Write("refused.csv", c.text), "--channel", "5", "--verbose"});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.lines.empty()) << "no statistics: " << ::testing::PrintToString(run.lines);
        // Must be an ASSERT, since back() on an empty vector is undefined.
        ASSERT_FALSE(run.rows.empty());
        EXPECT_EQ(run.rows.back(), c.row);
    }
}

// On standard error the file comes first and the reason is said plainly; the log rows
// (with --verbose) keep the document's texts.
TEST_F(StatsCommandTest, ErrorsNameTheFileAndSayWhyPlainly)
{
    const std::string header = "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n";
    const std::string missing = folder / "missing.csv";
    const struct {
        std::string path;
        std::string error;
        std::string row;
    } cases[] = {
        {missing, missing + ": " + std::strerror(ENOENT),
         "Error\tError opening file '" + missing + "' : " + std::strerror(ENOENT)},
        {folder.Write("empty.csv", ""), folder / "empty.csv" + ": the file is empty",
         "Error\tNo data found in file by line 0"},
        {folder.Write("header.csv", "Site,Mast\r\n\r\n" + header),
         folder / "header.csv" + ": no sample in the file's 3 lines",
         "Error\tNo data found in file by line 3"},
        {folder.Write("short.csv", "Site,Mast\r\n\r\n" + header + "12:00:00,0,5,0,-90\r\n"),
         folder / "short.csv" + ": Insufficient data elements at line 4",
         "Error\tInsufficient data elements at line 4"},
    };
    for (const auto &c : cases) {
        // Without --verbose, standard error must hold exactly one line and no log rows.
        const CliRun quiet = RunCli(folder, {c.path});
        EXPECT_EQ(quiet.status, 1);
        EXPECT_TRUE(quiet.lines.empty());
        EXPECT_TRUE(quiet.rows.empty()) << ::testing::PrintToString(quiet.rows);
        EXPECT_EQ(quiet.errors, std::vector<std::string>{"tessaro-cli: " + c.error});

        // The same file again: --verbose may add log rows but must leave the plain message
        // unchanged.
        const CliRun verbose = RunCli(folder, {c.path, "--verbose"});
        ASSERT_FALSE(verbose.rows.empty());
        EXPECT_EQ(verbose.rows.back(), c.row);
        EXPECT_EQ(verbose.errors, quiet.errors);
    }
}
