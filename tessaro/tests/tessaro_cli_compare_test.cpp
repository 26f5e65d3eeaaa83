// SPDX-License-Identifier: MIT
// tessaro-cli compare, run as a program on two small survey files: the text, the JSON
// document, and the exit status of each failure.
#include "clirun.h"
#include "surveycsvtesting.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <string>
#include <vector>

namespace {

// Checks how two surveys are set against each other, by running the program on real files and
// reading back what it prints and leaves on disk. The fixture writes both surveys afresh for each
// test, joining this header to the sample rows, and RunCompare passes the paths on. The expected
// figures follow by hand from the rows, so a change to a row changes several tests. The header
// alone serves as a survey without samples, and the last test turns to the render command and the
// PNG files it writes.
const char kHeader[] =
    "Site,Mast\r\n"
    "\r\n"
    "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n";

// A: channels 5 and 9 in two scans, channel 200 in A alone. Channel 5 is strongest, on
// element 5 (Starboard).
const char kSurveyA[] =
    "12:00:00,0,5,0,-90,-90,-90,-90,-70,-90,-90\r\n"
    "12:00:01,0,9,0,-100,-100,-100,-100,-100,-100,-100\r\n"
    "12:00:02,0,200,0,-60,-60,-60,-60,-60,-60,-60\r\n"
    "12:00:03,1,5,0,-92,-92,-92,-92,-72,-92,-92\r\n"
    "12:00:04,1,9,0,-104,-104,-104,-104,-104,-104,-104\r\n";

// B: A plus 3 dB on channels 5 and 9, with channel 5's strength moved to element 4
// (60 degrees further clockwise); channel 7 in B alone.
const char kSurveyB[] =
    "12:00:00,0,5,0,-87,-87,-87,-67,-87,-87,-87\r\n"
    "12:00:01,0,9,0,-97,-97,-97,-97,-97,-97,-97\r\n"
    "12:00:02,0,7,0,-110,-110,-110,-110,-110,-110,-110\r\n"
    "12:00:03,1,5,0,-89,-89,-89,-69,-89,-89,-89\r\n"
    "12:00:04,1,9,0,-101,-101,-101,-101,-101,-101,-101\r\n";

// Puts the subcommand in front of the arguments, so each test lists just the files and options
// that follow it.
CliResult RunCompare(const std::vector<std::string> &args)
{
    std::vector<std::string> command = {"compare"};
    command.insert(command.end(), args.begin(), args.end());
    return RunTessaroCli(command);
}

// Keeps only what a newline ends: "x\ny" gives just "x". Text output whose last newline is missing
// therefore loses its last line here and fails the comparison.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The folder is declared before the two paths because members are initialised in that order and
// both initialisers write into it.
class CompareCommandTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    const std::string a = folder.Write("a.csv", std::string(kHeader) + kSurveyA);
    const std::string b = folder.Write("b.csv", std::string(kHeader) + kSurveyB);
};

} // namespace

// Channel 5 of A averages -610/7 = -87.14 and -624/7 = -89.14 over its elements, so its mean is
// -88.1, while its peak of -70.0 is the best single element. Channel 200 is louder than both but
// stays out of the strongest, which are taken from the shared channels: (-88.14 - 102) / 2 gives
// -95.1.
TEST_F(CompareCommandTest, PrintsTheComparisonAsText)
{
    const CliResult run = RunCompare({a, b});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The two literals of the verdict have no comma between them and form a single line, so twelve
    // lines are expected.
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
        "channel  mean A  mean B  change  peak A  peak B  change",
        "      5   -88.1   -85.1    +3.0   -70.0   -67.0    +3.0",
        "      9  -102.0   -99.0    +3.0  -100.0   -97.0    +3.0",
        "Only in A: 200",
        "Only in B: 7",
        "B gains most on: 5 (+3.0 dB), 9 (+3.0 dB)",
        "B loses most on: none",
        "Strongest channels of A: 5, 9, mean -95.1 dB",
        "Strongest channels of B: 5, 9, mean -92.1 dB",
        "Difference on the strongest channels: +3.0 dB",
        "Bearing on channel 5: A 90, B 150 degrees clockwise from Fore, change +60 degrees",
        "Verdict: B is stronger by 3.0 dB on the two strongest channels; the signal arrives 60\u00b0 "
        "further clockwise",
    }));
}

