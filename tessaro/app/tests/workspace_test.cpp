// SPDX-License-Identifier: MIT
// The workspace kept across runs: a round trip through the settings file, values that
// cannot be used falling back to their defaults, the three program settings left as they
// are, and a second run of the program that opens as the first was left. The settings
// live in a temporary folder; the link is the test's, so nothing connects.
#include "scriptedprompts.h"
#include "sessiontestsupport.h"
#include "widgettesting.h"

#include "app/controlbar.h"
#include "app/extsplitter.h"
#include "app/mainfrm.h"
#include "app/tessaroapp.h"
#include "app/updownedit.h"
#include "app/workspacesettings.h"
#include "rslider/rslider.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Checks that the workspace survives from one run to the next and that unusable stored values do
// no harm. Each fixture test gets its own temporary folder, and SetUp points the user's settings
// there before anything reads them. Some tests call ReadWorkspace and WriteWorkspace directly or
// write raw settings text first. Others start the whole application through Run, change it, and
// compare what the next Run restores. Consecutive runs in a test share the settings folder,
// journal, link and prompts, but not the application object.
class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        ASSERT_TRUE(config.isValid());
        // setPath affects only QSettings objects made afterwards, so it must come before the first
        // read or write. The path is process-wide, which is why each test sets it again for its
        // own folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    }

    QString SettingsFile() const { return config.filePath("Penholt/Tessaro.conf"); }
    void WriteSettingsFile(const std::string &text) const
    {
        // The stream below creates the file but not its folder, so the folder has to exist first.
        QDir().mkpath(config.filePath("Penholt"));
        // The temporary stream replaces the old contents and closes at the end of the statement,
        // so the text is on disk before a test reads it back.
        std::ofstream(SettingsFile().toStdString()) << text;
    }

    void Run(const std::function<void(CTessaroApp &)> &during)
    {
        CTessaroApp app({}, link, prompts);
        app.InitInstance();
        during(app);
        app.MainFrame().close();
        // app is destroyed when Run returns, so a following Run has to rebuild its state from what
        // was stored.
        app.ExitInstance();
    }

    QTemporaryDir config;
    Journal journal;
    // Built from journal, so it has to stay declared after it: members are initialised in order of
    // declaration and destroyed in reverse.
    JournalLink link{journal};
    ScriptedPrompts prompts;
};

TEST_F(WorkspaceTest, EveryValueComesBackAsWritten)
{
    Workspace written;
    // The values differ from the defaults, such as step 5 against 1 and window size 37 against 10,
    // so a value that is not stored or not read shows up as a mismatch.
    written.windowGeometry = QRect(40, 60, 900, 640);
    written.windowMaximized = true;
    written.splitterSizes = {500, 140};
    written.step = 5;
    written.windowSize = 37;
    written.selectedAntenna = 6;
    written.rangeFirst = 100;
    written.rangeLast = 150;
    written.SetHistoryVisible(true);
    // A comma also separates list entries in the settings file, so the first path shows that a
    // comma inside an entry does not split it in two.
    written.recentFiles = {"/surveys/roof, north.csv", "/surveys/a&b.csv"};
    WriteWorkspace(written);

    const Workspace read = ReadWorkspace();
    // The single comparisons come first so that a failure names the field; the comparison of the
    // whole structure then covers the others.
    EXPECT_EQ(read.windowGeometry, written.windowGeometry);
    EXPECT_EQ(read.splitterSizes, written.splitterSizes);
    EXPECT_EQ(read.recentFiles, written.recentFiles);
    EXPECT_TRUE(read.HistoryVisible());
    EXPECT_TRUE(read == written);

    // Nothing is added to the program's own group.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Penholt", "Tessaro");
    EXPECT_EQ(settings.childGroups(), QStringList{"Workspace"});
}

TEST_F(WorkspaceTest, AMissingFileGivesTheDefaults)
{
    ASSERT_FALSE(QFile::exists(SettingsFile()));
    EXPECT_TRUE(ReadWorkspace() == Workspace());
    EXPECT_FALSE(Workspace().HistoryVisible());
}

