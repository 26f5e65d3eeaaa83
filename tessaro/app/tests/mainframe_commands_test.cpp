// SPDX-License-Identifier: MIT
// The main window's commands: their enable rules and labels in each session state, and the
// questions asked before data is lost, answered through the prompt seam.
#include "shelltesting.h"

#include "app/controlbar.h"
#include "app/throttledcall.h"
#include "core/tpimessages.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

using Answer = FramePrompts::Answer;
using Calls = std::vector<std::string>;

// The five switches are compared as one value, so that each session state is a single expectation.
// The order of the fields is the order of the values in every Enables{...} below.
struct Enables {
    bool startStop, reset, open, saveAs, ipAddress;
    // The defaulted comparison covers all the fields, so a field added later is compared without
    // further work.
    bool operator==(const Enables &) const = default;
};

// GoogleTest prints both sides of a failed comparison through this operator, which names each
// switch instead of showing raw bytes.
std::ostream &operator<<(std::ostream &out, const Enables &e)
{
    return out << "startStop " << e.startStop << " reset " << e.reset << " open " << e.open
               << " saveAs " << e.saveAs << " ipAddress " << e.ipAddress;
}

class MainFrameCommands : public ShellTest {
protected:
    Enables Enabled() const
    {
        // The values are matched to the fields by position, and all of them are bool, so a wrong
        // order would compile unnoticed.
        return {frame->ControlBar().startStop->isEnabled(), frame->ControlBar().reset->isEnabled(),
                frame->Action(CMainFrame::ID_FILE_OPEN)->isEnabled(),
                frame->Action(CMainFrame::ID_FILE_SAVE_AS)->isEnabled(),
                frame->Action(CMainFrame::ID_IP_ADDRESS)->isEnabled()};
    }
    QString Label() const { return frame->ControlBar().startStop->text(); }
    // click does nothing on a disabled button, so a test that presses it also relies on the button
    // being enabled in that state.
    void PressStartStop() { frame->ControlBar().startStop->click(); }
    void PressReset() { frame->ControlBar().reset->click(); }
    size_t SampleCount() const { return doc->Store().GetSamples().size(); }
    // Looks for a recorded link call that begins with "open". Tests that ask about one step clear
    // the journal before it, so that earlier openings do not count.
    bool LinkOpened() const
    {
        // Kept in a variable because begin and end must come from the same vector; the same holds
        // for the rows in Logged.
        const auto calls = LinkCalls();
        return std::any_of(calls.begin(), calls.end(),
                           [](const std::string &c) { return c.rfind("open", 0) == 0; });
    }
    // The whole row has to match, including the type in front, such as "Error: ".
    bool Logged(const std::string &row) const
    {
        const auto rows = LogRows();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

TEST_F(MainFrameCommands, EnableRulesAndLabelsFollowTheSessionState)
{
    // At start: Disconnected without data, the button as the template has it, pane "Ready".
    EXPECT_EQ(Enabled(), (Enables{true, true, true, false, true}));
    EXPECT_EQ(Label(), "Start");
    EXPECT_EQ(frame->StatusText(), "Ready");

    PressStartStop();
    ASSERT_EQ(doc->GetState(), ConnectionState::Connecting);
    EXPECT_EQ(Enabled(), (Enables{true, false, false, false, false})) << "Stop ends the attempt";
    EXPECT_EQ(Label(), "Stop");
    EXPECT_EQ(frame->StatusText(), "Connecting");

    // The session counts as identified after both replies: the versions first, then the terminal's
    // number.
    Deliver(RsvnReply("CP-1", "DSP-1"));
    Deliver(RseeReply("350000000000001"));
    ASSERT_EQ(doc->GetState(), ConnectionState::Connected);
    EXPECT_EQ(Enabled(), (Enables{true, false, false, false, false}));
    EXPECT_EQ(Label(), "Stop");
    EXPECT_EQ(frame->StatusText(), "Connected");

    ReceiveSamples(2);
    // Samples have arrived, yet Save As stays off: data alone is not enough while the test is
    // running.
    EXPECT_EQ(Enabled(), (Enables{true, false, false, false, false}));

    PressStartStop();  // Stop: EXST, then the link closes
    ASSERT_EQ(doc->GetState(), ConnectionState::Disconnected);
    EXPECT_EQ(Enabled(), (Enables{true, true, true, true, true}));
    EXPECT_EQ(Label(), "Start");
    EXPECT_EQ(frame->StatusText(), "Disconnected");
    const Calls calls = LinkCalls();
    // Guards the access to the last two calls, which must be the command that ends test mode and
    // then the closing of the link.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.end()[-2], SentCommand(BuildExst().bytes));
    EXPECT_EQ(calls.back(), "close");

    // The survey reset: Save As goes off again.
    prompts.answers = {Answer::Ok};
    // Data of a test is reset only after a question, so the answer has to be in place before the
    // button is pressed.
    PressReset();
    EXPECT_EQ(Enabled(), (Enables{true, true, true, false, true}));
}

// Samples that come within a frame enable the commands again once, when the frame ends; the
// first sample, a reset and a change of the session state show at once.
TEST_F(MainFrameCommands, SamplesWithinAFrameRefreshTheCommandsOnceAndStateChangesAtOnce)
{
    ThrottledCall &refresh = frame->SampleCommandRefresh();
    // A clock that stands still: every sample after the first run falls within the frame.
    refresh.SetClockForTesting([] { return ThrottledCall::Millis(0); });
    StartAndIdentify();
    ReceiveSamples(1);
    // Taken after the first sample, which may refresh at once, so only the runs caused by the
    // burst are counted.
    const int runs = refresh.Runs();
    ReceiveSamples(50);
    const int afterBurst = refresh.Runs();
    // Fifty samples may cause one run at most; the others share the one that is now scheduled.
    EXPECT_LE(afterBurst, runs + 1);
    EXPECT_TRUE(refresh.Scheduled());
    // The test clock stands still, but the event loop goes on and ends the frame. Exactly one more
    // run must follow, whatever the number of samples.
    QTRY_VERIFY_WITH_TIMEOUT(!refresh.Scheduled(), 5000);
    EXPECT_EQ(refresh.Runs(), afterBurst + 1);

    // Stop while a refresh waits for the frame's end: the commands follow at once.
    ReceiveSamples(5);
    // Without a waiting refresh the next step would not show that a state change goes ahead of it.
    ASSERT_TRUE(refresh.Scheduled());
    PressStartStop();
    ASSERT_EQ(doc->GetState(), ConnectionState::Disconnected);
    EXPECT_EQ(Enabled(), (Enables{true, true, true, true, true}));
    // The reset empties the survey: Save As goes off at once.
    prompts.answers = {Answer::Ok};
    PressReset();
    EXPECT_EQ(Enabled(), (Enables{true, true, true, false, true}));
}

TEST_F(MainFrameCommands, SurveyMenuFollowsTheButtonsAndItsKeysStartAndStop)
{
    // Keyboard shortcuts work only in the active window, so the frame is shown and activated
    // before any key is sent.
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QAction *start = frame->Action(CMainFrame::ID_SURVEY_START);
    QAction *stop = frame->Action(CMainFrame::ID_SURVEY_STOP);
    QAction *reset = frame->Action(CMainFrame::ID_SURVEY_RESET);
    ASSERT_TRUE(start && stop && reset);
    // Start and Stop are the button under its two labels; Reset is the Reset button.
    const auto expectLikeTheButtons = [&](const char *when) {
        const QPushButton *button = frame->ControlBar().startStop;
        // The button has one label at a time, so at most one of Start and Stop can be enabled.
        EXPECT_EQ(start->isEnabled(), button->isEnabled() && button->text() == "Start") << when;
        EXPECT_EQ(stop->isEnabled(), button->isEnabled() && button->text() == "Stop") << when;
        EXPECT_EQ(reset->isEnabled(), frame->ControlBar().reset->isEnabled()) << when;
    };
    expectLikeTheButtons("at start");
    EXPECT_TRUE(start->isEnabled());

    QTest::keyClick(frame.get(), Qt::Key_F5);
    ASSERT_EQ(doc->GetState(), ConnectionState::Connecting);
    expectLikeTheButtons("connecting");
    EXPECT_TRUE(stop->isEnabled()) << "Stop ends a connection attempt, as the button does";
    QTest::keyClick(frame.get(), Qt::Key_F5);  // Start again does nothing
    EXPECT_EQ(doc->GetState(), ConnectionState::Connecting);

    Deliver(RsvnReply("CP-1", "DSP-1"));
    Deliver(RseeReply("350000000000001"));
    ASSERT_EQ(doc->GetState(), ConnectionState::Connected);
    expectLikeTheButtons("connected");
    EXPECT_TRUE(stop->isEnabled());
    ReceiveSamples(2);

    QTest::keyClick(frame.get(), Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_EQ(doc->GetState(), ConnectionState::Disconnected);
    // The key must end the test as the button does, with the EXST command as the last call but one
    // before the link closes.
    EXPECT_EQ(LinkCalls().end()[-2], SentCommand(BuildExst().bytes));
    expectLikeTheButtons("stopped");

    prompts.answers = {Answer::Ok};
    // Triggered from the menu, Reset goes through the same question as the button, hence the Ok
    // above.
    reset->trigger();
    EXPECT_FALSE(doc->Store().HasData());
    EXPECT_TRUE(Logged("Information: Resetting data"));
}

TEST_F(MainFrameCommands, AFailedOpenEndsDisconnectedAfterItsBox)
{
    // The link refuses at once, so the box, the return to Disconnected and the cursor can all be
    // checked as soon as the press returns.
    link.openSucceeds = false;
    PressStartStop();
    EXPECT_EQ(doc->GetState(), ConnectionState::Disconnected);
    EXPECT_EQ(prompts.calls, (Calls{"box Unable to open ZEL TPI connection on port 33, socket 50005, "
                                    "IP address 192.168.0.1"}));
    EXPECT_FALSE(prompts.waitCursorAtLastBox) << "the box is shown with the normal cursor";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "and the wait cursor is gone afterwards";
    EXPECT_EQ(Enabled(), (Enables{true, true, true, false, true}));
    EXPECT_EQ(frame->StatusText(), "Disconnected");
}

TEST_F(MainFrameCommands, StopWhileConnectingEndsTheAttemptWithoutExst)
{
    // The connect time-out is cut to 100 ms, so that the 300 ms of events at the end would be long
    // enough for it to strike if it were still running.
    doc->SetTimeoutsForTesting(100, 60000);
    PressStartStop();
    ASSERT_EQ(doc->GetState(), ConnectionState::Connecting);
    ASSERT_TRUE(frame->ControlBar().startStop->isEnabled());
    // Drops the opening of the link, which leaves only what Stop itself does for the comparison.
    journal.clear();
    PressStartStop();
    EXPECT_EQ(doc->GetState(), ConnectionState::Disconnected);
    EXPECT_EQ(LinkCalls(), (Calls{"close"})) << "no EXST: the terminal is not in test mode yet";
    EXPECT_EQ(Label(), "Start");
    EXPECT_EQ(frame->StatusText(), "Disconnected");
    EXPECT_EQ(LogRows().back(), "Information: Connecting stopped");
    // The connect timer is gone: no time-out follows.
    RunEventsUntil([] { return false; }, 300);
    EXPECT_FALSE(Logged("Error: Timeout: Unable to connect"));
    EXPECT_TRUE(prompts.calls.empty());
}

TEST_F(MainFrameCommands, SurveyStopWhileConnectingEndsTheAttemptAsTheButtonDoes)
{
    PressStartStop();
    ASSERT_EQ(doc->GetState(), ConnectionState::Connecting);
    journal.clear();
    // Goes through the menu action, so the menu must share the button's way out of a connection
    // attempt and not only its enabled state.
    frame->Action(CMainFrame::ID_SURVEY_STOP)->trigger();
    EXPECT_EQ(doc->GetState(), ConnectionState::Disconnected);
    EXPECT_EQ(LinkCalls(), (Calls{"close"})) << "no EXST: the terminal is not in test mode yet";
    EXPECT_EQ(LogRows().back(), "Information: Connecting stopped");
}

TEST_F(MainFrameCommands, StartConnectsToTheAddressInUse)
{
    // The address is held as a number with its first part in the highest byte: 0x7F is 127, then
    // come 0, 0 and 1.
    settings.ipAddress = 0x7F000001;
    PressStartStop();
    ASSERT_FALSE(LinkCalls().empty());
    EXPECT_EQ(LinkCalls().front(), "open 33 50005 127.0.0.1");
}

// One row of the two parameterised suites: the answer given, whether the link is then opened, and
// whether the three samples survive. The two flags are independent, as Yes and No both connect but
// only Yes keeps the data.
struct AnswerCase {
    Answer answer;
    bool connects;
    bool keepsData;
};

// GoogleTest finds this function by its name and uses it to show the parameter of a failed case.
void PrintTo(const AnswerCase &c, std::ostream *out) { *out << AnswerName(c.answer); }

class StartWithDataOfATest : public MainFrameCommands, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StartWithDataOfATest, AsksWhetherToKeepIt)
{
    SurveyAndStop(3);
    // Clears the opening left by the survey itself, without which LinkOpened would be true even
    // after Cancel.
    journal.clear();
    prompts.answers = {GetParam().answer};
    PressStartStop();
    EXPECT_EQ(prompts.calls, (Calls{"ask Keep existing data? | Yes No Cancel | default Cancel"}));
    EXPECT_EQ(LinkOpened(), GetParam().connects);
    EXPECT_EQ(doc->GetState(),
              GetParam().connects ? ConnectionState::Connecting : ConnectionState::Disconnected);
    // Nothing is received after the restart, so the count is either the old 3 or 0.
    EXPECT_EQ(SampleCount(), GetParam().keepsData ? 3u : 0u);
}

// The last argument names each case after its answer. GoogleTest needs these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, StartWithDataOfATest,
                         ::testing::Values(AnswerCase{Answer::Yes, true, true},
                                           AnswerCase{Answer::No, true, false},
                                           AnswerCase{Answer::Cancel, false, true}),
                         [](const auto &info) { return std::string(AnswerName(info.param.answer)); });

class StartWithDataFromAFile : public MainFrameCommands, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StartWithDataFromAFile, OffersOnlyToDeleteIt)
{
    OpenSurveyFile();
    // Opening the file may have used the prompts too, so only the question asked by Start is left
    // to compare.
    prompts.calls.clear();
    journal.clear();
    prompts.answers = {GetParam().answer};
    PressStartStop();
    EXPECT_EQ(prompts.calls,
              (Calls{"ask Delete data from file before starting test? | OK Cancel | default Cancel"}));
    EXPECT_EQ(LinkOpened(), GetParam().connects);
    EXPECT_EQ(SampleCount(), GetParam().keepsData ? 3u : 0u);
    // The mark for data from a file goes together with the data: Ok removes both, Cancel leaves
    // both.
    EXPECT_EQ(doc->Store().IsFromFile(), GetParam().keepsData);
}

