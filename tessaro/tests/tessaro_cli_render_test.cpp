// SPDX-License-Identifier: MIT
// tessaro-cli render, run as a program without a display: a survey file in, a PNG out with
// the right size and pixels, and the exit status and message of each failure.
#include "surveycsvtesting.h"
#include "display/tests/displaytesting.h"
#include "testsupport/childprocess.h"

#include "display/surveyviewrenderer.h"
#include "display/viewstyle.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Channel 5 strong on element 6 in three scans, channel 9 measured last.
const char kSurvey[] =
    "Site,Mast\r\n"
    "\r\n"
    "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n"
    "12:00:00,0,5,0,-90,-91,-92,-93,-84,-70,-88\r\n"
    "12:00:01,1,5,0,-91,-92,-93,-94,-85,-72,-89\r\n"
    "12:00:02,2,5,0,-89,-90,-91,-92,-83,-69,-87\r\n"
    "12:00:03,2,9,0,-120,-121,-122,-123,-124,-125,-126\r\n";

// The status starts at -1, so a run that was never waited for cannot pass for a successful exit.
struct CliRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
};

// Runs with no display, no platform and no runtime folder named, as from a script on a
// build server; with a file-size
// limit in 512-byte blocks when one is given.
CliRun RunRender(const ScratchFolder &folder, const std::vector<std::string> &args,
                 int blockLimit = 0)
{
    const std::string errorFile = folder / "stderr.txt";
    // These are arguments to env: each -u removes one variable, then env runs the program in its
    // own place. Whatever display settings the test itself runs under therefore do not reach the
    // program.
    std::vector<std::string> command = {"-u",        "QT_QPA_PLATFORM", "-u", "DISPLAY",
                                        "-u",        "WAYLAND_DISPLAY", "-u", "XDG_RUNTIME_DIR",
                                        TESSARO_CLI, "render"};
    command.insert(command.end(), args.begin(), args.end());
    // The shell takes the word after its script as $0 and the rest as "$@", so it sets the limit
    // and then becomes env with the arguments above. Because of exec, the process waited for is
    // the program itself and its exit status arrives unchanged. The limit is inherited and holds
    // for stderr.txt too.
    if (blockLimit > 0)
        command.insert(command.begin(),
                       {"-c", "ulimit -f " + std::to_string(blockLimit) + " && exec \"$0\" \"$@\"",
                        "/usr/bin/env"});
    testsupport::ChildProcess cli(blockLimit > 0 ? "/bin/sh" : "/usr/bin/env", command, errorFile);
    CliRun run;
    // Output is read before the wait, since a child blocked on a full pipe would not exit.
    run.lines = cli.ReadLines(1000, std::chrono::seconds(30));
    run.status = cli.Wait(std::chrono::seconds(30));
    std::ostringstream errors;
    // An empty file sets the stream's fail bit, as nothing was inserted, but str() still gives the
    // empty text that a quiet run is compared with.
    errors << std::ifstream(errorFile).rdbuf();
    run.errors = errors.str();
    return run;
}

class RenderCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }  // for the renderer here

    ScratchFolder folder;
    // Declared after folder because its initializer writes into it; members are initialized in
    // order of declaration.
    const std::string survey = folder.Write("survey.csv", kSurvey);
};

} // namespace

TEST_F(RenderCommandTest, WritesTheSurveyViewAsPng)
{
    const std::string png = folder / "view.png";
    const CliRun run = RunRender(folder, {survey, "--out", png, "--width", "900", "--height", "600",
                                          "--channel", "5", "--window", "5"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.lines, std::vector<std::string>{png});
    EXPECT_EQ(run.errors, "") << "not even Qt's note on its runtime folder";
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 900);
    EXPECT_EQ(image.height(), 600);

    // The same survey rendered here, to find where things are.
    SurveySettingsHolder settings;
    // The window size and the 5 given to Refresh below repeat --window 5 and --channel 5 of the
    // command; the images can match only if both sides use the same values.
    settings.windowSize = 5;
    SurveyStore store;
    std::string error;
    // The temporary unique_ptr closes the file at the end of this full expression, after ParseCsv
    // has returned.
    ASSERT_TRUE(ParseCsv(std::unique_ptr<std::FILE, int (*)(std::FILE *)>(std::fopen(survey.c_str(), "rb"), &std::fclose).get(),
                         store, error)) << error;
    SurveyViewRenderer renderer(store, settings);
    renderer.SetClientSize(900, 600);
    renderer.Refresh(5);
    QImage expected(900, 600, QImage::Format_RGB32);
    {
        // The painter must be destroyed before the image is read, hence the inner scope. The image
        // starts uninitialized, so the comparison below also depends on the renderer painting the
        // whole area.
        QPainter painter(&expected);
        renderer.Render(painter);
    }
    // Taking positions from the layout keeps pixel coordinates out of the test. The single points
    // checked first say which part is wrong when the full comparison would only say that something
    // differs.
    const GraphLayout &channels = renderer.ChannelGraph().Layout();
    using namespace viewstyle;
    EXPECT_EQ(ColourAt(image, 0, 0), ColourName(kBackground));
    EXPECT_EQ(ColourAt(image, channels.plot.right - 3, channels.plot.top + 3), ColourName(kPlot));
    EXPECT_EQ(ColourAt(image, channels.SlotLeft(5) - 1, channels.Row(-80) + 5), ColourName(kHighlight));
    // Channel 9 is the last line of the survey, and the flag colour is expected at the foot of its
    // slot.
    EXPECT_EQ(ColourAt(image, channels.SlotMiddle(9), channels.plot.bottom), ColourName(kFlag));
    // Reading a PNG may give another pixel format, so the image is converted to that of the
    // expected one before the two are compared.
    EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32) == expected) << "differs from the view's own rendering";
}

