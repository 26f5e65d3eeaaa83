// SPDX-License-Identifier: MIT
// tessaro-cli's channel history: `stats --history C` prints one channel's value per scan,
// `render --history` adds the history pane to the PNG, exactly as the view draws it.
#include "clirun.h"
#include "display/tests/displaytesting.h"
#include "surveycsvtesting.h"

#include "display/surveyviewrenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Channel 5 in scans 0 and 2, channel 9 in scans 1 and 2.
const char kSurvey[] = "Site,Mast\r\n"
                       "\r\n"
                       "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n"
                       "12:00:00,0,5,0,-90,-91,-92,-93,-84,-70,-88\r\n"
                       "12:00:01,1,9,0,-120,-121,-122,-123,-124,-125,-126\r\n"
                       "12:00:02,2,5,0,-89,-90,-91,-92,-83,-69,-87\r\n"
                       "12:00:03,2,9,0,-100,-100,-100,-100,-100,-100,-100\r\n";

CliResult RunCli(const std::vector<std::string> &args)
{
    return RunTessaroCli(args, std::chrono::seconds(30),
                         {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"});
}

// The render test paints inside this process as well, so the Qt application object is set up once
// before the first test. The folder must stay ahead of the survey path, whose initialiser writes
// into it.
class HistoryCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    ScratchFolder folder;
    const std::string survey = folder.Write("survey.csv", kSurvey);
};

}  // namespace

// Age counts back from the newest scan, so scan 0 of three has age 2. Without --antenna the value
// is the mean of the seven elements: channel 5 in scan 2 adds up to -601, and -601/7 = -85.857.
// With --antenna 6 it is that element alone, -69. A scan without the channel keeps its row as
// missing, and so does channel 77, which was never measured.
TEST_F(HistoryCommandTest, StatsPrintsOneChannelPerScanNewestFirst)
{
    const struct {
        std::vector<std::string> extra;
        std::string out;
    } cases[] = {
        {{"--history", "5"}, "scan 2 age 0 -85.857\nscan 1 age 1 missing\nscan 0 age 2 -86.857\n"},
        {{"--history", "5", "--antenna", "6"},
         "scan 2 age 0 -69.000\nscan 1 age 1 missing\nscan 0 age 2 -70.000\n"},
        {{"--history", "9"},
         "scan 2 age 0 -100.000\nscan 1 age 1 -123.000\nscan 0 age 2 missing\n"},
        {{"--history", "77"}, "scan 2 age 0 missing\nscan 1 age 1 missing\nscan 0 age 2 missing\n"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args = {"stats", survey};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliResult run = RunCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string data;
        // The lines are joined again with their newlines so that one comparison covers their
        // number, order and text.
        for (const std::string &line : DataLines(run.out))
            data += line + "\n";
        EXPECT_EQ(data, c.out) << ::testing::PrintToString(c.extra);
    }
    // Channel 77 has no samples but is a valid request; 0 and 252 are refused as usage errors just
    // like text that is no number.
    for (const char *bad : {"0", "252", "x"})
        EXPECT_EQ(RunCli({"stats", survey, "--history", bad}).exitCode, 2) << bad;
    // The history has no JSON form: refused as a usage error rather than ignored.
    const CliResult json = RunCli({"stats", survey, "--history", "9", "--json"});
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_EQ(json.out, "");
}

// Draws the same survey file here at the same size and with the history shown, then expects the
// program's PNG to match it pixel for pixel.
TEST_F(HistoryCommandTest, RenderAddsTheHistoryAsTheViewDrawsIt)
{
    const std::string withHistory = folder / "history.png";
    const std::string without = folder / "plain.png";
    for (const auto &args :
         {std::vector<std::string>{"render", survey, "--out", withHistory, "--width", "900",
                                   "--height", "600", "--history"},
          std::vector<std::string>{"render", survey, "--out", without, "--width", "900", "--height",
                                   "600"}}) {
        const CliResult run = RunCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    SurveySettingsHolder settings;
    SurveyStore store;
    std::string error;
    // The temporary owner of the file lives until the whole expression ends, so the file stays
    // open while ParseCsv reads it and is closed straight after.
    ASSERT_TRUE(ParseCsv(std::unique_ptr<std::FILE, int (*)(std::FILE *)>(
                             std::fopen(survey.c_str(), "rb"), &std::fclose)
                             .get(),
                         store, error))
        << error;
    SurveyViewRenderer renderer(store, settings);
    renderer.SetClientSize(900, 600);
    renderer.SetHistoryShown(true);
    renderer.Refresh(-1);
    QImage expected(900, 600, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&expected);
        renderer.Render(painter);
    }
    // QImage equality also compares the pixel format, so the loaded PNG is brought to the format
    // of the expected image first.
    const QImage image =
        QImage(QString::fromStdString(withHistory)).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(image == expected) << "differs from the view's own rendering";

    // The top row's cell of channel 9: -100 dB in the history, nothing there without it.
    const HistoryLayout &h = renderer.HistoryPaneLayout();
    // The history takes its columns from the channel graph, so the graph's slot gives x. Half a
    // row below the grid's top is the middle of the newest scan's row, where every element of
    // channel 9 reads -100 and the mean is exactly that.
    const int x = renderer.ChannelGraph().Layout().SlotMiddle(9);
    const int y = h.grid.top + h.rowHeight / 2;
    EXPECT_EQ(ColourAt(image, x, y), ColourName(HistoryColour(-100.0)));
    EXPECT_NE(ColourAt(QImage(QString::fromStdString(without)), x, y),
              ColourName(HistoryColour(-100.0)));
}
