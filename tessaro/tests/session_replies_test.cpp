// SPDX-License-Identifier: MIT
// Replies matched to their request, failed sends, and outside text in the log: a repeated
// or late reply is never stored under the next channel, a command the terminal did not
// acknowledge is sent once more before the session gives up, and control characters from
// the terminal or a file name never reach a log row or a box unescaped.
#include "sessionfixture.h"

namespace {

const Bytes kChannelOneReport = Rssi7Reply(0x2400);   // -96.0 dB
const Bytes kChannelTwoReport = Rssi7Reply(0x2440);   // -95.0 dB

std::vector<int> StoredChannels(const SurveyStore &store)
{
    std::vector<int> channels;
    for (const cRssi &sample : store.GetSamples())
        channels.push_back(sample.channel);
    return channels;
}

TEST_F(SessionTest, ARepeatedReplyIsIgnoredAndNotStoredUnderTheNextChannel)
{
    ConnectAndIdentify();
    // The terminal sent its report twice (its ACK came late); both copies reached the
    // program before the first was handled, so before the next ANT7 went out.
    const uint64_t first = link.Arrive();
    const uint64_t repeat = link.Arrive();
    doc.OnTpiMessage(uint16_t(kChannelOneReport.size()), HeapCopy(kChannelOneReport), first);
    doc.OnTpiMessage(uint16_t(kChannelOneReport.size()), HeapCopy(kChannelOneReport), repeat);
    Deliver(kChannelTwoReport);  // the answer to the ANT7 of channel 2

    EXPECT_EQ(CommandedChannels(), (std::vector<int>{2, 3}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Warning: Unexpected TPI RSSI7 message"), 1);
    ASSERT_EQ(StoredChannels(doc.Store()), (std::vector<int>{1, 2}));
    EXPECT_DOUBLE_EQ(doc.Store().GetSamples()[0].rssi[0], -96.0);
    EXPECT_DOUBLE_EQ(doc.Store().GetSamples()[1].rssi[0], -95.0);
}

TEST_F(SessionTest, AReplyThatArrivedBeforeItsRequestWentOutIsIgnoredAndTheWatchdogRuns)
{
    doc.SetTimeoutsForTesting(60000, 100);
    ConnectAndIdentify();
    // Stamped before the ANT7 of channel 1: a late reply to something earlier.
    doc.OnTpiMessage(uint16_t(kChannelOneReport.size()), HeapCopy(kChannelOneReport), link.LastReceiveStamp());
    EXPECT_EQ(journal, Journal{"Warning: Unexpected TPI RSSI7 message"});
    EXPECT_FALSE(doc.Store().HasData());
    // It did not stand in for the answer: the watchdog still ends the session.
    ASSERT_TRUE(RunEventsUntil([&] { return doc.GetState() == ConnectionState::Disconnected; }, 5000));
    EXPECT_EQ(journal.back(),
              "box! Timeout: Response not received from KVT\nThe terminal did not "
              "answer ANT7 for channel 1 within 100 ms. [Disconnected]");
}

TEST_F(SessionTest, ARepeatedIdentificationIsTakenOnce)
{
    doc.Connect(kLoopback);
    const uint64_t first = link.Arrive();
    const uint64_t repeat = link.Arrive();
    journal.clear();
    doc.OnTpiMessage(uint16_t(kRsvn.size()), HeapCopy(kRsvn), first);
    doc.OnTpiMessage(uint16_t(kRsvn.size()), HeapCopy(kRsvn), repeat);
    EXPECT_EQ(journal, (Journal{"Information: Halvane CP CP 4.2.1", "Information: Halvane DSP DSP 7.0",
                                "Information: Sending TPI RQEE (requesting IMEI)", "send D9 00 00 01 06 01",
                                "Warning: Unexpected TPI RSVN message"}));
    const std::vector<std::string> keys = ParamKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "CpVersion"), 1);
    // An RSEE that came before the RQEE went out is not its answer either.
    const Bytes rsee = RseeReply(kImei);
    doc.OnTpiMessage(uint16_t(rsee.size()), HeapCopy(rsee), repeat);
    EXPECT_EQ(doc.GetState(), ConnectionState::Connecting);
    Deliver(rsee);
    EXPECT_EQ(doc.GetState(), ConnectionState::Connected);
}

TEST_F(SessionTest, AFailedChannelCommandIsSentOnceMoreAndTheSessionEndsWhenThatFailsToo)
{
    const std::string tune = "send 19 00 00 00 02 00 00 00 02 00 00 00 02 00 00 00 02";
    const std::string tuneRow = "Information: Sending TPI L1RX channel 2";
    const Journal ask = {"Information: Sending TPI ANT7", "send 1E 00"};
    const auto ended = [](const std::string &cause) {
        return Journal{
            "close", "state Disconnected", "Error: Timeout: Response not received from KVT",
            "box! Timeout: Response not received from KVT\n" + cause + " [Disconnected]"};
    };
    const auto join = [](std::initializer_list<Journal> parts) {
        Journal all;
        for (const Journal &part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const struct {
        const char *name;
        std::deque<bool> sendResults;
        std::deque<bool> reconnects;  // the link replaced its connection during the send
        Journal rows;                 // after the row of the report
        ConnectionState state;
    } cases[] = {
        // Taken at the second try: no fault, one Warning row.
        {"L1RX once",
         {false},
         {},
         join({{tuneRow, tune + " fails", tune,
                "Warning: Sending TPI L1RX channel 2: no acknowledgement, resent"},
               ask}),
         ConnectionState::Connected},
        // Never ANT7 after an L1RX that the terminal did not acknowledge.
        {"L1RX twice",
         {false, false},
         {},
         join({{tuneRow, tune + " fails", tune + " fails",
                "Error: Sending TPI L1RX channel 2 failed"},
               ended("The terminal did not acknowledge L1RX channel 2 (sent twice).")}),
         ConnectionState::Disconnected},
        {"ANT7 once",
         {true, false},
         {},
         join({{tuneRow, tune, ask[0], "send 1E 00 fails", "send 1E 00",
                "Warning: Sending TPI ANT7: no acknowledgement, resent"}}),
         ConnectionState::Connected},
        {"ANT7 twice",
         {true, false, false},
         {},
         join({{tuneRow, tune, ask[0], "send 1E 00 fails", "send 1E 00 fails",
                "Error: Sending TPI ANT7 failed"},
               ended("The terminal did not acknowledge ANT7 for channel 2 (sent twice).")}),
         ConnectionState::Disconnected},
        // The terminal had hung up; the second try went out on a new connection.
        {"L1RX after a hang-up",
         {false},
         {false, true},
         join({{tuneRow, tune + " fails", tune, "Warning: Connection lost, reconnected"}, ask}),
         ConnectionState::Connected},
        // The hang-up was noticed before the send: it reconnected at once.
        {"ANT7 on a new connection",
         {},
         {false, true},
         join({{tuneRow, tune}, ask, {"Warning: Connection lost, reconnected"}}),
         ConnectionState::Connected},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        JournaledDocument run;
        run.doc.SetTimeoutsForTesting(60000, 60000);
        run.doc.SetMessageView(&run.view);
        run.doc.Connect(kLoopback);
        run.Deliver(kRsvn);
        run.Deliver(RseeReply(kImei));
        run.link.sendResults = c.sendResults;
        run.link.reconnects = c.reconnects;
        run.journal.clear();
        run.Deliver(kChannelOneReport);
        ASSERT_FALSE(run.journal.empty());
        EXPECT_EQ(Journal(run.journal.begin() + 1, run.journal.end()), c.rows);
        EXPECT_EQ(run.doc.GetState(), c.state);
        EXPECT_EQ(StoredChannels(run.doc.Store()), std::vector<int>{1}) << "the report is kept";
        EXPECT_EQ(
            std::count_if(run.journal.begin(), run.journal.end(),
                          [](const std::string &row) { return row.rfind("Error: ", 0) == 0; }),
            c.state == ConnectionState::Connected ? 0 : 2)
            << "Error rows only for a send that failed for good, and the time-out";
    }
}

TEST_F(SessionTest, TheFirstChannelIsCommandedTheSameWay)
{
    doc.Connect(kLoopback);
    Deliver(kRsvn);
    link.sendResults = {true, true, false, false};  // ETST, UIFT, then L1RX twice
    journal.clear();
    Deliver(RseeReply(kImei));
    EXPECT_EQ(doc.GetState(), ConnectionState::Disconnected);
    EXPECT_EQ(
        std::count(journal.begin(), journal.end(), "Error: Sending TPI L1RX channel 1 failed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Information: Sending TPI ANT7"), 0);
    EXPECT_EQ(journal.back(),
              "box! Timeout: Response not received from KVT\nThe terminal did not "
              "acknowledge L1RX channel 1 (sent twice). [Disconnected]");
}

TEST_F(SessionTest, OtherFailedCommandsAreLoggedAndLeftToTheTimers)
{
    link.sendResults = {false, false};  // EXST and RQVN of the connect
    journal.clear();
    doc.Connect(kLoopback);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Error: Sending TPI EXST failed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Error: Sending TPI RQVN failed"), 1);
    EXPECT_EQ(doc.GetState(), ConnectionState::Connecting);

    Deliver(kRsvn);
    Deliver(RseeReply(kImei));
    link.sendResults = {false};  // the EXST of the stop
    journal.clear();
    doc.StopTest();
    EXPECT_EQ(journal, (Journal{"Information: Sending TPI EXST", "send C9 fails",
                                "Error: Sending TPI EXST failed", "close", "state Disconnected"}));
}

TEST_F(SessionTest, TextsFromOutsideAreShownEscapedAndStoredUnchanged)
{
    // A version text that would print a forged row and clear the screen.
    const std::string forged = "CP 1\n12:00:00\tSuccess\tConnected\x1b[2J";
    journal.clear();
    doc.Connect(kLoopback);
    Deliver(RsvnReply(forged, "DSP\r"));
    EXPECT_NE(std::find(journal.begin(), journal.end(),
                        "Information: Halvane CP CP 1\\n12:00:00\\tSuccess\\tConnected\\x1b[2J"),
              journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Information: Halvane DSP DSP\\r"), journal.end());
    EXPECT_EQ(doc.Store().GetParams()[4].value, forged);

    // A file name in an Error row and its box.
    journal.clear();
    EXPECT_FALSE(doc.ExportCsv("/nonexistent\n/survey.csv"));
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[1], "Information: Exporting to CSV file '/nonexistent\\n/survey.csv'");
    EXPECT_EQ(journal[2].rfind("Error: Error opening file '/nonexistent\\n/survey.csv' : ", 0), 0u) << journal[2];
    EXPECT_EQ(journal[3].rfind("box? Error opening file '/nonexistent\\n/survey.csv' : ", 0), 0u) << journal[3];
}

}  // namespace