// There is no case that connects and keeps the data, since samples from a file are not continued
// by a new test.
INSTANTIATE_TEST_SUITE_P(Answers, StartWithDataFromAFile,
                         ::testing::Values(AnswerCase{Answer::Ok, true, false},
                                           AnswerCase{Answer::Cancel, false, true}),
                         [](const auto &info) { return std::string(AnswerName(info.param.answer)); });

TEST_F(MainFrameCommands, ResetWithoutDataAsksNothing)
{
    PressReset();
    EXPECT_TRUE(prompts.calls.empty());
    // The reset is carried out and logged even when there is nothing to delete.
    EXPECT_EQ(LogRows().back(), "Information: Resetting data");
}

TEST_F(MainFrameCommands, ResetOfATestAsksAndCancelKeepsTheData)
{
    SurveyAndStop(3);
    // The answers are used up in order: the first press gets Cancel, the second Ok.
    prompts.answers = {Answer::Cancel, Answer::Ok};
    PressReset();
    EXPECT_EQ(SampleCount(), 3u);
    // The row is written only after the question is confirmed, so a cancelled reset leaves no
    // trace in the log.
    EXPECT_FALSE(Logged("Information: Resetting data"));
    PressReset();
    EXPECT_EQ(prompts.calls, (Calls{"ask Are you sure you want to reset all data? | OK Cancel | default Cancel",
                                    "ask Are you sure you want to reset all data? | OK Cancel | default Cancel"}));
    EXPECT_EQ(SampleCount(), 0u);
    EXPECT_EQ(LogRows().back(), "Information: Resetting data");
}

