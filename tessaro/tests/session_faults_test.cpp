// SPDX-License-Identifier: MIT
// The session under faults: the cause named under the time-out's text, the survey taken up
// again after a fault (at most N attempts in a row, each logged), what the status field
// shows, and whether the survey holds samples that no file has.
#include "sessionfixture.h"

#include "core/faultcause.h"
#include "core/sessionstatus.h"

#include <QTemporaryDir>

namespace {

using namespace std::chrono_literals;

// The tests here check which channel and scan a report is stored under, never its level, so one
// constant can answer for several channels.
const Bytes kReport = Rssi7Reply(0x2400);

// Builds each fault by hand and compares the whole sentence, so no session, link or timer takes
// part. The rows together fix how the sentence is put together: `identifying` gives the
// "Connected, but" opening, two sends add "(sent twice)", and a channel of 0 adds no "for channel"
// part.
TEST(FaultCause, NamesWhatTheTerminalDidNotDo)
{
    using Kind = SessionFault::Kind;
    // Takes every field as an argument, so that each row of the table shows the full fault. The
    // L1RX row passes channel 0 because its command text already names the channel; ANT7 carries
    // its channel in the field instead.
    const auto fault = [](Kind kind, bool identifying, const char *command, int channel, int sends,
                          unsigned waitedMs, const char *error, bool damaged) {
        SessionFault f;
        f.kind = kind;
        f.identifying = identifying;
        f.command = command;
        f.channel = channel;
        f.sends = sends;
        f.waitedMs = waitedMs;
        f.terminalError = error;
        f.damagedReply = damaged;
        return f;
    };
    // The wait is printed in seconds or milliseconds by size: 5000 gives "5 s" and 10000 gives "10
    // s", while 250 gives "250 ms". A terminal error changes the verb from "did not answer" to
    // "answered ... with an error report", and a damaged reply adds a clause at the end.
    const struct {
        SessionFault fault;
        const char *text;
    } cases[] = {
        {fault(Kind::NotAcknowledged, false, "L1RX channel 40", 0, 2, 0, "", false),
         "The terminal did not acknowledge L1RX channel 40 (sent twice)."},
        {fault(Kind::NotAcknowledged, false, "ANT7", 12, 2, 0, "", false),
         "The terminal did not acknowledge ANT7 for channel 12 (sent twice)."},
        {fault(Kind::NotAcknowledged, true, "RQVN", 0, 1, 0, "", false),
         "Connected, but the terminal did not acknowledge RQVN."},
        {fault(Kind::NoAnswer, true, "RQVN", 0, 1, 5000, "", false),
         "Connected, but the terminal did not answer RQVN within 5 s."},
        {fault(Kind::NoAnswer, false, "ANT7", 40, 1, 10000, "", false),
         "The terminal did not answer ANT7 for channel 40 within 10 s."},
        {fault(Kind::NoAnswer, false, "ANT7", 40, 1, 10000, "", true),
         "The terminal did not answer ANT7 for channel 40 within 10 s; a damaged reply was refused "
         "and not sent again."},
        {fault(Kind::NoAnswer, false, "ANT7", 7, 1, 10000,
               "TPI Error ER01 - L3 Message Not Recognized", false),
         "The terminal answered ANT7 for channel 7 with an error report (TPI Error ER01 - L3 "
         "Message Not Recognized) and nothing else within 10 s."},
        {fault(Kind::NoAnswer, true, "RQEE", 0, 1, 250, "", false),
         "Connected, but the terminal did not answer RQEE within 250 ms."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DescribeFault(c.fault), c.text);
}

// The limit is strict and the seconds are cut, not rounded: a wait of 1000 ms still shows the
// phase, 1001 ms shows "(1 s)" and 9999 ms shows "(9 s)". Disconnected wins over a wait of any
// length, as its row with 5000 ms shows.
TEST(SessionStatusText, ShowsThePhaseOrAWaitOfMoreThanASecond)
{
    // A fixed point passed in as the present, so the ages are exact and the test does not depend
    // on how fast it runs.
    const SessionStatus::Clock::time_point t0{};
    const auto status = [&](SessionPhase phase, std::optional<std::chrono::milliseconds> sentAgo) {
        SessionStatus s;
        s.phase = phase;
        s.address = "192.0.2.1";
        // Without a value `awaitingSince` stays empty, which means that no answer is awaited. That
        // is different from a wait of 0 ms.
        if (sentAgo)
            s.awaitingSince = t0 - *sentAgo;
        return s;
    };
    const struct {
        SessionStatus status;
        const char *text;
    } cases[] = {
        {status(SessionPhase::Disconnected, std::nullopt), "Disconnected"},
        {status(SessionPhase::Disconnected, 5000ms), "Disconnected"},
        {status(SessionPhase::Connecting, std::nullopt), "Connecting to 192.0.2.1\u2026"},
        {status(SessionPhase::Connecting, 1000ms), "Connecting to 192.0.2.1\u2026"},
        {status(SessionPhase::Connecting, 1001ms), "Waiting for the terminal (1 s)"},
        {status(SessionPhase::Sweeping, 30ms), "Connected, sweeping"},
        {status(SessionPhase::Sweeping, 9999ms), "Waiting for the terminal (9 s)"},
        {status(SessionPhase::Reconnecting, std::nullopt), "Reconnecting"},
        {status(SessionPhase::Reconnecting, 3000ms), "Waiting for the terminal (3 s)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SessionStatusText(c.status, t0), c.text);
}

// Adds resuming to the session fixture: two attempts in a row and a pause of 20 ms, the numbers
// that the expected Warning rows spell out. The helpers read the journal from its start, so what
// they find depends on when a test last cleared it.
class ResumeTest : public SessionTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the lines after it change the document that it
        // prepares.
        SessionTest::SetUp();
        doc.SetResumeAttempts(2);
        doc.SetResumePauseForTesting(20);
    }
    // Counts attempts to open the link, including refused ones, because a row ending in "fails"
    // begins with "open " as well. It asks for at least `times`, so as a condition for
    // RunEventsUntil it stays true once reached.
    bool Opened(size_t times) const
    {
        return size_t(std::count_if(
                   journal.begin(), journal.end(),
                   [](const std::string &line) { return line.rfind("open ", 0) == 0; }))
            >= times;
    }
    // The prefix has no mark after it, so it matches both the "box!" and the "box?" rows.
    bool Boxed() const
    {
        return std::any_of(journal.begin(), journal.end(),
                           [](const std::string &line) { return line.rfind("box", 0) == 0; });
    }
    // One row of the journal, the position of the first that begins with `prefix`.
    size_t Find(const std::string &prefix) const
    {
        for (size_t i = 0; i < journal.size(); ++i)
            if (journal[i].rfind(prefix, 0) == 0)
                return i;
        // The size stands for "not found", so callers check that the result is less than
        // `journal.size()`.
        return journal.size();
    }
};

TEST_F(ResumeTest, AWatchdogTimeoutReconnectsAfterThePauseAndContinuesTheSameSurvey)
{
    // The first number is the time allowed for connecting, the second the watchdog's. Only the
    // watchdog is short here, so the fault must come from the missing report and not from the
    // identification.
    doc.SetTimeoutsForTesting(60000, 50);
    ConnectAndIdentify();
    Deliver(kReport);  // channel 1 stored; the report of channel 2 never comes
    journal.clear();
    // The journal was just cleared, so the first "open " row in it is the reconnection and not the
    // original connect.
    ASSERT_TRUE(RunEventsUntil([&] { return Opened(1); }, 5000));
    // The state goes straight to Connecting, with no Disconnected in between, and the cause shares
    // a Warning row with the announcement of the next attempt.
    const Journal fault = {
        "close", "state Connecting", "Error: Timeout: Response not received from KVT",
        "Warning: The terminal did not answer ANT7 for channel 2 within 50 ms. Resuming "
        "the survey in 20 ms (attempt 1 of 2)."};
    // Guards the iterator arithmetic below: a journal shorter than the expected rows would put the
    // end of the range outside the vector.
    ASSERT_GE(journal.size(), fault.size());
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + long(fault.size())), fault);
    EXPECT_EQ(doc.GetState(), ConnectionState::Connecting);
    const Journal reopen = {
        "wait on", "state Connecting",
        "Information: Opening ZEL TPI connection on port 33, socket 50005, IP address "
        "127.0.0.1...",
        "open 33 50005 127.0.0.1"};
    ASSERT_GE(journal.size(), fault.size() + reopen.size());
    EXPECT_EQ(Journal(journal.begin() + long(fault.size()),
                      journal.begin() + long(fault.size() + reopen.size())),
              reopen);

