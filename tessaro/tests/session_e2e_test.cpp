// SPDX-License-Identifier: MIT
// The survey document through the link library against the terminal simulator on
// loopback: the full exchange byte for byte, errors from the terminal, both time-outs
// (shortened) and a link that cannot be opened.
#include "kvtsimprocess.h"
#include "sessiontestsupport.h"

#include "core/linkbinding.h"
#include "core/tessarodoc.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const uint32_t kLoopback = 0x7F000001;
const QStringList kIdentity = {"--cp-version", "CP-E2E", "--dsp-version", "DSP-E2E",
                               "--imei", "350000000000001", "--verbose"};

class SessionEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        doc.SetMessageView(&view);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, possibly with the session still up, so the link is
        // closed here before the members are destroyed.
        if (doc.GetState() != ConnectionState::Disconnected)
            link.Close();
    }

    // The log rows, with the values of each RSSI7 report left out.
    Journal LogRows() const
    {
        // State and wait rows are dropped so that tests can compare runs of neighbouring log rows.
        // Rows of message boxes stay in, and several tests expect one as the last row.
        Journal rows;
        for (const auto &line : journal) {
            if (line.rfind("Information: TPI RSSI7: ", 0) == 0)
                rows.push_back("RSSI7");
            else if (line.rfind("state ", 0) != 0 && line.rfind("wait ", 0) != 0)
                rows.push_back(line);
        }
        return rows;
    }

    bool WaitForSamples(size_t count, int timeoutMs = 10000)
    {
        // Asks for at least the count, as several samples may arrive before the condition is
        // looked at again.
        return RunEventsUntil([&] { return doc.Store().GetSamples().size() >= count; }, timeoutMs);
    }

    // The order of these members matters: the journal comes first because the others hold on to
    // it, and the document comes last so that it is destroyed before the link, settings and
    // prompts it uses.
    Journal journal;
    JournalSettings settings{journal};
    TarvikTerminalLink link;
    JournalPrompts prompts{journal, settings};
    JournalView view{journal};
    // The document takes the link's messages itself: nothing here wires them.
    CTessaroDoc doc{settings, link, prompts};
};

// The lines of the simulator's trace of what it received ("<-") and sent ("->").
std::vector<std::string> TraceLines(const std::string &trace)
{
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.find(" TPI ") != std::string::npos)
            lines.push_back(line.substr(line.find(": ") + 2));
    return lines;
}

TEST_F(SessionEndToEnd, SweepsTheRangeAndStopsWithTheFullExchange)
{
    KvtsimProcess kvtsim(kIdentity);
    settings.rangeFirst = 10;
    settings.rangeLast = 20;
    settings.stepText = "5";
    doc.SetTerminalPort(kvtsim.Port());
    doc.Connect(kLoopback);
    // The range 10 to 20 in steps of 5 has three channels, so the fourth sample is the first of
    // the next scan: channel 10 again, with scan number 1.
    ASSERT_TRUE(WaitForSamples(4));
    doc.StopTest();
    // The condition is never true, so this runs events for the full 200 ms.
    RunEventsUntil([] { return false; }, 200);  // replies still in flight are ignored

    const auto &samples = doc.Store().GetSamples();
    ASSERT_GE(samples.size(), 4u);
    const int channels[] = {10, 15, 20, 10};
    const int scans[] = {0, 0, 0, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(samples[i].channel, channels[i]) << i;
        EXPECT_EQ(samples[i].scan, scans[i]) << i;
    }
    const Journal rows = LogRows();
    const std::string opening = "Information: Opening ZEL TPI connection on port 33, socket "
        + std::to_string(kvtsim.Port()) + ", IP address 127.0.0.1...";
    const Journal expectedStart = {
        "Information: Tessaro started", opening,
        "Information: Sending TPI EXST", "Information: Sending TPI RQVN",
        "Information: Halvane CP CP-E2E", "Information: Halvane DSP DSP-E2E",
        "Information: Sending TPI RQEE (requesting IMEI)",
        "Information: Halvane IMEI: 350000000000001", "Success: Connected",
        "Information: Sending TPI ETST", "Information: Sending TPI UIFT",
        "Information: Sending TPI L1RX channel 10", "Information: Sending TPI ANT7", "RSSI7",
        "Information: Sending TPI L1RX channel 15", "Information: Sending TPI ANT7", "RSSI7",
        "Information: Sending TPI L1RX channel 20", "Information: Sending TPI ANT7", "RSSI7",
        "Information: Sending TPI L1RX channel 10", "Information: Sending TPI ANT7", "RSSI7",
    };
    ASSERT_GE(rows.size(), expectedStart.size());
    // Only the start is compared, since the sweep may have got further before the stop took
    // effect.
    EXPECT_EQ(Journal(rows.begin(), rows.begin() + long(expectedStart.size())), expectedStart);
    // Stop sent EXST last; anything after it is an ignored late reply.
    const auto exst = std::find(rows.rbegin(), rows.rend(), "Information: Sending TPI EXST");
    ASSERT_NE(exst, rows.rend());
    for (auto it = rows.rbegin(); it != exst; ++it)
        EXPECT_EQ(it->rfind("Warning: Disconnected - Ignoring TPI message:  1F", 0), 0u) << *it;

    // What the terminal received, byte for byte.
    RunEventsUntil([&] { return kvtsim.Trace().find("C9\n", 10) != std::string::npos; }, 3000);
    const std::vector<std::string> trace = TraceLines(kvtsim.Trace());
    const std::vector<std::string> expectedTrace = {
        "<- TPI EXST: C9", "<- TPI RQVN: D7",
        "-> TPI RSVN: D8 43 50 2D 45 32 45 00 44 53 50 2D 45 32 45 00",
        "<- TPI RQEE: D9 00 00 01 06 01",
    };
    // Entries 4 and 9 are not compared. The highest fixed index used is 10, so twelve entries are
    // enough.
    ASSERT_GE(trace.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 4), expectedTrace);
    EXPECT_EQ(trace[5], "<- TPI ETST: C8");
    EXPECT_EQ(trace[6], "<- TPI UIFT: 9D 00");
    // After the message byte 19 the channel stands four times, each in four bytes with the highest
    // first: channel 10 is 00 00 00 0A, and channel 15 below is 00 00 00 0F.
    EXPECT_EQ(trace[7], "<- TPI L1RX: 19 00 00 00 0A 00 00 00 0A 00 00 00 0A 00 00 00 0A");
    EXPECT_EQ(trace[8], "<- TPI ANT7: 1E 00");
    EXPECT_EQ(trace[10], "<- TPI L1RX: 19 00 00 00 0F 00 00 00 0F 00 00 00 0F 00 00 00 0F");
    EXPECT_EQ(trace.back(), "<- TPI EXST: C9");
}