TEST_F(WorkspaceTest, ValuesThatCannotBeUsedKeepTheirDefaults)
{
    const Workspace defaults;
    // Each line is the only entry of its file, and its predicate looks at the fields that line
    // could affect. The range is judged as a pair: RangeFirst=10 is usable alone, but
    // RangeLast=252 makes both ends fall back to 1 and 251. Likewise 0 is allowed as one splitter
    // size, yet "0, 0" is refused because the panes would have no height at all.
    const struct {
        const char *line;
        std::function<bool(const Workspace &)> isDefault;
    } cases[] = {
        {"Step=0", [&](const Workspace &w) { return w.step == defaults.step; }},
        {"Step=251", [&](const Workspace &w) { return w.step == defaults.step; }},
        {"Step=two", [&](const Workspace &w) { return w.step == defaults.step; }},
        {"WindowSize=0", [&](const Workspace &w) { return w.windowSize == 10; }},
        {"WindowSize=101", [&](const Workspace &w) { return w.windowSize == 10; }},
        {"WindowSize=", [&](const Workspace &w) { return w.windowSize == 10; }},
        {"Antenna=-2", [&](const Workspace &w) { return w.selectedAntenna == -1; }},
        {"Antenna=7", [&](const Workspace &w) { return w.selectedAntenna == -1; }},
        {"RangeFirst=0\nRangeLast=100",
         [&](const Workspace &w) { return w.rangeFirst == 1 && w.rangeLast == 251; }},
        {"RangeFirst=10\nRangeLast=252",
         [&](const Workspace &w) { return w.rangeFirst == 1 && w.rangeLast == 251; }},
        {"RangeFirst=150\nRangeLast=100",
         [&](const Workspace &w) { return w.rangeFirst == 1 && w.rangeLast == 251; }},
        {"RangeFirst=100",
         [&](const Workspace &w) { return w.rangeFirst == 1 && w.rangeLast == 251; }},
        {"SplitterSizes=500", [&](const Workspace &w) { return w.splitterSizes.isEmpty(); }},
        {"SplitterSizes=500, -3", [&](const Workspace &w) { return w.splitterSizes.isEmpty(); }},
        {"SplitterSizes=0, 0", [&](const Workspace &w) { return w.splitterSizes.isEmpty(); }},
        {"SplitterSizes=a, b", [&](const Workspace &w) { return w.splitterSizes.isEmpty(); }},
        {"SplitterSizes=1, 2, 3", [&](const Workspace &w) { return w.splitterSizes.isEmpty(); }},
        {"WindowGeometry=not a rectangle",
         [&](const Workspace &w) { return w.windowGeometry.isNull(); }},
        {"WindowGeometry=@Rect(10 10 -5 100)",
         [&](const Workspace &w) { return !w.windowGeometry.isValid(); }},
        {"WindowMaximized=yes please", [&](const Workspace &w) { return !w.windowMaximized; }},
        {"HistoryVisible=1x", [&](const Workspace &w) { return !w.HistoryVisible(); }},
    };
    for (const auto &badValue : cases) {
        WriteSettingsFile(std::string("[Workspace]\n") + badValue.line + "\n");
        // The line is added to the message because the loop would otherwise not tell which case
        // failed.
        EXPECT_TRUE(badValue.isDefault(ReadWorkspace())) << badValue.line;
    }
    // Good values beside a bad one are kept.
    WriteSettingsFile(
        "[Workspace]\nStep=2\nWindowSize=1000\nAntenna=0\nRangeFirst=1\nRangeLast=1\n");
    // Only WindowSize=1000 is out of range and falls back to 10. RangeFirst and RangeLast are both
    // 1, which shows that a range of a single channel is accepted.
    const Workspace read = ReadWorkspace();
    EXPECT_EQ(read.step, 2);
    EXPECT_EQ(read.windowSize, 10);
    EXPECT_EQ(read.selectedAntenna, 0);
    EXPECT_EQ(read.rangeFirst, 1);
    EXPECT_EQ(read.rangeLast, 1);
}

