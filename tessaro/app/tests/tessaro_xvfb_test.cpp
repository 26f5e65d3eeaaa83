// SPDX-License-Identifier: MIT
// The windowed program on a real X server (run under xvfb-run) against the terminal
// simulator on loopback, through --terminal and --start: the survey fills the window, Stop
// The windowed program on a real X server (run under xvfb-run) against the terminal
// simulator on loopback, through --terminal and --start: the survey fills the window, Stop
// ends the terminal's test mode (or a connection attempt the terminal does not answer), and
// closing the window during a test sends EXST before the program ends. Started with a survey
// file it opens it, and an address typed into the IP Address dialog with real key events is
// the one saved at exit. Started again it opens where the last run left it, with that run's
// file among the recent files.
#include "widgettesting.h"

#include "app/commandline.h"
#include "app/controlbar.h"
#include "app/mainfrm.h"
#include "app/tessaroapp.h"
#include "app/widgetprompts.h"
#include "core/linkbinding.h"
#include "core/tessarodoc.h"
#include "core/tpimessages.h"
#include "testsupport/childprocess.h"
#include "testsupport/kvtsimprocess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::KvtsimProcess;

// The hex text of a TPI message as the simulator's trace shows it.
std::string TraceHex(const std::vector<uint8_t> &bytes)
{
    std::string text;
    char hex[4];
    for (uint8_t b : bytes) {
        std::snprintf(hex, sizeof hex, " %02X", b);
        text += hex;
    }
    return text;
}

// What the simulator received and did, one entry per trace line, in order.
std::vector<std::string> TraceLines(const KvtsimProcess &kvtsim)
{
    std::vector<std::string> lines;
    std::istringstream in(kvtsim.Trace());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int Count(const std::vector<std::string> &lines, const std::string &prefix)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string &l) { return l.rfind(prefix, 0) == 0; }));
}

// Scans that the program has started: every sweep, the first one included, begins with an
// L1RX to channel 1.
int ScansStarted(const KvtsimProcess &kvtsim)
{
    return Count(TraceLines(kvtsim), "kvtsim: <- TPI L1RX:" + TraceHex(BuildL1rx(1).bytes));
}

// Waits on the event loop (bounded) until done() holds.
bool WaitFor(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limit.count())
        QTest::qWait(50);
    return done();
}

// The survey as it shows in a picture of the window: bars in the channel graph (the mean
// part is cyan, the part up to the peak red) and rows of blue Information text in the log.
struct SurveyPixels {
    int meanBar = 0;
    int peakBar = 0;
    int logTextRows = 0;
};

SurveyPixels LookAt(const QImage &picture)
{
    SurveyPixels seen;
    seen.meanBar = CountPixels(picture, [](QColor c) { return Near(c, QColor(12, 186, 192), 12); });
    seen.peakBar = CountPixels(picture, [](QColor c) { return Near(c, QColor(224, 0, 0), 12); });
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    bool inRow = false;
    for (int y = 0; y < pixels.height(); ++y) {
        bool blue = false;
        for (int x = 0; x < pixels.width() && !blue; ++x)
            blue = Near(pixels.pixelColor(x, y), QColor(0, 0, 255), 30);
        seen.logTextRows += blue && !inRow;
        inRow = blue;
    }
    return seen;
}

class TessaroUnderX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs an X server (run under xvfb-run)";
        qputenv("QT_QPA_PLATFORM", "xcb");
        ASSERT_TRUE(config.isValid());
        // The program's settings go to a folder of this test, never the user's.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        EnsureWidgetApplication();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        ASSERT_TRUE(kvtsim.Started());
    }

    QString SettingsFile() const { return config.filePath("Penholt/Tessaro.conf"); }

    QTemporaryDir config;
    KvtsimProcess kvtsim{KVTSIM_PATH, {"--verbose"}, std::chrono::seconds(120)};
};

// Answers the next modal message box with `button` once it shows, and notes what it said.
class BoxAnswer : public QObject {
public:
    explicit BoxAnswer(QMessageBox::StandardButton button) : button(button)
    {
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            text = box->text();
            icon = box->icon();
            defaultButton = box->standardButton(box->defaultButton());
            buttons = box->standardButtons();
            box->button(this->button)->click();
        });
        poll.start();
    }
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButtons buttons;

private:
    QMessageBox::StandardButton button;
    QTimer poll;
};