TEST_F(MainFrameCommands, ResetOfDataFromAFileAsksNothing)
{
    OpenSurveyFile();
    prompts.calls.clear();
    PressReset();
    EXPECT_TRUE(prompts.calls.empty());
    EXPECT_EQ(SampleCount(), 0u);
    // The mark has to go with the samples, or the next Start would ask about file data that no
    // longer exists.
    EXPECT_FALSE(doc->Store().IsFromFile());
}

TEST_F(MainFrameCommands, CloseWithoutDataExitsWithoutAsking)
{
    frame->show();
    // close returns true only if the window accepted the request, so the result tells whether the
    // exit went ahead.
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(prompts.calls.empty());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(LogRows().back(), "Information: Exiting Application");
}

TEST_F(MainFrameCommands, CloseWithDataOfATestAsksAndOnlyYesExits)
{
    SurveyAndStop(2);
    frame->show();
    // With No the window stays open and no exit row is logged, so the same window can be closed
    // again below.
    prompts.answers = {Answer::No};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(Logged("Information: Exiting Application"));
    prompts.answers = {Answer::Yes};
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(prompts.calls, (Calls{"ask Are you sure you want to exit? | Yes No | default No",
                                    "ask Are you sure you want to exit? | Yes No | default No"}));
    EXPECT_EQ(LogRows().back(), "Information: Exiting Application");
}