TEST_F(SessionEndToEnd, ATerminalThatStopsAnsweringEndsTheSessionByTheWatchdog)
{
    // In the second case the two replies are used up by RQVN and RQEE while connecting, so the
    // very first measurement, ANT7 for channel 3, gets none. In the first case the channel is left
    // open, so the cause is given only up to that point.
    const struct {
        QStringList faults;
        std::vector<std::string> lastRows;  // before the time-out's two rows
        std::string cause;                  // the box's second line, as far as it is known
    } cases[] = {
        // Every third reply is ER01 in place of the RSSI7: logged, nothing else.
        {{"--error-every", "3"},
         {"Information: Sending TPI ANT7", "Error: TPI Error ER01 - L3 Message Not Recognized"},
         "The terminal answered ANT7 for channel "},
        {{"--silent-after", "2"},
         {"Information: Sending TPI L1RX channel 3", "Information: Sending TPI ANT7"},
         "The terminal did not answer ANT7 for channel 3 within 300 ms."},
        // (A terminal that hangs up and takes the next connection answers on: the link
        // reconnects and the survey goes on.)
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.faults.join(' ').toStdString());
        journal.clear();
        KvtsimProcess kvtsim(c.faults);
        // Shortens only the watchdog and keeps the normal time for connecting. The box quotes the
        // time in force, hence the 300 ms in the expected cause.
        doc.SetTimeoutsForTesting(CTessaroDoc::kConnectTimeoutMs, 300);
        doc.SetTerminalPort(kvtsim.Port());
        doc.Connect(kLoopback);
        ASSERT_TRUE(RunEventsUntil([&] { return doc.GetState() == ConnectionState::Disconnected; }, 10000));
        Journal expectedEnd(c.lastRows.begin(), c.lastRows.end());
        expectedEnd.push_back("Error: Timeout: Response not received from KVT");
        const Journal rows = LogRows();
        ASSERT_GE(rows.size(), expectedEnd.size() + 1);
        // The box is the last row, so the slice ends one before it. With three expected rows it
        // covers the fourth-last to the second-last row.
        EXPECT_EQ(Journal(rows.end() - long(expectedEnd.size()) - 1, rows.end() - 1), expectedEnd);
        const std::string box = "box! Timeout: Response not received from KVT\n" + c.cause;
        EXPECT_EQ(rows.back().rfind(box, 0), 0u) << rows.back();
        // The ending ". [Disconnected]" is 16 characters long. It is checked apart from the start
        // because the text between them is not fixed in each case.
        EXPECT_EQ(rows.back().substr(rows.back().size() - 16), ". [Disconnected]") << rows.back();
        // The cases share one document. Samples left from the first would make the next Connect
        // resume at a later channel instead of starting afresh.
        doc.Store().ResetSurvey();
    }
}

