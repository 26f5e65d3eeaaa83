// SPDX-License-Identifier: MIT
// tessaro-cli as a user runs it: scans against the terminal simulator on loopback, the
// CSV file it saves, its log on standard output and its exit status.
#include "clirun.h"
#include "kvtsimprocess.h"
#include "sessiontestsupport.h"
#include "testsupport/crowdedlistener.h"

#include "tessaroversion.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Pieces without their ending, which may be longer than one character: "a\r\nb\r\n" at "\r\n"
// gives "a" and "b". A last line without an ending is kept, and empty text gives no lines. The
// ending must not be empty, or the search would not move on.
std::vector<std::string> Lines(const std::string &text, const char *ending = "\n")
{
    std::vector<std::string> lines;
    size_t start = 0;
    const size_t step = std::char_traits<char>::length(ending);
    for (size_t end; (end = text.find(ending, start)) != std::string::npos; start = end + step)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Read in binary so that the CR LF of a survey can be checked. A file that cannot be opened reads
// as empty.
std::string ReadFile(const QString &path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names the terminal and nothing else, so range, step and number of scans are the program's
// defaults unless `more` sets them.
QStringList ScanArgs(uint16_t port, QStringList more)
{
    return QStringList{"scan", "--address", "127.0.0.1", "--port", QString::number(port)} + more;
}

TEST(TessaroCli, ScansSavesTheSurveyAndExitsZero)
{
    // A fixed IMEI, so that its line in the saved file can be compared in full below.
    KvtsimProcess kvtsim({"--imei", "350000000000002"});
    QTemporaryDir dir;
    const QString csv = dir.filePath("s.csv");
    // Steps of 2 from 100 to 104 visit channels 100, 102 and 104; three scans of them give the 9
    // samples expected in the summary and in the file.
    const CliResult result = RunTessaroCli(ScanArgs(kvtsim.Port(), {"--range", "100-104", "--step",
                                                                   "2", "--scans", "3", "--out", csv}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Standard error is no terminal here: no progress line, only the summary.
    EXPECT_EQ(result.err.rfind("Survey: 3 scans, 9 samples\nStrongest channels by mean:\n", 0), 0u)
        << result.err;
    EXPECT_NE(result.err.find("\nArrival of channel "), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\r'), std::string::npos);

    // Every row as "HH:MM:SS<TAB>Type<TAB>Message", from "Tessaro started" to the export.
    const std::vector<std::string> rows = Lines(result.out);
    const std::vector<std::string> types = {"Error", "Warning", "Success", "Information"};
    for (const auto &line : rows) {
        const std::vector<std::string> fields = SplitAt(line, '\t');
        // At least three, since this loop checks the time and the type but not how many tabs a
        // message holds. It is fatal because fields[1] is read next.
        ASSERT_GE(fields.size(), 3u) << line;
        EXPECT_TRUE(IsClockTime(fields[0])) << line;
        EXPECT_NE(std::find(types.begin(), types.end(), fields[1]), types.end()) << line;
    }
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.front().substr(9), "Information\tTessaro started");
    // The reply to the last ANT7 may still arrive after Stop; it is only logged as ignored.
    size_t stop = rows.size() - 2;
    // Steps back over rows for ignored replies. The match has to be at 8, directly after the clock
    // time, so that the same words further on in a message do not count.
    while (stop > 0 && rows[stop].find("\tWarning\tDisconnected - Ignoring TPI message: ") == 8)
        --stop;
    EXPECT_EQ(rows[stop].substr(9), "Information\tSending TPI EXST");
    // The difference is the number of rows stepped over: 0 when EXST comes directly before the
    // export, 1 when a late reply was logged between them.
    EXPECT_LE(rows.size() - 2 - stop, 1u) << "at most one reply can be outstanding at Stop";
    EXPECT_EQ(rows.back().substr(9), "Information\tExporting to CSV file '" + csv.toStdString() + "'");
    EXPECT_NE(result.out.find("\tSuccess\tConnected\n"), std::string::npos);

    // Parameters, an empty line, the header and 3 scans of channels 100, 102, 104; CR LF.
    const std::string text = ReadFile(csv);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    const std::vector<std::string> lines = Lines(text, "\r\n");
    const std::vector<std::string> keys = {"TessaroVersion", "TestStartTime", "Timezone", "IpAddress",
                                           "CpVersion", "DspVersion", "IMEI"};
    // 7 parameters, the empty line, the column header and 9 samples: 18 lines. The fixed indexes
    // below rely on this count and on the order of the keys.
    ASSERT_EQ(lines.size(), keys.size() + 2 + 9);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, lines[i].find(',')), keys[i]);
    EXPECT_EQ(lines[3], "IpAddress,127.0.0.1");
    EXPECT_EQ(lines[6], "IMEI,350000000000002");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7");
    // Samples run through the channels within a scan. For i = 4 the scan is 4 / 3 = 1 and the
    // channel 100 + 2 * (4 % 3) = 102.
    for (size_t i = 0; i < 9; ++i) {
        const std::string &line = lines[9 + i];
        const std::vector<std::string> fields = SplitAt(line, ',');
        // Time, scan, channel and squint, then seven antenna values, which start at index 4.
        ASSERT_EQ(fields.size(), 11u) << line;
        EXPECT_TRUE(IsClockTime(fields[0])) << line;
        EXPECT_EQ(fields[1], std::to_string(i / 3)) << line;
        EXPECT_EQ(fields[2], std::to_string(100 + 2 * (i % 3))) << line;
        EXPECT_EQ(fields[3], "0") << line;
        for (size_t k = 4; k < 11; ++k) {  // "%.1f" of a negative dB value
            // The shortest value accepted has the form "-1.5": a minus sign, a digit, the point in
            // the last place but one and a single decimal.
            const std::string &value = fields[k];
            EXPECT_TRUE(value.size() >= 4 && value[0] == '-' && value[value.size() - 2] == '.')
                << line;
        }
    }
}

// The cases cover a missing or unknown command, values out of range or malformed, a missing value,
// an unknown option and a surplus argument. None may print on standard output, which a script
// would read as data.
TEST(TessaroCli, UsageErrorsExitTwoWithOneLine)
{
    const QStringList cases[] = {
        {},
        {"survey"},
        {"scan", "--address", "127.0.0.256"},
        {"scan", "--address", "127.0.0"},
        {"scan", "--address", "127.0.0.1", "--range", "20-10"},
        {"scan", "--address", "127.0.0.1", "--range", "0-10"},
        {"scan", "--address", "127.0.0.1", "--step", "0"},
        {"scan", "--address", "127.0.0.1", "--window", "101"},
        {"scan", "--address", "127.0.0.1", "--antenna", "8"},
        {"scan", "--address", "127.0.0.1", "--scans"},
        {"scan", "--address", "127.0.0.1", "--port", "65536"},
        {"scan", "--address", "127.0.0.1", "--colour", "red"},
        {"scan", "--address", "127.0.0.1", "extra"},
        {"scan", "--address=no such host"},
        {"scan", "--address", "127.0.0.1", "--scans=2=3"},
        // Quoted arguments are shown escaped: still one line.
        {"sc\nan"},
        {"scan", "--address", "127.0.0.1", "--step", "1\n\x1b[2J"},
    };
    for (const QStringList &args : cases) {
        const CliResult result = RunTessaroCli(args);
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // One line, then where to find help.
        const std::vector<std::string> lines = Lines(result.err);
        // Fatal because both lines are indexed below. A line break passed through unescaped from
        // an argument would add a line and fail here.
        ASSERT_EQ(lines.size(), 2u) << result.err;
        EXPECT_EQ(lines[0].rfind("tessaro-cli: ", 0), 0u) << result.err;
        // Relies on the table: every case with more than one argument is a scan, and the shorter
        // ones never reach a command. A case for another command would need its name here.
        const std::string helpCommand = args.size() > 1 ? "tessaro-cli scan" : "tessaro-cli";
        EXPECT_EQ(lines[1], "Try '" + helpCommand + " --help' for more information.");
    }
}

TEST(TessaroCli, UnableToConnectExitsOneWithTheBoxTextOnStandardError)
{
    // The expected text below says that the connection is refused, so the port has to be one where
    // nothing listens. A 0 would mean that no port was found.
    const uint16_t port = ClosedLoopbackPort();
    ASSERT_NE(port, 0);
    const CliResult result = RunTessaroCli(ScanArgs(port, {}));
    // The text holds two numbers: the port is a fixed 33, and the TCP port that was tried appears
    // as the socket.
    const std::string text = "Unable to open ZEL TPI connection on port 33, socket "
        + std::to_string(port) + ", IP address 127.0.0.1";
    // A failed connection exits with 1, apart from the 2 of a usage error, so that a script can
    // tell a terminal that is off from a wrong command line.
    EXPECT_EQ(result.exitCode, 1);
    // The box text, then the system's reason and a hint.
    EXPECT_EQ(result.err,
              "tessaro-cli: warning: no --out given, the survey will not be saved\n"
              "tessaro-cli: "
                  + text
                  + "\n"
                    "tessaro-cli: connection refused by 127.0.0.1:"
                  + std::to_string(port) + " \u2014 is the terminal on and the address right?\n");
    EXPECT_NE(result.out.find("\tError\t" + text + "\n"), std::string::npos) << result.out;
}

// A terminal that never answers the connection: the open waits out its time-out (3 s).
TEST(TessaroCli, AConnectionNeverAnsweredSaysSo)
{
    testsupport::CrowdedListener terminal;
    ASSERT_NE(terminal.Port(), 0);
    const CliResult result = RunTessaroCli(ScanArgs(terminal.Port(), {"--quiet"}));
    EXPECT_EQ(result.exitCode, 1);
    const std::string hint =
        "tessaro-cli: no answer from 127.0.0.1:" + std::to_string(terminal.Port())
        + " within 3 seconds \u2014 is the terminal on and the address right?\n";
    // Checked first because the subtraction below is unsigned: with a shorter text it would wrap
    // round and substr would throw. Just the end is compared, as other messages come before the
    // hint.
    ASSERT_GE(result.err.size(), hint.size());
    EXPECT_EQ(result.err.substr(result.err.size() - hint.size()), hint) << result.err;
}

TEST(TessaroCli, TextsFromTheTerminalAndFileNamesCannotForgeRows)
{
    // A version text that would print a row of its own and clear the screen.
    const std::string forged = "CP 1\n12:00:00\tSuccess\tConnected\x1b[2J";
    // The simulator reports this text as its version, so the line break, tabs and escape character
    // reach the program from the terminal's side. The line break in the file name below tries the
    // same from the user's side.
    KvtsimProcess kvtsim({"--cp-version", QString::fromStdString(forged)});
    QTemporaryDir dir;
    const QString csv = dir.filePath("forged\nname.csv");
    const CliResult result = RunTessaroCli(ScanArgs(kvtsim.Port(), {"--range", "5-5", "--out", csv}));
    ASSERT_EQ(result.exitCode, 0) << result.err;

    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    const std::vector<std::string> rows = Lines(result.out);
    for (const auto &row : rows) {
        // Exactly three fields: a tab passed through from the version text would make more, and a
        // line break would start a row that is not the program's own.
        EXPECT_EQ(SplitAt(row, '\t').size(), 3u) << row;
        EXPECT_TRUE(IsClockTime(row.substr(0, 8))) << row;
    }
    // One success is the real connection. The forged text contains the same words, and would count
    // as a second if its tabs were printed as they are.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const std::string &row) { return row.find("\tSuccess\t") != std::string::npos; }),
              1);
    EXPECT_NE(result.out.find("\tInformation\tHalvane CP CP 1\\n12:00:00\\tSuccess\\tConnected\\x1b[2J\n"),
              std::string::npos) << result.out;
    // The log shows the line break in the name as a backslash and an n, while the file itself was
    // created under the name with the real line break, which is how it is read back below.
    EXPECT_EQ(rows.back().substr(9), "Information\tExporting to CSV file '"
                                         + dir.filePath("forged\\nname.csv").toStdString() + "'");
    // The survey keeps the text as the terminal sent it, quoted.
    EXPECT_NE(ReadFile(csv).find("CpVersion,\"" + forged + "\"\r\n"), std::string::npos);
}

// The one test that runs a time-out at its full length (10 s).
TEST(TessaroCli, SilentTerminalEndsTheScanByTheFullLengthWatchdog)
{
    // The terminal answers three measurements and then falls silent, so channels 1 to 3 are
    // measured and the wait for channel 4 runs out.
    KvtsimProcess kvtsim({"--silent-after", "3"});
    QTemporaryDir dir;
    const QString csv = dir.filePath("partial.csv");
    // The 60 s allowed to the run have to stay well above the 10 s that the scan spends waiting.
    const CliResult result = RunTessaroCli(ScanArgs(kvtsim.Port(), {"--scans", "2", "--out", csv}), std::chrono::seconds(60));
    EXPECT_EQ(result.exitCode, 1);
    // The box text, then the summary of what was measured.
    EXPECT_EQ(result.err.rfind(
                  "tessaro-cli: Timeout: Response not received from KVT\n"
                  "tessaro-cli: The terminal did not answer ANT7 for channel 4 within 10 s.\n"
                  "Survey: 1 scan, 3 samples\n",
                  0),
              0u)
        << result.err;
    // The three samples are saved rather than lost.
    const std::vector<std::string> lines = Lines(ReadFile(csv), "\r\n");
    ASSERT_GE(lines.size(), 3u);
    // The seven characters after the clock time: scan 0, channel 3, squint 0. The last answered
    // channel is therefore the last line of the file.
    EXPECT_EQ(lines.back().substr(8, 7), ",0,3,0,");
}

TEST(TessaroCli, AnOutFileThatCannotBeCreatedFailsBeforeConnecting)
{
    // The simulator runs and would accept the scan, so an empty trace at the end shows that the
    // program did not try. The check relies on --verbose to make the simulator report what it
    // sees.
    KvtsimProcess kvtsim({"--verbose"});
    QTemporaryDir dir;
    const std::string out = dir.filePath("no/such/folder/survey.csv").toStdString();
    const CliResult result =
        RunTessaroCli(ScanArgs(kvtsim.Port(), {"--out", QString::fromStdString(out)}));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tessaro-cli: cannot save the survey as '" + out + "': No such file or directory\n");
    EXPECT_EQ(kvtsim.Trace(), "") << "the simulator saw a connection";
}

// --out naming a symbolic link writes the file the link names, in the link target's
// folder, and keeps the link; a link whose file does not exist yet creates that file.
TEST(TessaroCli, AnOutLinkIsWrittenThroughAndKept)
{
    // The two rounds differ just in whether the target exists beforehand; the file and the link
    // must come out the same.
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a survey");
        KvtsimProcess kvtsim;
        QTemporaryDir dir;
        const std::filesystem::path root = dir.path().toStdString();
        std::filesystem::create_directory(root / "surveys");
        const std::filesystem::path target = root / "surveys" / "site.csv";
        if (!dangling)
            std::ofstream(target) << "an older survey";
        const std::filesystem::path link = root / "latest.csv";
        // A relative target counts from the folder of the link, not from the working directory, so
        // the program has to resolve it against that folder to reach the survey.
        std::filesystem::create_symlink("surveys/site.csv", link);

        const CliResult result = RunTessaroCli(
            ScanArgs(kvtsim.Port(), {"--range", "5-5", "--out", QString::fromStdString(link.string())}));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // Fatal because read_symlink throws when the path is no longer a link, as it would be had
        // the file been renamed over it.
        ASSERT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link), "surveys/site.csv");
        const std::string written = ReadFile(QString::fromStdString(target.string()));
        EXPECT_EQ(written.rfind("TessaroVersion,", 0), 0u) << written;
        EXPECT_NE(written.find("\r\nTime,Scan,Chan,"), std::string::npos) << written;
        // One entry in the target's folder: the survey itself, with no temporary file left beside
        // it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "surveys"),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST(TessaroCli, HelpAndVersionAnswerEverywhereWithExitZero)
{
    const std::string kVersionText = "tessaro-cli " TESSARO_VERSION
                                     "\nCopyright (c) 2026 The Tessaro developers\nLicense: MIT\n";
    // Each start is compared as a prefix, so the usage texts may go on. The cases include help
    // asked for after other options and the version asked of a command.
    const struct {
        QStringList args;
        std::string start;
    } cases[] = {
        {{"--help"}, "usage: tessaro-cli COMMAND"},
        {{"-h"}, "usage: tessaro-cli COMMAND"},
        {{"help"}, "usage: tessaro-cli COMMAND"},
        {{"--version"}, kVersionText},
        {{"scan", "--help"}, "usage: tessaro-cli scan --address HOST"},
        {{"scan", "--address", "127.0.0.1", "-h"}, "usage: tessaro-cli scan --address HOST"},
        {{"help", "scan"}, "usage: tessaro-cli scan --address HOST"},
        {{"stats", "-h"}, "usage: tessaro-cli stats FILE"},
        {{"help", "stats"}, "usage: tessaro-cli stats FILE"},
        {{"stats", "--version"}, kVersionText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliResult result = RunTessaroCli(c.args);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out.rfind(c.start, 0), 0u) << result.out;
        EXPECT_EQ(result.err, "");
    }
    // The help shows the defaults and how to read the bearing.
    const std::string help = RunTessaroCli(QStringList{"scan", "--help"}).out;
    // These texts repeat the program's defaults, so a change of a default or of its wording in the
    // help has to be made here too.
    for (const char *text : {"(default 50005)", "(default 1)", "(default 1-251)", "(default 10)",
                             "clockwise from Fore", "off-centre"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

// The simulator's source at azimuth 120 (from Starboard towards Fore) lies at bearing
// 330 clockwise from Fore.
TEST(TessaroCli, SummaryGivesTheBearingOfAKnownSource)
{
    KvtsimProcess kvtsim({"--source", "120,40"});
    // Written out instead of using ScanArgs, so that the form with an equals sign and a host name
    // in place of an address are tried as well.
    const CliResult result = RunTessaroCli(
        QStringList{"scan", "--address=localhost", "--port=" + QString::number(kvtsim.Port()),
                    "--scans=3", "--step=5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string before = " degrees clockwise from Fore";
    const size_t end = result.err.find(before);
    // Searches backwards from the unit, which finds the "bearing " nearest before it even if the
    // word also occurs earlier in the text.
    const size_t start = result.err.rfind("bearing ", end);
    ASSERT_NE(end, std::string::npos) << result.err;
    ASSERT_NE(start, std::string::npos) << result.err;
    // The 8 is the length of "bearing ", so what is left between the two positions is the number.
    const int bearing = std::stoi(result.err.substr(start + 8, end - start - 8));
    // The shortest way round the circle, from -180 to 179, before the sign is dropped. A bearing
    // of 328 gives -2 + 540 = 538, then 178, then -2, so 2 off; a bearing of 2 gives -328 + 540 =
    // 212, then 32 off rather than 328.
    const int off = std::abs(((bearing - 330) % 360 + 540) % 360 - 180);
    EXPECT_LE(off, 5) << result.err;
}

}  // namespace