    // Identified again: the survey goes on at the channel that was not answered, its
    // sample kept and nothing asked as after a reset.
    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    EXPECT_EQ(doc.GetState(), ConnectionState::Connected);
    // The journal has not been cleared since the fault, so this also shows that channel 1 was not
    // commanded again on the way back to channel 2.
    EXPECT_EQ(CommandedChannels(), std::vector<int>{2});
    Deliver(Rssi7Reply(0x2440));
    ASSERT_EQ(doc.Store().GetSamples().size(), 2u);
    EXPECT_EQ(doc.Store().GetSamples()[1].channel, 2);
    // Still scan 0: taking up the survey again does not count as a new pass over the range.
    EXPECT_EQ(doc.Store().GetSamples()[1].scan, 0);
    EXPECT_FALSE(Boxed()) << "no box while the survey resumes";
    // Ends the session before the 50 ms watchdog, now waiting for channel 3, can start another
    // fault.
    doc.StopTest();
}

// The count of failed attempts starts afresh when a sample is stored, not when the connection
// opens. With a limit of 2 the session therefore makes three reconnections here: attempt 1,
// attempt 1 again after the stored sample, then attempt 2.
TEST_F(ResumeTest, AttemptsInARowEndWithTheBoxAndAStoredSampleEndsTheRow)
{
    // Both times are short because both are needed: the watchdog brings the first two faults, the
    // connect time-out the last two.
    doc.SetTimeoutsForTesting(40, 40);
    ConnectAndIdentify();
    Deliver(kReport);
    // Attempt 1: identified, a sample stored, then silent again: attempt 1 once more.
    ASSERT_TRUE(RunEventsUntil([&] { return Opened(1); }, 5000));
    // This report answers channel 2, the one left open by the fault, and becomes the second sample
    // of the survey.
    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    Deliver(kReport);
    ASSERT_TRUE(RunEventsUntil([&] { return Opened(2); }, 5000));
    // Two announcements of attempt 1 prove that the count was reset; without the reset the second
    // fault would have been announced as attempt 2.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string &row) {
                                return row.find("(attempt 1 of 2)") != std::string::npos;
                            }),
              2);
    // Now the terminal never identifies: attempt 2, then the end.
    ASSERT_TRUE(
        RunEventsUntil([&] { return doc.GetState() == ConnectionState::Disconnected; }, 5000));
    // The text now names RQVN and begins with "Connected, but", since the link opened and the
    // terminal stayed silent during identification.
    const size_t second =
        Find("Warning: Connected, but the terminal did not answer RQVN within 40 ms. "
             "Resuming the survey in 20 ms (attempt 2 of 2).");
    ASSERT_LT(second, journal.size());
    // Compared with the tail of the journal, as the rows of the earlier attempts come before it.
    // The state is already Disconnected when the box appears, and the box repeats the cause under
    // the time-out's text.
    const Journal end = {
        "close", "state Disconnected", "Error: Timeout: Unable to connect",
        "Warning: Not resuming: 2 attempts in a row have failed.",
        "box! Timeout: Unable to connect\nConnected, but the terminal did not answer RQVN "
        "within 40 ms. [Disconnected]"};
    ASSERT_GE(journal.size(), end.size());
    EXPECT_EQ(Journal(journal.end() - long(end.size()), journal.end()), end);
    EXPECT_EQ(doc.Store().GetSamples().size(), 2u);
}