TEST_F(TessaroUnderX, ProgramSurveysTheSimulatorAndClosingDuringTheTestSendsExst)
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is installed by scripts/setup";
    const std::string terminal = "127.0.0.1:" + std::to_string(kvtsim.Port());
    ChildProcess tessaro(TESSARO_PATH, {"--terminal", terminal, "--start"},
                         config.filePath("tessaro.err").toStdString());
    ASSERT_TRUE(tessaro.Started());

    // A few whole scans of channels 1..251.
    ASSERT_TRUE(WaitFor([&] { return ScansStarted(kvtsim) >= 4; }, 60s)) << kvtsim.Trace();

    ChildProcess search(xdotool.toStdString(), {"search", "--sync", "--name", "Velorin Tessaro"});
    const auto windows = search.ReadLines(1, 10s);
    ASSERT_EQ(windows.size(), 1u);
    const SurveyPixels seen = LookAt(QGuiApplication::primaryScreen()->grabWindow(0).toImage());
    EXPECT_GT(seen.meanBar, 3000) << "the channel graph shows its bars";
    EXPECT_GT(seen.peakBar, 300) << "with the part up to the peak";
    EXPECT_GE(seen.logTextRows, 3) << "the log shows the session's rows";

    // File, Exit, and Yes to "Are you sure you want to exit?".
    ChildProcess focus(xdotool.toStdString(), {"windowfocus", "--sync", windows[0]});
    EXPECT_EQ(focus.Wait(10s), 0);
    // A busy program (a sanitizer build sweeping at full speed) may take a while to open
    // the menu or the question, and a key pressed before then is lost: try again, a bounded
    // number of times. Either key does nothing where it is not expected.
    int exitCode = -1;
    for (int attempt = 0; attempt < 8 && exitCode == -1; ++attempt) {
        ChildProcess menu(xdotool.toStdString(), {"key", "--delay", "200", "alt+f", "x"});
        EXPECT_EQ(menu.Wait(10s), 0);
        QTest::qWait(500 + 500 * attempt);
        ChildProcess yes(xdotool.toStdString(), {"key", "alt+y"});
        EXPECT_EQ(yes.Wait(10s), 0);
        exitCode = tessaro.Wait(5s);
    }
    EXPECT_EQ(exitCode, 0) << "the program ends normally";

    // The terminal left its test mode before the link closed.
    ASSERT_TRUE(WaitFor([&] { return Count(TraceLines(kvtsim), "kvtsim: client gone") == 1; }, 5s));
    const auto lines = TraceLines(kvtsim);
    const auto gone = std::find(lines.begin(), lines.end(), "kvtsim: client gone");
    const auto lastExst = std::find(std::make_reverse_iterator(gone), lines.rend(),
                                    "kvtsim: <- TPI EXST:" + TraceHex(BuildExst().bytes));
    ASSERT_NE(lastExst, lines.rend());
    EXPECT_EQ(Count(lines, "kvtsim: <- TPI EXST:"), 2) << "one at the connect, one at the close";
    EXPECT_EQ(std::count_if(lastExst.base(), gone,
                            [](const std::string &l) { return l.find("<- TPI") != std::string::npos; }),
              0) << "nothing follows the EXST";

    // The settings were written at exit, the address given on the command line not among them.
    QSettings written(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(written.value("Settings/TestKey").toString(), "TestValue");
    EXPECT_EQ(written.value("Settings/IpAddress").toString(), "3232235521");
    EXPECT_TRUE(written.contains("Settings/Path"));
}

// Runs xdotool with the arguments; its exit code (bounded).
int Xdotool(const std::vector<std::string> &args)
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    ChildProcess run(xdotool.toStdString(), args);
    return run.Wait(10s);
}

// The id of the window whose title matches the pattern once it shows, or empty when none
// does within the limit.
std::string WindowNamed(const std::string &pattern, std::chrono::milliseconds limit)
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    ChildProcess search(xdotool.toStdString(), {"search", "--sync", "--name", pattern});
    const auto windows = search.ReadLines(1, limit);
    return windows.size() == 1 ? windows[0] : std::string();
}

// A survey file of one sample, as a user would have saved it.
bool WriteOneSampleSurvey(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write("Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n"
                      "12:00:00,0,1,0,-90.0,-91.0,-92.0,-93.0,-94.0,-95.0,-96.0\n")
        > 0;
}

// File, Exit with the keys, tried again a bounded number of times while a busy program
// has not taken them yet; the program's exit status, -1 while it still runs.
int ExitThroughTheFileMenu(ChildProcess &tessaro, const std::string &window)
{
    int exitCode = -1;
    for (int attempt = 0; attempt < 5 && exitCode == -1; ++attempt) {
        EXPECT_EQ(Xdotool({"windowfocus", "--sync", window}), 0);
        EXPECT_EQ(Xdotool({"key", "--delay", "200", "alt+f", "x"}), 0);
        exitCode = tessaro.Wait(5s);
    }
    return exitCode;
}