TEST_F(MainFrameCommands, CloseWithDataFromAFileExitsWithoutAsking)
{
    OpenSurveyFile();
    // Removes whatever opening the file noted, as the list must be empty after the close.
    prompts.calls.clear();
    frame->show();
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(prompts.calls.empty());
}

TEST_F(MainFrameCommands, CloseDuringATestStopsTheTerminalsTestModeFirst)
{
    StartAndIdentify();
    ReceiveSamples(2);
    // Leaves only the calls made by the close, which must send EXST while the link is still open
    // and close it afterwards.
    journal.clear();
    frame->show();
    prompts.answers = {Answer::Yes};
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(LinkCalls(), (Calls{SentCommand(BuildExst().bytes), "close"}));
    EXPECT_EQ(doc->GetState(), ConnectionState::Disconnected);
    const auto rows = LogRows();
    const auto exiting = std::find(rows.begin(), rows.end(), "Information: Exiting Application");
    ASSERT_NE(exiting, rows.end());
    // The exit row is the last but one: the row after it has to be the final row of the log.
    EXPECT_EQ(exiting + 1, rows.end() - 1) << "the EXST row follows the exit row";
    EXPECT_EQ(rows.back(), "Information: " + BuildExst().logText);
}

TEST_F(MainFrameCommands, CloseWhileIdentifyingDropsTheLinkWithoutExst)
{
    // The link is open but no reply has been delivered, so the terminal is not identified and
    // closing sends no command.
    PressStartStop();
    journal.clear();
    frame->show();
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(LinkCalls(), (Calls{"close"}));
    EXPECT_EQ(doc->GetState(), ConnectionState::Disconnected);
}