// Two kinds of fault share one count. The unacknowledged L1RX announces attempt 1; that attempt is
// refused, which announces attempt 2; that is refused too, and the session ends.
TEST_F(ResumeTest, AFailedSendResumesAndAConnectionRefusedCountsAsAnAttempt)
{
    ConnectAndIdentify();
    // Results are used up in the order of the sends, and once the queue is empty sends succeed
    // again. Two are needed because a failed L1RX is sent once more before it counts as a fault.
    link.sendResults = {false, false};  // the L1RX of channel 2, twice
    Deliver(kReport);
    // No events have to run for this: the failing sends happen while the report is being
    // delivered, so the fault is complete when Deliver returns.
    EXPECT_EQ(doc.GetState(), ConnectionState::Connecting);
    EXPECT_LT(
        Find("Warning: The terminal did not acknowledge L1RX channel 2 (sent twice). Resuming "
             "the survey in 20 ms (attempt 1 of 2)."),
        journal.size());
    // Set while the pause is still running, before events are processed again, so that the very
    // first reconnection is refused.
    link.openSucceeds = false;
    ASSERT_TRUE(
        RunEventsUntil([&] { return doc.GetState() == ConnectionState::Disconnected; }, 5000));
    const std::string refused =
        "Unable to open ZEL TPI connection on port 33, socket 50005, IP address 127.0.0.1";
    EXPECT_LT(Find("Warning: The terminal took no connection. Resuming the survey in 20 ms "
                   "(attempt 2 of 2)."),
              journal.size());
    EXPECT_LT(Find("box! " + refused + "\nThe terminal took no connection. [Disconnected]"),
              journal.size());
    // One Error row for each refused connection, but a box only for the last, when no attempt is
    // left.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Error: " + refused), 2);
}