// Selecting element 5 turns the result round: B's strength sits on element 4, so channel 5 falls
// by 17 dB while channel 9 still gains 3.
TEST_F(CompareCommandTest, PrintsOneJsonDocument)
{
    const CliResult run = RunCompare({a, b, "--json", "--window", "5", "--antenna", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    // The parse is asserted first because the newline check below would also hold for empty
    // output, where both sides wrap to the same value.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    // One document on one line.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
    const QJsonObject json = document.object();
    EXPECT_EQ(json["schema"].toString(), "tessaro.compare/1");
    EXPECT_EQ(json["window"].toInt(), 5);
    EXPECT_EQ(json["antenna"].toInt(), 5);
    EXPECT_EQ(json["onlyInA"].toArray(), QJsonArray({200}));
    EXPECT_EQ(json["onlyInB"].toArray(), QJsonArray({7}));
    const QJsonArray channels = json["channels"].toArray();
    ASSERT_EQ(channels.size(), 2);
    // Element 5 of channel 5: -70 and -72 in A; B's strength moved to element 4.
    const QJsonObject five = channels[0].toObject();
    // The type is checked on its own because toInt would turn a string into 0 without saying that
    // the field is no number.
    EXPECT_TRUE(five["channel"].isDouble());
    EXPECT_EQ(five["channel"].toInt(), 5);
    EXPECT_DOUBLE_EQ(five["meanA"].toDouble(), -71.0);
    // Element 5 of B reads -87 and -89, mean -88; the peaks are -70 and -87, so both changes come
    // to -17.
    EXPECT_DOUBLE_EQ(five["meanB"].toDouble(), -88.0);
    EXPECT_DOUBLE_EQ(five["meanChange"].toDouble(), -17.0);
    EXPECT_DOUBLE_EQ(five["peakChange"].toDouble(), -17.0);
    const QJsonObject bearing = json["bearing"].toObject();
    EXPECT_EQ(bearing["channel"].toInt(), 5);
    // The bearings stay at 90 and 150 although one element is selected, so the arrival is worked
    // out from all elements and not from the selection.
    EXPECT_NEAR(bearing["arrivalA"].toObject()["bearingDeg"].toDouble(), 90.0, 1e-9);
    EXPECT_NEAR(bearing["arrivalB"].toObject()["bearingDeg"].toDouble(), 150.0, 1e-9);
    EXPECT_GT(bearing["arrivalA"].toObject()["offCentre"].toDouble(), 0.5);
    EXPECT_NEAR(bearing["changeDeg"].toDouble(), 60.0, 1e-9);
    // Channel 5 is the one loser, as channel 9 gains. Over both channels the change is (-17 + 3) /
    // 2 = -7 dB, hence the weaker verdict.
    EXPECT_EQ(json["losers"].toArray().size(), 1);
    EXPECT_TRUE(json["verdict"].toString().startsWith("B is weaker by "));
}

// Two readable files without a shared channel are a valid result, so the status is 0 and the
// verdict carries the message.
TEST_F(CompareCommandTest, NothingInCommonGivesNullsAndTheVerdict)
{
    const std::string far = folder.Write("far.csv", std::string(kHeader) + "12:00:00,0,100,0,-90,-90,-90,-90,-90,-90,-90\r\n");
    const CliResult run = RunCompare({a, far, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    // The keys must be present with a null value: a key left out reads as undefined, for which
    // isNull is false.
    EXPECT_TRUE(json["strongest"].isNull());
    EXPECT_TRUE(json["bearing"].isNull());
    EXPECT_EQ(json["channels"].toArray().size(), 0);
    EXPECT_EQ(json["verdict"].toString(), "A and B have no channel with samples in common");
}

// A file that cannot be opened or holds no samples gives status 1, a wrong command line status 2.
// The bad file stands second in one case and first in another, so both positions are covered, and
// --json does not put a document on standard output either.
TEST_F(CompareCommandTest, FailuresHaveTheirExitStatusAndNoDataOnStandardOutput)
{
    const std::string empty = folder.Write("empty.csv", kHeader);
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;  // a part of standard error
    } cases[] = {
        {{a, folder / "missing.csv"}, 1, "Error opening file '" + folder / "missing.csv" + "'"},
        {{empty, b, "--json"}, 1, "No data found in file by line 3"},
        {{a}, 2, "compare needs two files"},
        {{a, b, b}, 2, ""},
        {{a, b, "--window", "0"}, 2, "window"},
        {{a, b, "--antenna", "8"}, 2, "antenna"},
    };
    for (const auto &c : cases) {
        const CliResult run = RunCompare(c.args);
        EXPECT_EQ(run.exitCode, c.status) << run.err;
        EXPECT_EQ(run.out, "") << c.args.size();
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

TEST_F(CompareCommandTest, RenderDrawsTheReferenceOverTheSurvey)
{
    // The extra options go after a fixed set, so both pictures show survey B at the same size.
    const auto render = [&](const std::vector<std::string> &extra, const std::string &png) {
        std::vector<std::string> args = {"render", b, "--out", png, "--width", "600", "--height", "400"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunTessaroCli(args, std::chrono::seconds(30), {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"});
    };
    const std::string plain = folder / "plain.png", compared = folder / "compared.png";
    ASSERT_EQ(render({}, plain).exitCode, 0);
    const CliResult run = render({"--reference", a, "--channel", "5"}, compared);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage withReference(QString::fromStdString(compared));
    // An unreadable PNG loads as a null image of size 0 by 0, so this also proves that the file
    // was written and decoded.
    ASSERT_EQ(withReference.size(), QSize(600, 400));
    // Where the two differ lies in the drawing (the pixels are checked on a QImage by the
    // renderer's own tests); here, that the reference reached it.
    EXPECT_NE(withReference, QImage(QString::fromStdString(plain)));

    const std::string none = folder / "none.png";
    // A reference that cannot be read fails the whole command: no picture of the survey alone may
    // be left behind.
    const CliResult missing = render({"--reference", folder / "missing.csv"}, none);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Error opening file"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(none));
}
