// SPDX-License-Identifier: MIT
// tessaro-cli as scripts use it: data alone on standard output (statistics, a summary, a
// path, CSV, or one JSON document), everything else on standard error or where --log
// says; "--" ending the options; help within 80 columns that the manual page matches.
#include "clirun.h"
#include "kvtsimprocess.h"
#include "sessiontestsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Channel 7 in three scans, strongest on element 6; channel 12 once, last.
const char kSurvey[] = "Site,Roof\r\n"
                       "\r\n"
                       "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n"
                       "08:00:00,0,7,0,-80,-81,-82,-83,-84,-60,-86\r\n"
                       "08:00:01,1,7,0,-81,-82,-83,-84,-85,-62,-87\r\n"
                       "08:00:02,2,7,0,-79,-80,-81,-82,-83,-61,-85\r\n"
                       "08:00:03,2,12,0,-110,-111,-112,-113,-114,-115,-116\r\n";

// Binary mode keeps CR LF pairs as they are, so sizes and line ends can be compared byte for byte.
// A file that cannot be opened gives an empty string rather than an error, so a caller that
// depends on the content has to check for that itself.
std::string ReadText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at LF and drops the empty piece that a final LF leaves: "a\nb\n" gives "a" and "b". A CR
// before the LF stays on its line. Empty text gives no lines, so a loop over the result then
// checks nothing.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines = SplitAt(text, '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// A row of the log is a clock time, a type and a message with exactly two tabs between them. The
// summary and the warnings have no such shape, which is how the tests tell them from log rows on
// the same stream.
bool IsLogRow(const std::string &line)
{
    const std::vector<std::string> fields = SplitAt(line, '\t');
    return fields.size() == 3 && IsClockTime(fields[0]);
}

// The whole of `text` as one JSON object with that schema.
QJsonObject JsonDocument(const std::string &text, const char *schema)
{
    // The parser also reports an error when anything but white space follows the document, so a
    // log row or a second document on the same stream fails here.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void. After a failure the caller goes on with an empty object, and its own checks then fail
    // as well.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                     << text;
    EXPECT_TRUE(document.isObject()) << text;
    const QJsonObject object = document.object();
    EXPECT_EQ(object["schema"].toString().toStdString(), schema) << text;
    return object;
}

// GoogleTest builds a new fixture for each test, so every test has a folder and a survey file of
// its own, and the folder goes away with the fixture.
class Scripting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with paths
        // in a folder that does not exist.
        ASSERT_TRUE(dir.isValid());
        // The temporary stream is closed at the end of this statement, so the whole survey is on
        // disk before a test starts the program. Binary mode keeps its CR LF as written.
        std::ofstream(survey, std::ios::binary) << kSurvey;
    }
    std::string Path(const char *name) const { return dir.filePath(name).toStdString(); }

    // Must stay declared before `survey`: members are initialised in the order of declaration, and
    // the path is made from this folder.
    QTemporaryDir dir;
    const std::string survey = dir.filePath("survey.csv").toStdString();
};

// Three runs over the same file are compared with each other: --verbose may add to standard error
// but leaves standard output alone, and --summary prints on standard output exactly what the plain
// run put on standard error.
TEST_F(Scripting, StatsPrintsOnlyItsStatisticsOnStandardOutput)
{
    const CliResult plain = RunTessaroCli({"stats", QString::fromStdString(survey)});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    for (const std::string &line : Lines(plain.out))
        EXPECT_TRUE(line.rfind("channel ", 0) == 0 || line.rfind("completedScans ", 0) == 0
                    || line.rfind("selectedChannelScans ", 0) == 0)
            << line;
    // No log rows at all without --verbose; the summary on standard error.
    EXPECT_EQ(plain.err.rfind("Survey: 3 scans, 4 samples\n", 0), 0u) << plain.err;
    for (const std::string &line : Lines(plain.err))
        EXPECT_FALSE(IsLogRow(line)) << line;

    const CliResult verbose = RunTessaroCli({"stats", QString::fromStdString(survey), "--verbose"});
    EXPECT_EQ(verbose.out, plain.out);
    const std::vector<std::string> rows = Lines(verbose.err);
    // Guards the two index accesses below. substr(8) then skips the "HH:MM:SS" of a row, the one
    // part that differs from run to run, and leaves the text from the first tab on.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(8), "\tInformation\tTessaro started");
    EXPECT_EQ(rows[1].substr(8), "\tInformation\tImporting CSV file '" + survey + "'");

    const CliResult summary = RunTessaroCli({"stats", QString::fromStdString(survey), "--summary"});
    EXPECT_EQ(summary.exitCode, 0);
    EXPECT_EQ(summary.out, plain.err) << "the summary alone";
    EXPECT_EQ(summary.err, "");
}