TEST_F(ResumeTest, StopDuringThePauseEndsTheSessionAndNothingReconnects)
{
    doc.SetResumePauseForTesting(100);
    ConnectAndIdentify();
    link.sendResults = {false, false};
    Deliver(kReport);
    // Confirms that the stop below really falls within the pause, with the reconnection still to
    // come.
    ASSERT_EQ(doc.Status().phase, SessionPhase::Reconnecting);
    journal.clear();
    doc.CancelConnect();
    EXPECT_EQ(doc.GetState(), ConnectionState::Disconnected);
    // The condition is never true, so this simply runs events for 300 ms, three times the pause. A
    // reconnection left pending would show up in the journal in that time.
    RunEventsUntil([] { return false; }, 300);
    EXPECT_EQ(journal, (Journal{"close", "state Disconnected"}));
}

// Uses the plain fixture, without the attempts that ResumeTest sets. The same double failure of
// L1RX then leads to Disconnected within the delivery itself, and no new connection is opened
// afterwards.
TEST_F(SessionTest, WithoutResumingAFaultEndsTheSessionAtOnce)
{
    ConnectAndIdentify();
    link.sendResults = {false, false};
    Deliver(kReport);
    EXPECT_EQ(doc.GetState(), ConnectionState::Disconnected);
    RunEventsUntil([] { return false; }, 100);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string &line) { return line.rfind("open ", 0) == 0; }),
              0);
}