TEST(WorkspaceGeometry, IsUsedOnlyWhereItFitsAScreen)
{
    // The screens touch: the first covers x from 0 to 1279 and the second starts at 1280. A window
    // at x 1000 with width 900 reaches 1899, so neither screen contains it whole.
    const QList<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    const struct {
        QRect geometry;
        bool fits;
    } cases[] = {
        {QRect(10, 30, 1200, 760), true},
        {QRect(1300, 10, 1800, 1000), true},
        {QRect(0, 0, 1280, 800), true},
        {QRect(-20, 30, 900, 600), false},     // off the left edge
        {QRect(1000, 30, 900, 600), false},    // across two screens
        {QRect(5000, 5000, 900, 600), false},  // a screen no longer attached
        {QRect(10, 10, 1300, 700), false},     // larger than the screen
        {QRect(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FitsAScreen(c.geometry, screens), c.fits)
            << c.geometry.x() << "," << c.geometry.y();
    // Without screens nothing can contain the window, so even a small valid rectangle is refused.
    EXPECT_FALSE(FitsAScreen(QRect(0, 0, 100, 100), {}));
}

TEST_F(WorkspaceTest, TheNextRunOpensAsThisOneWasLeft)
{
    QRect placed;
    QList<int> split;
    Run([&](CTessaroApp &app) {
        CMainFrame &frame = app.MainFrame();
        frame.ControlBar().step->setCurrentIndex(2);  // "5"
        frame.ControlBar().windowSize->SetText("42");
        // SetText commits nothing, so the signal is sent by hand, as leaving the edit would do.
        emit frame.ControlBar().windowSize->textCommitted("42");
        frame.Action(CMainFrame::ID_ANTENNA_1 + 2)->trigger();
        // Sent in place of a drag on the slider; 100 and 150 are the range ends the second run
        // looks for.
        emit frame.ControlBar().rangeSlider->rangeChanged(1, 251, 100, 150, 0, 1);
        placed = QRect(30, 40, 640, 480);  // on the test screen (offscreen: 800 x 600)
        // On failure this leaves only the lambda; Run still closes the frame and ends the
        // application.
        ASSERT_TRUE(FitsAScreen(placed, AvailableScreenAreas()));
        frame.setGeometry(placed);
        // Lets the pending resize and layout happen, so that the sizes read next belong to the new
        // geometry.
        QCoreApplication::processEvents();
        const QList<int> before = frame.Splitter()->sizes();
        // Moves 80 pixels from the first pane to the second, leaving the total unchanged. The
        // sizes are read back afterwards because the splitter may adjust a request to its panes'
        // limits.
        frame.Splitter()->setSizes({before[0] - 80, before[1] + 80});
        split = frame.Splitter()->sizes();
    });
    // The restored values are checked both in the frame and in the controls, since one could be
    // right while the other still shows a default.
    Run([&](CTessaroApp &app) {
        CMainFrame &frame = app.MainFrame();
        EXPECT_EQ(frame.GetStep(), 5);
        EXPECT_EQ(frame.ControlBar().step->currentText(), "5");
        EXPECT_EQ(frame.GetWindowSize(), 42);
        EXPECT_EQ(frame.ControlBar().windowSize->Text(), "42");
        EXPECT_EQ(frame.GetSelectedAntenna(), 2);
        EXPECT_TRUE(frame.Action(CMainFrame::ID_ANTENNA_1 + 2)->isChecked());
        int first = 0, last = 0;
        frame.GetRange(first, last);
        EXPECT_EQ(first, 100);
        EXPECT_EQ(last, 150);
        EXPECT_EQ(frame.ControlBar().rangeFirst->text(), "100");
        EXPECT_EQ(frame.ControlBar().rangeLast->text(), "150");
        EXPECT_EQ(frame.ControlBar().rangeSlider->Lower(), 100);
        EXPECT_EQ(frame.ControlBar().rangeSlider->Upper(), 150);
        EXPECT_EQ(frame.geometry(), placed);
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.Splitter()->sizes(), split);
        // Hidden log at exit: the split it had stays for the next run.
        frame.OnMessageWindow();
    });
    // A hidden pane counts as 0 in a splitter's sizes, so this run would differ if the sizes at
    // exit had been stored as they stood.
    Run([&](CTessaroApp &app) {
        QCoreApplication::processEvents();
        EXPECT_EQ(app.MainFrame().Splitter()->sizes(), split);
    });
    // The program's three settings are still the only values of their group.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Penholt", "Tessaro");
    settings.beginGroup("Settings");
    EXPECT_EQ(settings.childKeys(), (QStringList{"IpAddress", "Path", "TestKey"}));
}

TEST_F(WorkspaceTest, GeometryOffEveryScreenIsNotUsed)
{
    // The rectangle is valid in itself, so ReadWorkspace returns it; it is the comparison with the
    // attached screens that has to rule it out.
    WriteSettingsFile("[Workspace]\nWindowGeometry=@Rect(20000 20000 800 600)\n");
    Run([&](CTessaroApp &app) {
        const QRect geometry = app.MainFrame().geometry();
        EXPECT_LT(geometry.x(), 20000);
        // A rectangle of one pixel tests the window's corner alone, so the window's size does not
        // matter here.
        EXPECT_TRUE(FitsAScreen(QRect(geometry.topLeft(), QSize(1, 1)), AvailableScreenAreas()));
    });
}

}  // namespace