TEST_F(TessaroUnderX, OpensTheFileItIsStartedWithAndSavesTheAddressTypedIntoTheDialog)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty())
        << "installed by scripts/setup";
    const QString survey = config.filePath("roof survey.csv");
    ASSERT_TRUE(WriteOneSampleSurvey(survey));
    ChildProcess tessaro(TESSARO_PATH, {survey.toStdString()},
                         config.filePath("tessaro.err").toStdString());
    ASSERT_TRUE(tessaro.Started());

    // The desktop's way of opening a survey: the file's name in the window's title.
    const std::string window = WindowNamed("^roof survey\\.csv - Velorin Tessaro$", 20s);
    ASSERT_FALSE(window.empty()) << "no window titled with the file's name";
    EXPECT_EQ(Xdotool({"windowfocus", "--sync", window}), 0);

    // Settings > IP Address..., the address typed key by key as a user types it, OK. A
    // busy program may lose a key pressed before its menu opens: the dialog is awaited.
    std::string dialog;
    for (int attempt = 0; attempt < 5 && dialog.empty(); ++attempt) {
        EXPECT_EQ(Xdotool({"key", "--delay", "200", "alt+s", "i"}), 0);
        dialog = WindowNamed("^IP Address$", 3s);
    }
    ASSERT_FALSE(dialog.empty()) << "the IP Address dialog did not open";
    EXPECT_EQ(Xdotool({"windowfocus", "--sync", dialog}), 0);
    EXPECT_EQ(Xdotool({"type", "--delay", "60", "127.0.0.2"}), 0);
    EXPECT_EQ(Xdotool({"key", "Return"}), 0);

    // File, Exit: data from a file goes without a question.
    ASSERT_EQ(ExitThroughTheFileMenu(tessaro, window), 0) << "the program ends normally";

    QSettings written(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(written.value("Settings/IpAddress").toString(), "2130706434") << "127.0.0.2 as typed";
    EXPECT_EQ(written.value("Settings/Path").toString(), config.path() + "/")
        << "the opened file's folder";
}

TEST_F(TessaroUnderX, ARestartOpensTheWindowWhereItWasLeft)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty())
        << "installed by scripts/setup";
    const QString survey = config.filePath("garden.csv");
    ASSERT_TRUE(WriteOneSampleSurvey(survey));
    {
        // As an earlier run left it.
        QSettings earlier(SettingsFile(), QSettings::IniFormat);
        earlier.setValue("Workspace/WindowGeometry", QRect(60, 40, 900, 600));
        earlier.setValue("Workspace/RangeFirst", 60);
        earlier.setValue("Workspace/RangeLast", 180);
    }
    ChildProcess tessaro(TESSARO_PATH, {survey.toStdString()},
                         config.filePath("tessaro.err").toStdString());
    ASSERT_TRUE(tessaro.Started());
    const std::string window = WindowNamed("^garden\\.csv - Velorin Tessaro$", 20s);
    ASSERT_FALSE(window.empty());

    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    ChildProcess geometry(xdotool.toStdString(), {"getwindowgeometry", "--shell", window});
    auto lines = geometry.ReadLines(6, 10s);
    lines.resize(std::min<size_t>(lines.size(), 5));  // SCREEN= follows
    EXPECT_EQ(lines, (std::vector<std::string>{"WINDOW=" + window, "X=60", "Y=40", "WIDTH=900",
                                               "HEIGHT=600"}));

    ASSERT_EQ(ExitThroughTheFileMenu(tessaro, window), 0) << "the program ends normally";
    QSettings written(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(written.value("Workspace/WindowGeometry").toRect(), QRect(60, 40, 900, 600));
    EXPECT_EQ(written.value("Workspace/RangeFirst").toInt(), 60);
    EXPECT_EQ(written.value("Workspace/RangeLast").toInt(), 180);
    EXPECT_EQ(written.value("Workspace/RecentFiles").toStringList(), QStringList{survey});
}

// The program in this process, started with --terminal on the simulator at `port` and
// --start.
struct ProgramOn {
    explicit ProgramOn(uint16_t port)
        : app(ParseCommandLine({"--terminal", "127.0.0.1:" + std::to_string(port), "--start"}),
              link, prompts)
    {
        app.InitInstance();
    }
    TarvikTerminalLink link;
    WidgetPrompts prompts;
    CTessaroApp app;
};

