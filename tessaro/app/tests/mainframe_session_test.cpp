// SPDX-License-Identifier: MIT
// The session as the main window shows it: the status bar's state field through a session
// and a fault, the fault's box with its cause, and Settings > Resume After a Fault.
#include "shelltesting.h"

#include "app/controlbar.h"
#include "core/tpimessages.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

using Calls = std::vector<std::string>;

class MainFrameSession : public ShellTest {
protected:
    // Reads the window's text afresh on each call, so a wait on the event loop can poll it until
    // it changes.
    std::string Field() const { return frame->SessionStatusText().toStdString(); }
};

TEST_F(MainFrameSession, TheStateFieldNamesWhatTheSessionDoes)
{
    // A permanent field beside the message pane, which keeps its own texts.
    ASSERT_NE(frame->statusBar()->findChild<QLabel *>(), nullptr);
    EXPECT_EQ(Field(), "Disconnected");
    // One byte for each part of the address, the first part highest: 0x7F is 127, then 0, 0 and 1.
    // It is set before the start because the field shows it while connecting.
    settings.ipAddress = 0x7F000001;
    frame->OnStartStop();
    EXPECT_EQ(Field(), "Connecting to 127.0.0.1\u2026");
    EXPECT_EQ(frame->StatusText(), "Connecting");
    // The identification is late: the field counts the wait in whole seconds.
    ASSERT_TRUE(RunEventsUntil([&] { return Field() == "Waiting for the terminal (1 s)"; }, 4000))
        << Field();
    Deliver(RsvnReply("CP-1", "DSP-1"));
    Deliver(RseeReply("350000000000001"));
    EXPECT_EQ(Field(), "Connected, sweeping");
    EXPECT_EQ(frame->StatusText(), "Connected");
    // The field already said sweeping after the two replies, with no sample received; the first
    // sample must leave that text as it is.
    ReceiveSamples(1);
    EXPECT_EQ(Field(), "Connected, sweeping");
    // The same call that started the session ends it, since it acts on the current state.
    frame->OnStartStop();
    EXPECT_EQ(Field(), "Disconnected");
}

TEST_F(MainFrameSession, AFaultShowsTheSessionsTextOverItsCause)
{
    StartAndIdentify();
    // Set after the identification, so that the failures meet the request that follows the first
    // sample and not an earlier message.
    link.sendResults = {false, false};  // the next L1RX, twice
    ReceiveSamples(1);
    EXPECT_EQ(doc->GetState(), ConnectionState::Disconnected);
    EXPECT_EQ(prompts.calls,
              (Calls{"box Timeout: Response not received from KVT\n"
                     "The terminal did not acknowledge L1RX channel 2 (sent twice)."}));
    const auto rows = LogRows();
    // The box joins the session's text and the cause, while the log's last row holds the session's
    // text alone. Stepping back three rows needs a log of at least three.
    EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()),
              (std::vector<std::string>{"Information: Sending TPI L1RX channel 2",
                                        "Error: Sending TPI L1RX channel 2 failed",
                                        "Error: Timeout: Response not received from KVT"}));
    EXPECT_EQ(Field(), "Disconnected");
}

TEST_F(MainFrameSession, WithResumeCheckedAFaultReconnectsAndStopEndsThePause)
{
    QAction *resume = frame->Action(CMainFrame::ID_RESUME_AFTER_FAULT);
    ASSERT_NE(resume, nullptr);
    EXPECT_FALSE(resume->isChecked()) << "off by default";
    resume->trigger();
    EXPECT_TRUE(settings.resumeAfterFault);
    EXPECT_EQ(doc->GetResumeAttempts(), 5);

    StartAndIdentify();
    link.sendResults = {false, false};
    // The sample brings on the request for channel 2, whose two failed sends are the fault. The
    // checks below run without waiting, so they see the 2 s pause before the first attempt.
    ReceiveSamples(1);
    EXPECT_TRUE(prompts.calls.empty()) << "no box while the survey resumes";
    EXPECT_EQ(doc->GetState(), ConnectionState::Connecting);
    EXPECT_EQ(Field(), "Reconnecting");
    EXPECT_EQ(frame->ControlBar().startStop->text(), "Stop");
    EXPECT_TRUE(frame->ControlBar().startStop->isEnabled());
    EXPECT_EQ(LogRows().back(),
              "Warning: The terminal did not acknowledge L1RX channel 2 (sent twice). "
              "Resuming the survey in 2 s (attempt 1 of 5).");

    // Emptied so that the link calls compared below are those of the Stop click: one close and no
    // new connection.
    journal.clear();
    frame->ControlBar().startStop->click();
    EXPECT_EQ(doc->GetState(), ConnectionState::Disconnected);
    EXPECT_EQ(Field(), "Disconnected");
    EXPECT_EQ(LinkCalls(), (Calls{"close"}));
    // The sample from before the fault outlasts both the fault and the stop.
    EXPECT_EQ(doc->Store().GetSamples().size(), 1u);

    // A second trigger unchecks the action, and the attempts go from 5 back to 0.
    resume->trigger();
    EXPECT_FALSE(settings.resumeAfterFault);
    EXPECT_EQ(doc->GetResumeAttempts(), 0);
}

}  // namespace
