// SPDX-License-Identifier: MIT
// The session of the survey document against a fake link: every log row, command, box and
// state change in order, the sweep's channel arithmetic, and the two time-outs (shortened).
#include "sessionfixture.h"

#include <QTemporaryDir>

#include <fstream>

namespace {

// `other` is never given a view, so its row has nowhere to go and its journal stays empty. The
// fixture's document has a view, and its journal holds just the start row when a test begins.
TEST_F(SessionTest, LogsTessaroStartedFirstAndNothingBeforeAView)
{
    JournaledDocument other;
    other.doc.Log(MessageType::Error, "before the view");
    EXPECT_TRUE(other.journal.empty());
    EXPECT_EQ(journal, Journal{"Information: Tessaro started"});
}

// The whole journal is compared, so an extra, missing or moved row fails the test. A command's log
// row comes before its bytes, a reply's row before the command that follows from it, and a stop
// sends EXST before it closes the link.
TEST_F(SessionTest, FullSequenceFromConnectToStop)
{
    journal.clear();
    doc.Connect(kLoopback);
    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    Deliver(Rssi7Reply(0x2400));
    doc.StopTest();
    // L1RX carries the channel four times, each as four bytes with the highest first, after the
    // code 19. The report of channel 1 brings out the commands for channel 2 at once, which is why
    // they appear although no second report was delivered.
    const Journal expected = {
        "wait on",
        "state Connecting",
        "Information: Opening ZEL TPI connection on port 33, socket 50005, IP address 127.0.0.1...",
        "open 33 50005 127.0.0.1",
        "Information: Sending TPI EXST", "send C9",
        "Information: Sending TPI RQVN", "send D7",
        "wait off",
        "Information: Halvane CP CP 4.2.1",
        "Information: Halvane DSP DSP 7.0",
        "Information: Sending TPI RQEE (requesting IMEI)", "send D9 00 00 01 06 01",
        "Information: Halvane IMEI: 353456789012345",
        "Success: Connected",
        "state Connected",
        "Information: Sending TPI ETST", "send C8",
        "Information: Sending TPI UIFT", "send 9D 00",
        "Information: Sending TPI L1RX channel 1",
        "send 19 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01",
        "Information: Sending TPI ANT7", "send 1E 00",
        "Information: TPI RSSI7: ant1:-96.0 ant2:-96.0 ant3:-96.0 ant4:-96.0 ant5:-96.0 "
        "ant6:-96.0 ant7:-96.0 ",
        "Information: Sending TPI L1RX channel 2",
        "send 19 00 00 00 02 00 00 00 02 00 00 00 02 00 00 00 02",
        "Information: Sending TPI ANT7", "send 1E 00",
        "Information: Sending TPI EXST", "send C9",
        "close",
        "state Disconnected",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(ParamKeys(), (std::vector<std::string>{"TessaroVersion", "TestStartTime", "Timezone",
                                                     "IpAddress", "CpVersion", "DspVersion", "IMEI"}));
    // The indexes follow the key order checked just above: 3 is IpAddress and 4 is CpVersion.
    EXPECT_EQ(doc.Store().GetParams()[3].value, "127.0.0.1");
    EXPECT_EQ(doc.Store().GetParams()[4].value, "CP 4.2.1");
    EXPECT_EQ(doc.Store().GetImei(), kImei);
    ASSERT_EQ(doc.Store().GetSamples().size(), 1u);
    EXPECT_EQ(doc.Store().GetSamples()[0].channel, 1);
    // Index 6 is the last of the seven antennas, so the reply was read to its end.
    EXPECT_DOUBLE_EQ(doc.Store().GetSamples()[0].rssi[6], -96.0);
}

// The "[Connecting]" in the box row is the state while the box is open; "state Disconnected"
// follows only after it. The parameters written at the start of a survey, the address among them,
// are there even though no connection came about.
TEST_F(SessionTest, FailedOpenReportsAndDisconnectsOnlyAfterTheBox)
{
    link.openSucceeds = false;
    journal.clear();
    doc.Connect(0xCB007107);  // only formatted; the fake link opens nothing
    const std::string text = "Unable to open ZEL TPI connection on port 33, socket 50005, "
                             "IP address 203.0.113.7";
    const Journal expected = {
        "wait on",
        "state Connecting",
        "Information: Opening ZEL TPI connection on port 33, socket 50005, IP address 203.0.113.7...",
        "open 33 50005 203.0.113.7 fails",
        "Error: " + text,
        "box! " + text + " [Connecting]",
        "state Disconnected",
        "wait off",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(ParamKeys(), (std::vector<std::string>{"TessaroVersion", "TestStartTime", "Timezone",
                                                     "IpAddress"}));
}

// Each reply commands the next channel, and going past the end of the range returns to its first
// channel and starts a new scan. With 10 to 20 and step 3, the channel after 19 would be 22, so
// the sweep goes back to 10; channel 20 is never visited.
TEST_F(SessionTest, SweepFollowsRangeAndStep)
{
    struct Case {
        int first, last;
        const char *step;
        int replies;
        // One longer than `replies`, because the first L1RX goes out on identification, before any
        // reply. The last channel listed is commanded but not answered.
        std::vector<int> channels;  // the first L1RX and one per reply
        int scan;                   // current scan after the replies
    };
    // The step is text, as the settings hold it: "0" and "abc" both sweep by 1. In the last row
    // 200 + 2147483647 is beyond the largest 32-bit int, and the expected result is a return to
    // 200 after every reply, so two replies give scan 2.
    const Case cases[] = {
        {10, 20, "5", 4, {10, 15, 20, 10, 15}, 1},
        {10, 20, "3", 5, {10, 13, 16, 19, 10, 13}, 1},
        {1, 251, "10", 26, {}, 1},  // filled below: 1, 11, ..., 251, 1
        {7, 9, "0", 4, {7, 8, 9, 7, 8}, 1},      // a step below 1 sweeps every channel
        {7, 9, "abc", 3, {7, 8, 9, 7}, 1},
        {200, 251, "2147483647", 2, {200, 200, 200}, 2},  // a huge step cannot overflow
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last) + " step " + c.step);
        // A new document for each case, since a survey with kept data would go on at its current
        // channel instead of the first one of the range.
        JournaledDocument run;
        CTessaroDoc &caseDoc = run.doc;
        JournalSettings &caseSettings = run.settings;
        // A minute for each time-out, so that neither can expire while a case runs.
        caseDoc.SetTimeoutsForTesting(60000, 60000);
        caseDoc.SetMessageView(&run.view);
        caseSettings.rangeFirst = c.first;
        caseSettings.rangeLast = c.last;
        caseSettings.stepText = c.step;
        int wraps = 0;
        // Counts completed scans independently of the store; the two numbers must agree at the
        // end.
        caseDoc.SetScanCompletedHandler([&] { ++wraps; });
        caseDoc.Connect(kLoopback);
        for (const Bytes &reply : {kRsvn, RseeReply(kImei)})
            run.Deliver(reply);
        for (int i = 0; i < c.replies; ++i)
            run.Deliver(Rssi7Reply(0x2400 + i));
        std::vector<int> expected = c.channels;
        // Steps of 10 from 1 to 251 make 26 channels, so 26 replies finish exactly one scan and
        // the 27th command is channel 1 again.
        if (expected.empty()) {
            for (int ch = 1; ch <= 251; ch += 10)
                expected.push_back(ch);
            expected.push_back(1);
        }
        // CommandedChannels reads the fixture's own journal, so the journal of this run is swapped
        // in for the call and swapped back after it.
        journal.swap(run.journal);
        EXPECT_EQ(CommandedChannels(), expected);
        journal.swap(run.journal);
        EXPECT_EQ(caseDoc.Store().GetCurrentScan(), c.scan);
        EXPECT_EQ(wraps, c.scan);
        // Each sample carries the channel it answered: the commanded one before it.
        const auto &samples = caseDoc.Store().GetSamples();
        // Stops here if the number differs: the loop below uses each sample's index in `expected`,
        // which is sure to be long enough only for `replies` samples.
        ASSERT_EQ(samples.size(), size_t(c.replies));
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_EQ(samples[i].channel, expected[i]) << "sample " << i;
    }
}

// With one channel every reply completes a scan, so reply i belongs to scan i modulo 256: reply
// 255 to scan 255, reply 256 to scan 0 again. After 258 replies the current scan is 258 - 256 = 2.
TEST_F(SessionTest, OneChannelRangeStartsAScanPerReplyAndWrapsTheScanNumber)
{
    settings.rangeFirst = settings.rangeLast = 5;
    ConnectAndIdentify();
    std::vector<int> scans;
    for (int i = 0; i < 258; ++i) {
        Deliver(Rssi7Reply(0x2400));
        // The scan of the sample just stored. The store has already moved on to the next scan by
        // then, so GetCurrentScan would be one ahead.
        scans.push_back(doc.Store().GetSamples().back().scan);
    }
    EXPECT_EQ(scans[0], 0);
    EXPECT_EQ(scans[1], 1);
    EXPECT_EQ(scans[255], 255);
    EXPECT_EQ(scans[256], 0);
    EXPECT_EQ(scans[257], 1);
    EXPECT_EQ(doc.Store().GetCurrentScan(), 2);
    // Returning to the first channel must still send L1RX, even when the channel does not change.
    for (int channel : CommandedChannels())
        ASSERT_EQ(channel, 5);
    // Old scans are pruned: ages 0..100 stay.
    EXPECT_EQ(doc.Store().GetSamples().size(), 100u);
}

// The settings are read again at each step of the sweep. The next channel, 21, lies below the new
// range of 100 to 150, so the sweep jumps to 100 and counts this as a new scan.
TEST_F(SessionTest, RangeChangedMidSweepWrapsToTheNewFirstChannel)
{
    ConnectAndIdentify();
    for (int i = 0; i < 19; ++i)
        Deliver(Rssi7Reply(0x2400));
    // Nineteen replies answered channels 1 to 19, so channel 20 is commanded and still open when
    // the range changes.
    ASSERT_EQ(doc.Store().GetCurrentChannel(), 20);
    settings.rangeFirst = 100;
    settings.rangeLast = 150;
    journal.clear();
    Deliver(Rssi7Reply(0x2400));
    EXPECT_EQ(CommandedChannels(), std::vector<int>{100});
    EXPECT_EQ(doc.Store().GetCurrentScan(), 1);
    // The reply belongs to the channel commanded before the change, so it is stored under 20 in
    // the old scan, although 20 is outside the new range.
    EXPECT_EQ(doc.Store().GetSamples().back().channel, 20);
    EXPECT_EQ(doc.Store().GetSamples().back().scan, 0);
}

// A reply is taken only when the session is waiting for it. A report before identification stores
// no sample, and a second identification while connected neither adds parameters nor replaces the
// IMEI.
TEST_F(SessionTest, RepliesInTheWrongStateAreOnlyWarnedAbout)
{
    doc.Connect(kLoopback);
    journal.clear();
    Deliver(Rssi7Reply(0x2400));
    EXPECT_EQ(journal, Journal{"Warning: Unexpected TPI RSSI7 message"});
    EXPECT_FALSE(doc.Store().HasData());

    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    const size_t params = doc.Store().GetParams().size();
    journal.clear();
    Deliver(kRsvn);
    Deliver(RseeReply("111111111111111"));
    EXPECT_EQ(journal, (Journal{"Warning: Unexpected TPI RSVN message",
                                "Warning: Unexpected TPI RSEE message"}));
    EXPECT_EQ(doc.Store().GetParams().size(), params);
    EXPECT_EQ(doc.Store().GetImei(), kImei);
    EXPECT_EQ(doc.GetState(), ConnectionState::Connected);
}

// None of these messages changes the state, neither while connecting nor during the sweep. They
// cover the known error codes, one of them with an extra byte, a code that is not known, a report
// that is too short and an empty message.
TEST_F(SessionTest, TerminalErrorsAndUnknownCodesAreLoggedAsErrors)
{
    const struct {
        Bytes message;
        const char *row;
    } cases[] = {
        {{0xF0}, "Error: TPI Error ER00 - Internal Malfunction Detected"},
        {{0xF1, 0x01}, "Error: TPI Error ER01 - L3 Message Not Recognized"},
        {{0xF2}, "Error: TPI Error ER02 - L3 Message Not Performed"},
        {{0xF3}, "Error: TPI Error ER03 - L3 Message Obsolete"},
        {{0xF4}, "Error: TPI Error FCIE - Failed Code Integrity Error"},
        {{0x42}, "Error: Unknown TPI message:  42"},
        {{0x1F, 0x00, 0x01}, "Error: Unknown TPI message:  1F 00 01"},  // RSSI7 cut short
        {{}, "Error: Unknown TPI message: "},
    };
    // Run once in each phase with the same table. The journal is cleared for every message, so
    // each must leave exactly one row.
    const auto expectOnlyLogged = [&](ConnectionState phase) {
        for (const auto &c : cases) {
            journal.clear();
            Deliver(c.message);
            EXPECT_EQ(journal, Journal{c.row});
            EXPECT_EQ(doc.GetState(), phase);
        }
    };
    doc.Connect(kLoopback);
    expectOnlyLogged(ConnectionState::Connecting);
    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    expectOnlyLogged(ConnectionState::Connected);
}

// The ignored message is logged byte by byte. The report has 29 bytes: the code 1F and seven
// readings of four bytes, each 00 00 24 00.
TEST_F(SessionTest, MessagesAfterStopAreIgnoredWithTheirBytes)
{
    ConnectAndIdentify();
    doc.StopTest();
    journal.clear();
    Deliver(Rssi7Reply(0x2400));
    Deliver({0xD8});
    EXPECT_EQ(journal, (Journal{
        "Warning: Disconnected - Ignoring TPI message:  1F 00 00 24 00 00 00 24 00 00 00 24 00 "
        "00 00 24 00 00 00 24 00 00 00 24 00 00 00 24 00",
        "Warning: Disconnected - Ignoring TPI message:  D8"}));
    EXPECT_FALSE(doc.Store().HasData());
}

// The place in the sweep belongs to the kept data, not to the link. Replies for 30, 31 and 32 were
// stored and 33 was left open, so the new session starts with 33.
TEST_F(SessionTest, StartWithKeptDataResumesAtTheCurrentChannel)
{
    settings.rangeFirst = 30;
    ConnectAndIdentify();
    for (int i = 0; i < 3; ++i)
        Deliver(Rssi7Reply(0x2400));
    doc.StopTest();  // channel 33 was commanded last
    // Moves the start of the range away from 30, so that a sweep beginning anew would command
    // channel 1 and be told apart from one that goes on.
    settings.rangeFirst = 1;
    const size_t params = doc.Store().GetParams().size();
    journal.clear();
    doc.Connect(kLoopback);
    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    EXPECT_EQ(CommandedChannels(), std::vector<int>{33});
    // Kept data: no reset, no second address, and the identity is not added again.
    EXPECT_EQ(doc.Store().GetParams().size(), params);
    EXPECT_EQ(doc.Store().GetSamples().size(), 3u);
}

// A survey continued on kept data names its terminal once, as the latest session found it,
// in the store and in the file.
TEST_F(SessionTest, StartWithKeptDataNamesTheTerminalOnceWithItsLatestIdentity)
{
    ConnectAndIdentify();
    Deliver(Rssi7Reply(0x2400));
    doc.StopTest();
    doc.Connect(kLoopback);
    // The versions and the IMEI differ from those of the first session, so the file shows whether
    // the old values were replaced or kept.
    Deliver(RsvnReply("CP 4.3.0", "DSP 7.1"));
    Deliver(RseeReply("353456789012346"));
    ASSERT_EQ(doc.GetState(), ConnectionState::Connected);
    EXPECT_EQ(ParamKeys(),
              (std::vector<std::string>{"TessaroVersion", "TestStartTime", "Timezone", "IpAddress",
                                        "CpVersion", "DspVersion", "IMEI"}));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string file = folder.filePath("survey.csv").toStdString();
    ASSERT_TRUE(doc.ExportCsv(file));
    // Opened as binary so that line ends are not translated: getline removes the "\n" and leaves
    // the "\r", which the expected lines therefore include.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> identity;
    for (std::string line; std::getline(in, line);) {
        // The comma is part of the key, so only a row whose first field is exactly this name
        // matches. A parameter written twice would give a fourth entry in `identity`.
        for (const char *key : {"CpVersion,", "DspVersion,", "IMEI,"})
            if (line.rfind(key, 0) == 0)
                identity.push_back(line);
    }
    EXPECT_EQ(identity,
              (std::vector<std::string>{"CpVersion,CP 4.3.0\r", "DspVersion,DSP 7.1\r",
                                        "IMEI,353456789012346\r"}));
}

// Calls the handler directly, as if a timer had fired late. The connect timer matters only while
// connecting and the watchdog only while connected; outside that the handler warns and leaves the
// session as it is.
TEST_F(SessionTest, TimersOutsideTheirStateAreOnlyWarnedAbout)
{
    doc.OnTimer(CTessaroDoc::TIMER_CONNECT);
    doc.OnTimer(CTessaroDoc::TIMER_WATCHDOG);
    doc.Connect(kLoopback);
    journal.clear();
    doc.OnTimer(CTessaroDoc::TIMER_WATCHDOG);
    EXPECT_EQ(journal, Journal{"Warning: Unexpected TIMER_WATCHDOG"});
    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    journal.clear();
    doc.OnTimer(CTessaroDoc::TIMER_CONNECT);
    EXPECT_EQ(journal, Journal{"Warning: Unexpected TIMER_CONNECT"});
    EXPECT_EQ(doc.GetState(), ConnectionState::Connected);
}

TEST_F(SessionTest, UnknownTimerIdIsAnError)
{
    journal.clear();
    // With assertions on, the call runs in a child process that must die with this text, so the
    // journal of this process gets no row. With NDEBUG it runs right here, and only then can the
    // row be checked.
    EXPECT_DEBUG_DEATH(doc.OnTimer(7), "unknown timer id");
#ifdef NDEBUG
    EXPECT_EQ(journal, Journal{"Error: Unknown Timer ID: 7"});
#endif
}

// The time-out covers the identification as a whole: the RSVN reply arrives in time, but without
// the IMEI the session still ends. After a time-out the link is closed without sending EXST,
// unlike after a stop.
TEST_F(SessionTest, ConnectTimeoutClosesWithoutExst)
{
    doc.SetTimeoutsForTesting(40, 60000);
    doc.Connect(kLoopback);
    Deliver(kRsvn);
    Deliver({0xF0});  // an error report does not stop the clock
    journal.clear();
    // The 5000 ms are only an upper bound for a test that hangs; the wait ends as soon as the
    // state changes.
    ASSERT_TRUE(RunEventsUntil([&] { return doc.GetState() == ConnectionState::Disconnected; }, 5000));
    // The box names the cause under the session's text: the error report came in place of
    // the IMEI.
    EXPECT_EQ(journal,
              (Journal{"close", "state Disconnected", "Error: Timeout: Unable to connect",
                       "box! Timeout: Unable to connect\nConnected, but the terminal answered "
                       "RQEE with an error report (TPI Error ER00 - Internal Malfunction "
                       "Detected) and nothing else within 40 ms. [Disconnected]"}));
    // It acted once: no second expiry follows.
    RunEventsUntil([] { return false; }, 150);
    EXPECT_EQ(journal.size(), 4u);
}

// The watchdog waits for the report of channel 2, which was commanded when channel 1 was answered.
// The time-out ends the session but not the survey, so the sample of channel 1 remains.
TEST_F(SessionTest, WatchdogTimeoutClosesWithoutExstAndKeepsTheSamples)
{
    doc.SetTimeoutsForTesting(60000, 60);
    ConnectAndIdentify();
    Deliver(Rssi7Reply(0x2400));
    journal.clear();
    ASSERT_TRUE(RunEventsUntil([&] { return doc.GetState() == ConnectionState::Disconnected; }, 5000));
    EXPECT_EQ(
        journal,
        (Journal{"close", "state Disconnected", "Error: Timeout: Response not received from KVT",
                 "box! Timeout: Response not received from KVT\nThe terminal did "
                 "not answer ANT7 for channel 2 within 60 ms. [Disconnected]"}));
    EXPECT_EQ(doc.Store().GetSamples().size(), 1u);
}

// Six replies 250 ms apart take 1500 ms, more than the 1000 ms allowed. A watchdog started once
// and not restarted by each reply would have ended the session before the last one.
TEST_F(SessionTest, EachReplyRestartsTheWatchdogAndStopEndsIt)
{
    doc.SetTimeoutsForTesting(60000, 1000);
    ConnectAndIdentify();
    // Replies every 250 ms keep a 1000 ms watchdog from expiring for 1.5 s.
    for (int i = 0; i < 6; ++i) {
        RunEventsUntil([] { return false; }, 250);
        Deliver(Rssi7Reply(0x2400));
    }
    EXPECT_EQ(doc.GetState(), ConnectionState::Connected);
    doc.StopTest();
    journal.clear();
    // Runs past the 1000 ms of the watchdog, so an expiry that survived the stop would have left a
    // row.
    RunEventsUntil([] { return false; }, 1300);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