TEST_F(TessaroUnderX, StopEndsTheTestModeAndTheBoxesAnswerAsTheyShould)
{
    ProgramOn program(kvtsim.Port());
    CTessaroApp &app = program.app;
    CMainFrame &frame = app.MainFrame();
    CTessaroDoc &doc = app.Document();

    ASSERT_TRUE(WaitFor([&] { return doc.Store().GetCurrentScan() >= 2; }, 30s)) << kvtsim.Trace();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::qWait(100);  // the log repaints at most every 40 ms
    const SurveyPixels seen = LookAt(frame.screen()->grabWindow(frame.winId()).toImage());
    EXPECT_GT(seen.meanBar, 2000);
    EXPECT_GT(seen.peakBar, 200);
    EXPECT_GE(seen.logTextRows, 3);

    // Stop: EXST, then the link closes.
    QTest::mouseClick(frame.ControlBar().startStop, Qt::LeftButton);
    EXPECT_EQ(doc.GetState(), ConnectionState::Disconnected);
    EXPECT_EQ(frame.ControlBar().startStop->text(), "Start");
    ASSERT_TRUE(WaitFor([&] { return Count(TraceLines(kvtsim), "kvtsim: client gone") == 1; }, 5s));
    auto lines = TraceLines(kvtsim);
    const auto gone = std::find(lines.begin(), lines.end(), "kvtsim: client gone");
    EXPECT_EQ(*std::find_if(std::make_reverse_iterator(gone), lines.rend(),
                            [](const std::string &l) { return l.find("<- TPI") != std::string::npos; }),
              "kvtsim: <- TPI EXST:" + TraceHex(BuildExst().bytes));

    // Start again, keeping the data: the box asks with Cancel as its default.
    const size_t samples = doc.Store().GetSamples().size();
    {
        BoxAnswer keep(QMessageBox::Yes);
        QTest::mouseClick(frame.ControlBar().startStop, Qt::LeftButton);
        EXPECT_EQ(keep.text, "Keep existing data?");
        EXPECT_EQ(keep.icon, QMessageBox::Question);
        EXPECT_EQ(keep.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(keep.defaultButton, QMessageBox::Cancel);
    }
    ASSERT_TRUE(WaitFor([&] { return doc.GetState() == ConnectionState::Connected; }, 10s));
    ASSERT_TRUE(WaitFor([&] { return doc.Store().GetSamples().size() > samples + 5; }, 10s));

    // Close during the test: No keeps the window, Yes ends the test mode and closes.
    {
        BoxAnswer stay(QMessageBox::No);
        EXPECT_FALSE(frame.close());
        EXPECT_EQ(stay.text, "Are you sure you want to exit?");
        EXPECT_EQ(stay.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(stay.defaultButton, QMessageBox::No);
    }
    EXPECT_EQ(doc.GetState(), ConnectionState::Connected);
    {
        BoxAnswer leave(QMessageBox::Yes);
        EXPECT_TRUE(frame.close());
    }
    EXPECT_EQ(doc.GetState(), ConnectionState::Disconnected);
    ASSERT_TRUE(WaitFor([&] { return Count(TraceLines(kvtsim), "kvtsim: client gone") == 2; }, 5s));
    lines = TraceLines(kvtsim);
    EXPECT_EQ(lines.end()[-2], "kvtsim: <- TPI EXST:" + TraceHex(BuildExst().bytes));
    app.ExitInstance();
}

TEST_F(TessaroUnderX, StopEndsAConnectionAttemptThatIsNotAnsweredWithinASecond)
{
    KvtsimProcess silent{KVTSIM_PATH, {"--verbose", "--no-identify"}, std::chrono::seconds(60)};
    ASSERT_TRUE(silent.Started());
    ProgramOn program(silent.Port());
    CTessaroApp &app = program.app;
    CMainFrame &frame = app.MainFrame();
    CTessaroDoc &doc = app.Document();
    ASSERT_TRUE(
        WaitFor([&] { return Count(TraceLines(silent), "kvtsim: <- TPI RQVN:") == 1; }, 10s));
    ASSERT_EQ(doc.GetState(), ConnectionState::Connecting);
    EXPECT_TRUE(frame.ControlBar().startStop->isEnabled());
    EXPECT_EQ(frame.ControlBar().startStop->text(), "Stop");
    EXPECT_EQ(frame.SessionStatusText(), QString("Connecting to 127.0.0.1\u2026"));

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(frame.ControlBar().startStop, Qt::LeftButton);
    EXPECT_EQ(doc.GetState(), ConnectionState::Disconnected);
    ASSERT_TRUE(WaitFor([&] { return Count(TraceLines(silent), "kvtsim: client gone") == 1; }, 1s))
        << silent.Trace();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(frame.SessionStatusText(), "Disconnected");
    EXPECT_EQ(frame.ControlBar().startStop->text(), "Start");
    EXPECT_EQ(Count(TraceLines(silent), "kvtsim: <- TPI EXST:"), 1)
        << "only the one of the connect";
    // Past the identification's 5 s nothing more happens: the connect timer is gone.
    QTest::qWait(int(CTessaroDoc::kConnectTimeoutMs) + 300);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no time-out box";
    EXPECT_EQ(doc.GetState(), ConnectionState::Disconnected);
    frame.close();
    app.ExitInstance();
}

}  // namespace