TEST_F(RenderCommandTest, DefaultSizeAndNoSelection)
{
    const std::string png = folder / "default.png";
    const CliRun run = RunRender(folder, {survey, "--out", png});
    ASSERT_EQ(run.status, 0) << run.errors;
    QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.size(), QSize(1200, 800));
    EXPECT_EQ(ColourAt(image, 1199, 799), ColourName(viewstyle::kBackground));
}

TEST_F(RenderCommandTest, FailuresNameThePathAndTheReason)
{
    const std::string missing = folder / "missing.csv";
    const std::string inMissingFolder = folder / "no-such-folder/view.png";
    // An image that cannot be created is refused before the survey is read, as a usage
    // error is.
    const struct {
        // The third case has two faults, a missing survey and a folder as output. Its status 2,
        // where the first case gives 1 for the missing survey alone, shows that the output is
        // checked first.
        std::vector<std::string> args;
        std::string message;
        int status;
    } cases[] = {
        {{missing, "--out", folder / "a.png"}, missing, 1},
        {{survey, "--out", inMissingFolder},
         "tessaro-cli: cannot write '" + inMissingFolder + "': " + std::strerror(ENOENT) + "\n",
         2},
        {{missing, "--out", folder.path.string()},
         "tessaro-cli: cannot write '" + folder.path.string() + "': " + std::strerror(EISDIR)
             + "\n",
         2},
    };
    for (const auto &c : cases) {
        const CliRun run = RunRender(folder, c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0];
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_TRUE(run.lines.empty()) << run.lines.front();
    }
    // In the first case the output could have been created, so this checks that an unreadable
    // survey leaves no empty image behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.png"));
}

// The write fails with the system's reason rather than the program dying by SIGXFSZ, and
// no temporary file is left.
TEST_F(RenderCommandTest, AFileSizeLimitFailsTheWriteWithItsReason)
{
    const std::string png = folder / "limited.png";
    // Two blocks are 1024 bytes, too little for the default 1200 by 800 image. The status is 1
    // rather than 2 because the output passes the early check and fails only while being written.
    const CliRun run = RunRender(folder, {survey, "--out", png}, 2);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.errors.find("tessaro-cli: cannot write '" + png + "': " + std::strerror(EFBIG) + "\n"),
        std::string::npos)
        << run.errors;
    // Only the survey and the captured standard error may remain, so a truncated limited.png fails
    // this as much as a leftover temporary file does.
    for (const auto &entry : std::filesystem::directory_iterator(folder.path))
        EXPECT_TRUE(entry.path() == survey || entry.path().filename() == "stderr.txt")
            << entry.path();
}

TEST_F(RenderCommandTest, UsageErrors)
{
    const std::string png = folder / "view.png";
    // From --width 0 on, each case adds one option to a command that succeeds without it, as
    // DefaultSizeAndNoSelection shows, so the refusal is due to that option alone.
    const std::vector<std::string> cases[] = {
        {},
        {"--out", png},
        {survey},
        {survey, "--out"},
        {survey, "--out", ""},
        {survey, "--out", png, "--width", "0"},
        {survey, "--out", png, "--height", "100000"},
        {survey, "--out", png, "--channel", "252"},
        {survey, "--out", png, "--antenna", "8"},
        {survey, "--out", png, "--step", "2"},
    };
    for (const auto &args : cases) {
        const CliRun run = RunRender(folder, args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.errors.find("tessaro-cli: "), std::string::npos) << run.errors;
    }
    // One check after the loop is enough, since the cases that name an output file all name this
    // one.
    EXPECT_FALSE(std::filesystem::exists(png));
}
