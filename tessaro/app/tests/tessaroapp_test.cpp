// SPDX-License-Identifier: MIT
// Start-up and settings: the defaults on a first start, the round trip of the settings
// through a normal exit, the command line's address for one run only, and --start. The
// settings live in a temporary folder; the link is the test's, so nothing connects.
#include "scriptedprompts.h"
#include "sessiontestsupport.h"
#include "widgettesting.h"

#include "app/controlbar.h"
#include "app/mainfrm.h"
#include "app/tessaroapp.h"
#include "core/tessarodoc.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// How long a test lets a survey file read on the worker take.
constexpr std::chrono::seconds kFileJobLimit{10};

// The three values of the Settings group as they always were, and the resume setting in a
// group of its own.
class TessaroAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        ASSERT_TRUE(config.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    }

    // One run of the program: start-up, what `during` does, the window closed, exit.
    void Run(const CommandLine &commandLine, const std::function<void(CTessaroApp &)> &during)
    {
        CTessaroApp app(commandLine, link, prompts);
        app.InitInstance();
        during(app);
        app.MainFrame().close();
        app.ExitInstance();
    }

    QString SettingsFile() const { return config.filePath("Penholt/Tessaro.conf"); }
    std::string SettingsText() const
    {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    // The text of the group "Settings" alone (the workspace has a group of its own).
    std::string SettingsGroupText() const
    {
        const std::string text = SettingsText();
        const size_t begin = text.find("[Settings]");
        if (begin == std::string::npos)
            return {};
        const size_t end = text.find("\n\n[", begin);
        return text.substr(begin, end == std::string::npos ? end : end + 1 - begin);
    }

    QTemporaryDir config;
    Journal journal;
    JournalLink link{journal};
    ScriptedPrompts prompts;
};

TEST_F(TessaroAppTest, FirstStartUsesTheDefaultsAndExitWritesTheThreeValues)
{
    ASSERT_FALSE(QFile::exists(SettingsFile()));
    Run({}, [](CTessaroApp &app) {
        EXPECT_EQ(app.Settings().ipAddress, 0xC0A80001u);
        EXPECT_EQ(app.Settings().path, "");
        EXPECT_TRUE(app.MainFrame().isVisible());
        EXPECT_EQ(app.MainFrame().windowTitle(), "Untitled - Velorin Tessaro");
    });
    EXPECT_EQ(SettingsGroupText(), "[Settings]\nIpAddress=3232235521\nPath=\nTestKey=TestValue\n");
    EXPECT_TRUE(journal.empty()) << "nothing was sent or opened";
}

TEST_F(TessaroAppTest, SettingsChangedInOneRunAreThereInTheNext)
{
    const QString surveyFolder = config.filePath("surveys/");
    QDir().mkpath(surveyFolder);
    prompts.fileToOpen = surveyFolder + "site.csv";
    std::ofstream(prompts.fileToOpen.toStdString())
        << "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n"
           "12:00:00,0,1,0,-90.0,-91.0,-92.0,-93.0,-94.0,-95.0,-96.0\n";
    Run({}, [&](CTessaroApp &app) {
        prompts.ipAnswer = 0x7F000001;
        app.MainFrame().Action(CMainFrame::ID_IP_ADDRESS)->trigger();
        app.MainFrame().Action(CMainFrame::ID_FILE_OPEN)->trigger();
        EXPECT_TRUE(app.MainFrame().WaitForFileJob(kFileJobLimit));
    });
    Run({}, [&](CTessaroApp &app) {
        EXPECT_EQ(app.Settings().ipAddress, 0x7F000001u);
        EXPECT_EQ(app.Settings().path, surveyFolder);
        prompts.ipAnswer.reset();
        app.MainFrame().Action(CMainFrame::ID_IP_ADDRESS)->trigger();
    });
    EXPECT_EQ(prompts.calls, (std::vector<std::string>{"ip dialog 192.168.0.1", "open dialog in ",
                                                       "ip dialog 127.0.0.1"}));
}

TEST_F(TessaroAppTest, ValuesThatCannotBeReadFallBackToTheirDefaults)
{
    QDir().mkpath(config.filePath("Penholt"));
    std::ofstream(SettingsFile().toStdString()) << "[Settings]\nIpAddress=not a number\n";
    Run({}, [](CTessaroApp &app) { EXPECT_EQ(app.Settings().ipAddress, 0xC0A80001u); });
    std::ofstream(SettingsFile().toStdString()) << "[Settings]\nIpAddress=4294967296\n";
    Run({}, [](CTessaroApp &app) { EXPECT_EQ(app.Settings().ipAddress, 0xC0A80001u); });
}