// The phase tells more than the connection state: after a fault it reads Reconnecting where
// GetState says Connecting, and it stays so through the pause, the reopening and the
// identification, until the sweep goes on.
TEST_F(ResumeTest, TheStatusFollowsTheSessionThroughAFault)
{
    EXPECT_EQ(doc.Status().phase, SessionPhase::Disconnected);
    // Taken before the connect, so the start of the wait for RQVN can be checked against it
    // without knowing the exact time.
    const auto before = SessionStatus::Clock::now();
    doc.Connect(kLoopback);
    SessionStatus status = doc.Status();
    EXPECT_EQ(status.phase, SessionPhase::Connecting);
    EXPECT_EQ(status.address, "127.0.0.1");
    ASSERT_TRUE(status.awaitingSince.has_value()) << "RQVN waits for its answer";
    EXPECT_GE(*status.awaitingSince, before);
    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    status = doc.Status();
    EXPECT_EQ(status.phase, SessionPhase::Sweeping);
    EXPECT_TRUE(status.awaitingSince.has_value()) << "ANT7 waits for its report";

    link.sendResults = {false, false};
    Deliver(kReport);
    status = doc.Status();
    EXPECT_EQ(status.phase, SessionPhase::Reconnecting);
    // During the pause no command is outstanding, so the status field has no wait to show and
    // falls back to the phase.
    EXPECT_FALSE(status.awaitingSince.has_value());
    // Two, because this test connects directly and does not clear the journal: the first "open "
    // row belongs to the connect at the top.
    ASSERT_TRUE(RunEventsUntil([&] { return Opened(2); }, 5000));
    EXPECT_EQ(doc.Status().phase, SessionPhase::Reconnecting) << "until the terminal is identified";
    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    EXPECT_EQ(doc.Status().phase, SessionPhase::Sweeping);
    doc.StopTest();
    EXPECT_EQ(doc.Status().phase, SessionPhase::Disconnected);
}

TEST_F(SessionTest, UnsavedSamplesAreThoseTakenSinceTheSurveyWasLastSavedOrOpened)
{
    QTemporaryDir dir;
    // Lies in a temporary folder that is removed with `dir` when the test ends.
    const std::string file = dir.filePath("survey.csv").toStdString();
    EXPECT_FALSE(doc.HasUnsavedSamples());
    ConnectAndIdentify();
    EXPECT_FALSE(doc.HasUnsavedSamples()) << "an identification is no sample";
    Deliver(kReport);
    EXPECT_TRUE(doc.HasUnsavedSamples());
    doc.StopTest();

    // The folder "missing" does not exist, so the file cannot be opened and the export fails.
    EXPECT_FALSE(doc.ExportCsv(dir.filePath("missing/survey.csv").toStdString()));
    EXPECT_TRUE(doc.HasUnsavedSamples()) << "a failed save keeps them unsaved";
    EXPECT_EQ(doc.SurveyFile(), "");
    ASSERT_TRUE(doc.ExportCsv(file));
    EXPECT_FALSE(doc.HasUnsavedSamples());
    EXPECT_EQ(doc.SurveyFile(), file);

    // Start with the data kept: the new samples are not in the file yet.
    doc.Connect(kLoopback);
    // The survey was saved with one sample. This session adds a second, which makes the survey
    // unsaved again although it keeps the name of its file.
    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    Deliver(kReport);
    doc.StopTest();
    EXPECT_TRUE(doc.HasUnsavedSamples());
    EXPECT_EQ(doc.SurveyFile(), file);

    // Opened from a file: nothing unsaved, and no file to save to.
    doc.OpenCsvFile(file);
    EXPECT_TRUE(doc.Store().HasData());
    EXPECT_FALSE(doc.HasUnsavedSamples());
    EXPECT_EQ(doc.SurveyFile(), "");

    // Saving gives the opened survey a file again, so that the reset below has one to drop.
    ASSERT_TRUE(doc.ExportCsv(file));
    doc.ResetSurvey();
    EXPECT_FALSE(doc.HasUnsavedSamples());
    EXPECT_EQ(doc.SurveyFile(), "") << "a new survey has no file";
}

}  // namespace