TEST_F(SessionEndToEnd, OneChannelRangeWrapsTheScanNumber)
{
    KvtsimProcess kvtsim;
    // With a single channel in the range, each reply completes a scan.
    settings.rangeFirst = settings.rangeLast = 5;
    doc.SetTerminalPort(kvtsim.Port());
    int scans = 0;
    doc.SetScanCompletedHandler([&] { ++scans; });
    doc.Connect(kLoopback);
    // Scans count from 0, so 256 of them use up 0 to 255 and the 257th is 0 again; 258 goes safely
    // past the wrap.
    ASSERT_TRUE(RunEventsUntil([&] { return scans >= 258; }, 30000));
    doc.StopTest();
    const auto &samples = doc.Store().GetSamples();
    // Every reply is a scan of its own; the kept samples (ages up to 100) count up
    // through 255 to 0.
    ASSERT_GE(samples.size(), 100u);
    // The step check below would also pass on samples that never reach 255, so the wrap itself has
    // to be seen.
    bool wrapped = false;
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].channel, 5);
        // The cast brings 255 + 1 = 256 back to 0, as the eight-bit scan number does.
        EXPECT_EQ(samples[i].scan, uint8_t(samples[i - 1].scan + 1));
        wrapped = wrapped || (samples[i - 1].scan == 255 && samples[i].scan == 0);
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(SessionEndToEnd, ATerminalThatNeverIdentifiesTimesOut)
{
    KvtsimProcess kvtsim({"--no-identify"});
    // Here the connect time is the short one and the watchdog keeps its normal length, so the
    // time-out must come from connecting.
    doc.SetTimeoutsForTesting(300, CTessaroDoc::kWatchdogTimeoutMs);
    doc.SetTerminalPort(kvtsim.Port());
    doc.Connect(kLoopback);
    // The link did open, so Connect returns with the session still waiting for the reply to RQVN.
    ASSERT_EQ(doc.GetState(), ConnectionState::Connecting);
    ASSERT_TRUE(RunEventsUntil([&] { return doc.GetState() == ConnectionState::Disconnected; }, 10000));
    const Journal rows = LogRows();
    const Journal expectedEnd = {
        "Information: Sending TPI EXST",
        "Information: Sending TPI RQVN",
        "Error: Timeout: Unable to connect",
        "box! Timeout: Unable to connect\nConnected, but the terminal did not answer RQVN within "
        "300 ms. "
        "[Disconnected]",
    };
    ASSERT_GE(rows.size(), expectedEnd.size());
    EXPECT_EQ(Journal(rows.end() - long(expectedEnd.size()), rows.end()), expectedEnd);
    EXPECT_FALSE(doc.Store().HasData());
}

TEST_F(SessionEndToEnd, ALinkThatCannotBeOpenedIsReported)
{
    const uint16_t port = ClosedLoopbackPort();
    ASSERT_NE(port, 0);
    doc.SetTerminalPort(port);
    doc.Connect(kLoopback);
    // No events are run first: a failed open is dealt with before Connect returns.
    EXPECT_EQ(doc.GetState(), ConnectionState::Disconnected);
    const std::string text = "Unable to open ZEL TPI connection on port 33, socket "
        + std::to_string(port) + ", IP address 127.0.0.1";
    const Journal rows = LogRows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], "Error: " + text);
    // The box row carries Connecting, although the document is Disconnected once Connect has
    // returned.
    EXPECT_EQ(rows.back(), "box! " + text + " [Connecting]");
}

TEST_F(SessionEndToEnd, RestartingWithKeptDataResumesWhereTheSessionStopped)
{
    KvtsimProcess kvtsim;
    settings.rangeFirst = 40;
    settings.rangeLast = 60;
    doc.SetTerminalPort(kvtsim.Port());
    doc.Connect(kLoopback);
    ASSERT_TRUE(WaitForSamples(3));
    doc.StopTest();
    // Read between the stop and the next Connect, while it still names the channel at which the
    // survey is to go on.
    const int resumeAt = doc.Store().GetCurrentChannel();
    RunEventsUntil([] { return false; }, 200);
    const size_t kept = doc.Store().GetSamples().size();
    // Empties the journal so that the first L1RX row found below belongs to the second session.
    journal.clear();
    doc.Connect(kLoopback);
    ASSERT_TRUE(WaitForSamples(kept + 1));
    doc.StopTest();
    const Journal rows = LogRows();
    const auto first = std::find_if(rows.begin(), rows.end(), [](const std::string &row) {
        return row.rfind("Information: Sending TPI L1RX channel ", 0) == 0;
    });
    ASSERT_NE(first, rows.end());
    EXPECT_EQ(*first, "Information: Sending TPI L1RX channel " + std::to_string(resumeAt));
    // Samples count from 0, so the index equal to the number kept is the first sample of the
    // second session.
    EXPECT_EQ(doc.Store().GetSamples()[kept].channel, resumeAt);
}

}  // namespace