TEST_F(TessaroAppTest, ResumeAfterAFaultIsOffUntilCheckedAndKeptForTheNextRun)
{
    Run({}, [](CTessaroApp &app) {
        QAction *resume = app.MainFrame().Action(CMainFrame::ID_RESUME_AFTER_FAULT);
        ASSERT_NE(resume, nullptr);
        EXPECT_TRUE(resume->isCheckable());
        EXPECT_FALSE(resume->isChecked());
        EXPECT_EQ(app.Document().GetResumeAttempts(), 0);
        resume->trigger();
        EXPECT_TRUE(app.Settings().resumeAfterFault);
        EXPECT_EQ(app.Document().GetResumeAttempts(), 5);
    });
    EXPECT_NE(SettingsText().find("[Session]\nResumeAfterFault=true\n"), std::string::npos)
        << SettingsText();
    EXPECT_EQ(SettingsGroupText(), "[Settings]\nIpAddress=3232235521\nPath=\nTestKey=TestValue\n");
    Run({}, [](CTessaroApp &app) {
        EXPECT_TRUE(app.MainFrame().Action(CMainFrame::ID_RESUME_AFTER_FAULT)->isChecked());
        EXPECT_EQ(app.Document().GetResumeAttempts(), 5) << "read after the window was made";
        app.MainFrame().Action(CMainFrame::ID_RESUME_AFTER_FAULT)->trigger();
        EXPECT_EQ(app.Document().GetResumeAttempts(), 0);
    });
    // A value that is neither of the two a write leaves is off.
    std::ofstream(SettingsFile().toStdString()) << "[Session]\nResumeAfterFault=perhaps\n";
    Run({}, [](CTessaroApp &app) { EXPECT_FALSE(app.Settings().resumeAfterFault); });
}

TEST_F(TessaroAppTest, StartOnTheCommandLineComesOnceTheFileNamedIsRead)
{
    const QString file = config.filePath("site.csv");
    std::ofstream(file.toStdString())
        << "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n"
           "12:00:00,0,1,0,-90.0,-91.0,-92.0,-93.0,-94.0,-95.0,-96.0\n";
    prompts.answers = {FramePrompts::Answer::Cancel};
    Run(ParseCommandLine({file.toStdString(), "--start"}), [&](CTessaroApp &app) {
        ASSERT_TRUE(RunEventsUntil([&] { return !prompts.calls.empty(); }, 10000));
        EXPECT_TRUE(app.Document().Store().IsFromFile());
    });
    // Start pressed with the file's survey in the window: its question, here cancelled.
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].rfind("ask Delete data from file before starting test?", 0), 0u)
        << prompts.calls[0];
    EXPECT_TRUE(journal.empty()) << "nothing was opened";
}

TEST_F(TessaroAppTest, AFileOnTheCommandLineIsOpenedAsFileOpenDoes)
{
    const QString surveyFolder = config.filePath("surveys/");
    QDir().mkpath(surveyFolder);
    const QString file = surveyFolder + "site 4.csv";
    std::ofstream(file.toStdString())
        << "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n"
           "12:00:00,0,1,0,-90.0,-91.0,-92.0,-93.0,-94.0,-95.0,-96.0\n";
    // A path relative to the working folder, as a file manager or a shell may pass it.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(config.path()));
    Run(ParseCommandLine({"surveys/site 4.csv"}), [&](CTessaroApp &app) {
        ASSERT_TRUE(app.MainFrame().WaitForFileJob(kFileJobLimit));
        EXPECT_TRUE(app.Document().Store().IsFromFile());
        EXPECT_EQ(app.Document().Store().GetSamples().size(), 1u);
        EXPECT_EQ(app.Document().Store().GetParams().back().value, file.toStdString());
        EXPECT_EQ(app.MainFrame().windowTitle(), "site 4.csv - Velorin Tessaro");
        EXPECT_EQ(app.Settings().path, surveyFolder);
    });
    QDir::setCurrent(before);
    EXPECT_TRUE(prompts.calls.empty()) << "no dialog, no box";
    EXPECT_EQ(QGuiApplication::desktopFileName(), "tessaro")
        << "the desktop entry the window belongs to";

    // A file that cannot be read: the box of File > Open, an empty survey under its name.
    Run(ParseCommandLine({config.filePath("missing.csv").toStdString()}), [&](CTessaroApp &app) {
        ASSERT_TRUE(app.MainFrame().WaitForFileJob(kFileJobLimit));
        EXPECT_FALSE(app.Document().Store().HasData());
        EXPECT_EQ(app.MainFrame().windowTitle(), "missing.csv - Velorin Tessaro");
    });
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].rfind("box ", 0), 0u) << prompts.calls[0];
}

TEST_F(TessaroAppTest, TerminalOptionHoldsForThisRunOnlyAndStartPressesStart)
{
    Run(ParseCommandLine({"--terminal", "127.0.0.1:50123", "--start"}), [&](CTessaroApp &app) {
        EXPECT_EQ(app.Document().GetState(), ConnectionState::Disconnected) << "Start waits for the window";
        ASSERT_TRUE(RunEventsUntil([&] { return !journal.empty(); }, 5000));
        EXPECT_EQ(journal.front(), "open 33 50123 127.0.0.1");
        EXPECT_EQ(app.Document().GetState(), ConnectionState::Connecting);
        EXPECT_EQ(app.Settings().ipAddress, 0xC0A80001u);
    });
    EXPECT_EQ(SettingsGroupText(), "[Settings]\nIpAddress=3232235521\nPath=\nTestKey=TestValue\n");
}

}  // namespace