TEST_F(Scripting, StatsJsonIsOneDocumentWithNumbersAsNumbers)
{
    // The window of 2 is smaller than the three scans of the survey, so that the result shows
    // whether it was applied. Over all three scans element 6 has a mean of -61 and a peak of -60;
    // over the last two, -61.5 and -61.
    const CliResult result = RunTessaroCli({"stats", QString::fromStdString(survey), "--json",
                                            "--channel", "7", "--window", "2", "--antenna", "6"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const QJsonObject stats = JsonDocument(result.out, "tessaro.stats/1");
    EXPECT_EQ(stats["file"].toString().toStdString(), survey);
    EXPECT_EQ(stats["window"], 2);
    EXPECT_EQ(stats["antenna"], 6);
    EXPECT_EQ(stats["range"].toObject()["first"], 1);
    const QJsonArray channels = stats["channels"].toArray();
    ASSERT_EQ(channels.size(), 2);
    // Channel 7 on element 6 over the two latest scans: -62 and -61.
    const QJsonObject seven = channels[0].toObject();
    EXPECT_EQ(seven["channel"], 7);
    EXPECT_EQ(seven["samples"], 2);
    EXPECT_DOUBLE_EQ(seven["mean"].toDouble(), -61.5);
    EXPECT_DOUBLE_EQ(seven["peak"].toDouble(), -61.0);
    EXPECT_EQ(seven["flagged"], false);
    EXPECT_EQ(channels[1].toObject()["flagged"], true);
    // Integers are written without a fraction or an exponent.
    EXPECT_NE(result.out.find("\"channel\":7,\"samples\":2,\"mean\":-61.5,\"peak\":-61,"),
              std::string::npos)
        << result.out;

    const QJsonObject selected = stats["selectedChannel"].toObject();
    EXPECT_EQ(selected["channel"], 7);
    EXPECT_EQ(selected["antennae"].toArray().size(), 7);
    // Antennae are numbered from 1 and the array from 0, so index 5 holds antenna 6.
    EXPECT_EQ(selected["antennae"].toArray()[5].toObject()["antenna"], 6);
    const QJsonObject direction = selected["sampleDirection"].toObject();
    // The default of -1 is what a missing or non-numeric bearing yields. It lies outside the
    // accepted range, whereas the usual default of 0 would pass as a bearing of straight ahead.
    const double bearing = direction["bearingDeg"].toDouble(-1);
    EXPECT_TRUE(bearing >= 0 && bearing < 360) << result.out;

    const QJsonObject summary = stats["summary"].toObject();
    // The summary counts all three scans although --window is 2: the window does not shorten it.
    EXPECT_EQ(summary["scans"], 3);
    EXPECT_EQ(summary["strongest"].toArray()[0].toObject()["channel"], 7);
    EXPECT_EQ(summary["arrival"].toObject()["channel"], 7);

    // With --summary the summary is the top-level object under a schema of its own, not a member
    // of the statistics. Its 4 samples are the three of channel 7 and the one of channel 12.
    const CliResult alone =
        RunTessaroCli({"stats", QString::fromStdString(survey), "--summary", "--json"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    const QJsonObject summaryOnly = JsonDocument(alone.out, "tessaro.summary/1");
    EXPECT_EQ(summaryOnly["samples"], 4);
    EXPECT_TRUE(summaryOnly["widestSpread"].isObject());
}

TEST_F(Scripting, RenderPrintsOnlyThePathOrItsJson)
{
    const std::string png = Path("view.png");
    const CliResult plain = RunTessaroCli(
        {"render", QString::fromStdString(survey), "--out", QString::fromStdString(png)});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Compared as a whole, so that a script can take the output, less its newline, as the file
    // name.
    EXPECT_EQ(plain.out, png + "\n");

    const CliResult json = RunTessaroCli({"render", QString::fromStdString(survey), "--out",
                                          QString::fromStdString(png), "--json", "--width", "300",
                                          "--height", "200", "--channel", "12"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject render = JsonDocument(json.out, "tessaro.render/1");
    EXPECT_EQ(render["path"].toString().toStdString(), png);
    EXPECT_EQ(render["width"], 300);
    EXPECT_EQ(render["height"], 200);
    EXPECT_EQ(render["channel"], 12);
    // The second run wrote to the same path as the first, so the size on disk has to be read after
    // it. A missing image would read as 0 bytes.
    EXPECT_EQ(render["bytes"].toInteger(), qint64(ReadText(png).size()));
}

TEST_F(Scripting, DoubleDashEndsTheOptions)
{
    const std::string dashed = Path("-dashed.csv");
    std::ofstream(dashed, std::ios::binary) << kSurvey;
    // The name starts with a dash only when it is given relative to its folder; the full path
    // starts with the folder's. Hence the change of directory before the program is run.
    QDir::setCurrent(dir.path());
    const CliResult result = RunTessaroCli(QStringList{"stats", "--summary", "--", "-dashed.csv"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind("Survey: 3 scans", 0), 0u) << result.out;
    // Without it the name is an option.
    EXPECT_EQ(RunTessaroCli(QStringList{"stats", "-dashed.csv"}).exitCode, 2);
    // Before the command it ends the program's own options.
    EXPECT_EQ(RunTessaroCli(QStringList{"--", "stats", "--summary", "--", "-dashed.csv"}).out, result.out);
    // After the leading "--" the next word is taken as the command even if it looks like an
    // option, so the result is an unknown command and not the help.
    const CliResult notAnOption = RunTessaroCli(QStringList{"--", "--help"});
    EXPECT_EQ(notAnOption.exitCode, 2);
    EXPECT_EQ(notAnOption.err.rfind("tessaro-cli: unknown command '--help'\n", 0), 0u) << notAnOption.err;
}

// Three channels in two scans make the 6 samples that the scan tests count on. Changing the range
// or the number of scans here changes the expected totals and line numbers in them.
QStringList ScanArgs(uint16_t port, const QStringList &more)
{
    return QStringList{"scan",    "--address", "127.0.0.1", "--port", QString::number(port),
                       "--range", "10-12",     "--scans",   "2"}
    + more;
}

TEST_F(Scripting, ScanJsonPutsTheSummaryAloneOnStandardOutput)
{
    KvtsimProcess kvtsim;
    const std::string csv = Path("s.csv");
    const CliResult result =
        RunTessaroCli(ScanArgs(kvtsim.Port(), {"--json", "--out", QString::fromStdString(csv)}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QJsonObject scan = JsonDocument(result.out, "tessaro.scan/1");
    EXPECT_EQ(scan["ended"], "completed");
    EXPECT_EQ(scan["exitStatus"], 0);
    // True for a null that is written out. A missing key reads as undefined, which is not null, so
    // the key has to be present even when no signal ended the scan.
    EXPECT_TRUE(scan["signal"].isNull());
    EXPECT_EQ(scan["completedScans"], 2);
    EXPECT_EQ(scan["samples"], 6);
    const QJsonObject file = scan["file"].toObject();
    EXPECT_EQ(file["path"].toString().toStdString(), csv);
    EXPECT_EQ(file["samples"], 6);
    EXPECT_EQ(file["complete"], true);
    EXPECT_EQ(scan["summary"].toObject()["samples"], 6);
    // The log rows went to standard error, and no text summary with them.
    EXPECT_NE(result.err.find("\tSuccess\tConnected\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("Survey: "), std::string::npos) << result.err;
}

TEST_F(Scripting, ScanOutDashWritesTheSurveyToStandardOutput)
{
    KvtsimProcess kvtsim;
    const CliResult result = RunTessaroCli(ScanArgs(kvtsim.Port(), {"--out", "-"}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // SplitAt and not Lines, to keep the empty piece after the last LF: it shows that the output
    // ends with a complete line.
    const std::vector<std::string> lines = SplitAt(result.out, '\n');
    // Seven parameters, the empty line and the column header, 6 samples, and the piece after the
    // last LF: 16 in all. Splitting at LF leaves the CR at the end of the lines, so the empty line
    // reads "\r".
    ASSERT_EQ(lines.size(), 7u + 2u + 6u + 1u) << result.out;
    EXPECT_EQ(lines[0].rfind("TessaroVersion,", 0), 0u);
    EXPECT_EQ(lines[7], "\r");
    EXPECT_EQ(lines[8], "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r");
    // Index 14 is the last sample, 7 + 2 + 5. The eight characters after its clock time give scan
    // 1, as scans count from 0, then channel 12 and squint 0.
    EXPECT_EQ(lines[14].substr(8, 8), ",1,12,0,") << lines[14];
    EXPECT_EQ(lines[15], "");
    EXPECT_NE(result.err.find("\tSuccess\tConnected\n"), std::string::npos) << result.err;
    // The LF in front requires the summary to begin a line of its own after the log rows.
    EXPECT_NE(result.err.find("\nSurvey: 2 scans, 6 samples\n"), std::string::npos) << result.err;
}

TEST_F(Scripting, ScanLogAndQuietSendTheRowsToAFileOrNowhere)
{
    KvtsimProcess kvtsim;
    const std::string log = Path("scan.log");
    const CliResult logged =
        RunTessaroCli(ScanArgs(kvtsim.Port(), {"--log", QString::fromStdString(log)}));
    ASSERT_EQ(logged.exitCode, 0) << logged.err;
    EXPECT_EQ(logged.out, "");
    const std::vector<std::string> rows = Lines(ReadText(log));
    // Without a minimum an empty or missing log would pass the loop below, which would have no row
    // to check.
    ASSERT_GE(rows.size(), 10u);
    for (const std::string &row : rows)
        EXPECT_TRUE(IsLogRow(row)) << row;
    EXPECT_EQ(rows.front().substr(8), "\tInformation\tTessaro started");

    // A second scan against the same simulator, which therefore has to accept a new connection
    // after the first has ended.
    const CliResult quiet = RunTessaroCli(ScanArgs(kvtsim.Port(), {"--quiet"}));
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    // --quiet silences the log rows but not the warning or the summary, and the warning comes
    // first.
    EXPECT_EQ(quiet.err.rfind("tessaro-cli: warning: no --out given, the survey will not be saved\n"
                              "Survey: 2 scans, 6 samples\n",
                              0),
              0u)
        << quiet.err;
    for (const std::string &line : Lines(quiet.err))
        EXPECT_FALSE(IsLogRow(line)) << line;
}

TEST_F(Scripting, OutputsThatCannotBeWrittenOrCollideAreUsageErrors)
{
    const std::string missing = Path("no/such/folder/x");
    // No simulator runs here: these errors have to come from the arguments alone. The log that
    // cannot be written gives the system's reason without a hint, while the two conflicts between
    // options add the line that points to the help.
    const struct {
        QStringList args;
        std::string error;
    } cases[] = {
        {{"scan", "--address", "127.0.0.1", "--log", QString::fromStdString(missing)},
         "tessaro-cli: cannot write the log to '" + missing + "': No such file or directory\n"},
        {{"scan", "--address", "127.0.0.1", "--json", "--out", "-"},
         "tessaro-cli: --json and --out - would both write to standard output\n"
         "Try 'tessaro-cli scan --help' for more information.\n"},
        {{"scan", "--address", "127.0.0.1", "--quiet", "--log", "x"},
         "tessaro-cli: --quiet and --log exclude each other\n"
         "Try 'tessaro-cli scan --help' for more information.\n"},
    };
    for (const auto &c : cases) {
        const CliResult result = RunTessaroCli(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.error);
    }
}

// Every line of every help within 80 columns; every option a command's help lists is in
// that command's section of the manual page, and the page names no option the help lacks.
TEST(TessaroCliHelp, FitsEightyColumnsAndAgreesWithTheManualPage)
{
    const std::string page = ReadText(TESSARO_CLI_MAN_PAGE);
    // ReadText gives an empty string for a page it cannot open, so this stops the test with a
    // plain cause instead of a missing section later on.
    ASSERT_FALSE(page.empty());
    // In the page's source a dash of an option is written as a backslash and a dash, so this
    // matches the source text and not the page as displayed.
    const std::regex manOption(R"(\\-\\-([a-z]+))");
    // Anchored to the two-blank indent, so that an option named in the middle of a description is
    // not taken for an entry of the list.
    const std::regex helpOption(R"(^  (--[a-z]+))");
    // The empty name stands for the program's own help, which is checked for its width and then
    // left, as it has no section to be compared with.
    for (const char *command : {"", "scan", "stats", "render"}) {
        SCOPED_TRACE(command);
        const CliResult result =
            RunTessaroCli(*command ? QStringList{command, "--help"} : QStringList{"--help"});
        ASSERT_EQ(result.exitCode, 0);
        for (const std::string &line : Lines(result.out))
            EXPECT_LE(line.size(), 80u) << line;
        if (!*command)
            continue;
        const size_t start = page.find(std::string(".SS ") + command + "\n");
        ASSERT_NE(start, std::string::npos);
        // The section ends at the next heading of either level. When one is not found its position
        // is npos, the largest value, so min takes the other; with neither, substr runs to the end
        // of the page.
        const size_t end = std::min(page.find("\n.SS ", start + 1), page.find("\n.SH ", start + 1));
        const std::string section = page.substr(start, end - start);
        std::set<std::string> inPage, inHelp;
        for (std::sregex_iterator it(section.begin(), section.end(), manOption), last; it != last;
             ++it)
            inPage.insert("--" + (*it)[1].str());
        for (const std::string &line : Lines(result.out)) {
            std::smatch match;
            // These two are left out of the help's set but not of the page's, so a command's
            // section that named either would fail the second loop below.
            if (std::regex_search(line, match, helpOption) && match[1] != "--help"
                && match[1] != "--version")
                inHelp.insert(match[1]);
        }
        for (const std::string &option : inHelp)
            EXPECT_TRUE(inPage.count(option)) << option << " is not in the manual page";
        for (const std::string &option : inPage)
            EXPECT_TRUE(inHelp.count(option)) << option << " of the manual page is not in the help";
    }
}

}  // namespace