TEST_F(MainFrameCommands, IpAddressCommandChangesTheAddressOnOkOnly)
{
    // An address for this run goes before the stored one: TerminalAddress gives it while ipAddress
    // still holds the default.
    settings.addressForThisRun = 0x7F000001;
    frame->Action(CMainFrame::ID_IP_ADDRESS)->trigger();  // Cancel
    EXPECT_EQ(settings.ipAddress, kDefaultIpAddress);
    EXPECT_EQ(settings.TerminalAddress(), 0x7F000001u);
    prompts.ipAnswer = 0x0A000002;
    frame->Action(CMainFrame::ID_IP_ADDRESS)->trigger();
    // The second dialog offers the same address as the first, since Cancel changed nothing.
    EXPECT_EQ(prompts.calls, (Calls{"ip dialog 127.0.0.1", "ip dialog 127.0.0.1"}));
    // Ok stores the address and also ends the one for this run; otherwise TerminalAddress would go
    // on returning the old one.
    EXPECT_EQ(settings.ipAddress, 0x0A000002u);
    EXPECT_EQ(settings.TerminalAddress(), 0x0A000002u) << "the chosen address is used from now on";
    EXPECT_FALSE(LinkOpened()) << "nothing connects";
}

TEST_F(MainFrameCommands, AboutOpensTheAboutBox)
{
    frame->Action(CMainFrame::ID_APP_ABOUT)->trigger();
    // The box goes through the prompts as well, so the test sees the call and no window waits for
    // a click.
    EXPECT_EQ(prompts.calls, (Calls{"about"}));
}

}  // namespace
