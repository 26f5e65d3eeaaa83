// SPDX-License-Identifier: MIT
// Ending a scan by a signal: the signal reaches the event loop through a pipe, a running
// test is stopped as Stop does, an identification still under way is dropped without
// EXST, and tessaro-cli saves the survey and exits 128 + the signal number. A terminal
// that stops reading ends the scan as the watchdog does, and a signal ends it promptly.
#include "cli/interruption.h"
#include "clirun.h"
#include "kvtsimprocess.h"
#include "sessiontestsupport.h"
#include "stuckterminal.h"
#include "testsupport/crowdedlistener.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <thread>

namespace {

volatile std::sig_atomic_t signalsSeen = 0;
extern "C" void CountSignal(int) { signalsSeen = signalsSeen + 1; }

TEST(Interruption, DeliversTheFirstSignalOnTheEventLoopAndRestoresTheHandlers)
{
    EnsureQtApplication();
    signalsSeen = 0;
    struct sigaction counting {};
    counting.sa_handler = CountSignal;
    sigemptyset(&counting.sa_mask);
    struct sigaction before[2];
    ASSERT_EQ(sigaction(SIGINT, &counting, &before[0]), 0);
    ASSERT_EQ(sigaction(SIGTERM, &counting, &before[1]), 0);
    {
        std::vector<int> delivered;
        Interruption interruption([&](int signal) { delivered.push_back(signal); });
        EXPECT_EQ(interruption.Caught(), 0);
        ASSERT_EQ(raise(SIGTERM), 0);
        EXPECT_TRUE(delivered.empty()) << "only the event loop calls back";
        ASSERT_TRUE(RunEventsUntil([&] { return !delivered.empty(); }, 5000));
        ASSERT_EQ(raise(SIGINT), 0);
        RunEventsUntil([] { return false; }, 100);
        EXPECT_EQ(delivered, std::vector<int>{SIGTERM});
        EXPECT_EQ(interruption.Caught(), SIGTERM);
        EXPECT_EQ(signalsSeen, 0);
    }
    // The handlers from before are back.
    ASSERT_EQ(raise(SIGINT), 0);
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_EQ(signalsSeen, 2);
    sigaction(SIGINT, &before[0], nullptr);
    sigaction(SIGTERM, &before[1], nullptr);
}

TEST(Interruption, CaughtPicksUpASignalTheEventLoopHasNotRead)
{
    EnsureQtApplication();
    bool called = false;
    Interruption interruption([&](int) { called = true; });
    ASSERT_EQ(raise(SIGINT), 0);
    EXPECT_EQ(interruption.Caught(), SIGINT);
    RunEventsUntil([] { return false; }, 100);
    EXPECT_FALSE(called);
}

TEST(CancelConnect, ClosesWithoutExstAndEndsTheConnectTimer)
{
    EnsureQtApplication();
    JournaledDocument session;
    session.doc.SetTimeoutsForTesting(50, 50);
    session.doc.SetMessageView(&session.view);
    session.doc.Connect(0x7F000001);
    ASSERT_EQ(session.doc.GetState(), ConnectionState::Connecting);
    session.journal.clear();

    session.doc.CancelConnect();
    const Bytes late = RsvnReply("CP 1", "DSP 1");
    session.Deliver(late);
    RunEventsUntil([] { return false; }, 300);  // well past the connect time-out
    ASSERT_EQ(session.journal.size(), 3u);
    EXPECT_EQ(session.journal[0], "close");
    EXPECT_EQ(session.journal[1], "state Disconnected");
    EXPECT_EQ(session.journal[2].rfind("Warning: Disconnected - Ignoring TPI message: ", 0), 0u)
        << session.journal[2];

    // Nothing happens outside an identification.
    session.journal.clear();
    session.doc.CancelConnect();
    EXPECT_TRUE(session.journal.empty());
}

// tessaro-cli in the background, its standard output read as it comes; killed at the end.
class BackgroundCli {
public:
    explicit BackgroundCli(const QStringList &args)
        : process(TessaroCliPath(), ToStdStrings(args), errors.Path())
    {
    }

    // Reads until ready(output) holds or timeoutMs passed; returns ready(output).
    bool ReadUntil(const std::function<bool(const std::string &)> &ready, int timeoutMs)
    {
        const bool done = process.ReadUntil(ready, std::chrono::milliseconds(timeoutMs));
        out = process.Output();
        return done;
    }

    // Sends the signal without waiting.
    bool Signal(int signal) { return process.Signal(signal); }

    // Waits (at most 15 s) for the end; the exit status, or -1.
    int WaitForExit()
    {
        const auto limit = std::chrono::seconds(15);
        process.ReadToEnd(limit);
        const int status = process.Wait(limit);
        out = process.Output();
        err = errors.Contents();
        return status;
    }

    // Sends the signal and waits for the end; the exit status, or -1.
    int Interrupt(int signal) { return Signal(signal) ? WaitForExit() : -1; }

    // The log rows without their time stamps.
    std::vector<std::string> Rows() const { return LogRows(out); }

    std::string out, err;

private:
    testsupport::ScratchFile errors{"tessaro-cli-stderr"};
    testsupport::ChildProcess process;
};

QStringList ScanArgs(uint16_t port, const QStringList &more)
{
    return QStringList{"scan", "--address", "127.0.0.1", "--port", QString::number(port)} + more;
}

TEST(TessaroCliInterrupt, SignalDuringTheSweepStopsSavesAndExitsWith128PlusTheSignal)
{
    const struct {
        int signal, status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.signal);
        KvtsimProcess kvtsim;
        QTemporaryDir dir;
        const QString csv = dir.filePath("interrupted.csv");
        BackgroundCli cli(ScanArgs(kvtsim.Port(), {"--scans", "1000", "--out", csv}));
        ASSERT_TRUE(cli.ReadUntil([](const std::string &out) {
            return out.find("\tSuccess\tConnected\n") != std::string::npos
                && Count(out, "\tTPI RSSI7: ") >= 3;
        }, 10000)) << cli.out;

        ASSERT_EQ(cli.Interrupt(c.signal), c.status) << cli.err;
        EXPECT_EQ(cli.err.rfind("tessaro-cli: interrupted\nSurvey: ", 0), 0u) << cli.err;
        // Stop as the Stop command does (a reply still in flight is only logged as
        // ignored), then the export.
        const std::vector<std::string> rows = cli.Rows();
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows.back(), "Information\tExporting to CSV file '" + csv.toStdString() + "'");
        size_t stop = rows.size() - 2;
        if (rows[stop].rfind("Warning\tDisconnected - Ignoring TPI message: ", 0) == 0)
            --stop;
        EXPECT_EQ(rows[stop], "Information\tSending TPI EXST");
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "Information\tSending TPI EXST"), 2)
            << "one at connect, one at the stop";

        // Every logged sample is in the file.
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string text = file.readAll().toStdString();
        const size_t header = text.find("Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n");
        ASSERT_NE(header, std::string::npos) << text;
        EXPECT_EQ(Count(text.substr(header), "\r\n") - 1, Count(cli.out, "\tTPI RSSI7: "));
    }
}

// Rows written to a pipe are gathered into batches, yet none waits long: while the session
// sits waiting for a reply that never comes, every row logged so far is already readable.
TEST(TessaroCliOutput, RowsReachAPipeWhileTheSessionWaits)
{
    KvtsimProcess kvtsim({"--silent-after", "2"});
    BackgroundCli cli(ScanArgs(kvtsim.Port(), {"--scans", "1000"}));
    ASSERT_TRUE(cli.ReadUntil([](const std::string &out) {
        return Count(out, "\tSending TPI ANT7\n") >= 3;
    }, 8000)) << cli.out;
    EXPECT_EQ(Count(cli.out, "\tTPI RSSI7: "), 2u);
    // The session is still waiting (its watchdog allows 10 s): the rows came out early.
    EXPECT_EQ(cli.Interrupt(SIGTERM), 143);
}

TEST(TessaroCliInterrupt, SignalDuringIdentificationClosesWithoutExstAndSavesNothing)
{
    EnsureQtApplication();
    KvtsimProcess kvtsim({"--no-identify", "--verbose"});
    QTemporaryDir dir;
    const QString csv = dir.filePath("none.csv");
    BackgroundCli cli(ScanArgs(kvtsim.Port(), {"--out", csv}));
    ASSERT_TRUE(cli.ReadUntil([](const std::string &out) {
        return out.find("\tInformation\tSending TPI RQVN\n") != std::string::npos;
    }, 10000)) << cli.out;

    ASSERT_EQ(cli.Interrupt(SIGINT), 130) << cli.err;
    EXPECT_EQ(cli.err, "tessaro-cli: interrupted\n");
    // Ended by the signal, not by the connect time-out; nothing sent after RQVN.
    EXPECT_EQ(cli.Rows().back(), "Information\tSending TPI RQVN") << cli.out;
    EXPECT_FALSE(QFile::exists(csv));
    // The simulator saw the connection end, with the one EXST of the connect.
    EXPECT_TRUE(RunEventsUntil([&] { return kvtsim.Trace().find("client gone") != std::string::npos; },
                               5000)) << kvtsim.Trace();
    EXPECT_EQ(Count(kvtsim.Trace(), "<- TPI EXST"), 1u) << kvtsim.Trace();
}

TEST(TessaroCliInterrupt, SignalDuringTheOpenDoesNotFailItAndEndsTheCommandOnceOpen)
{
    testsupport::CrowdedListener terminal;  // the connect waits until room is made
    ASSERT_NE(terminal.Port(), 0);
    BackgroundCli cli(ScanArgs(terminal.Port(), {}));
    ASSERT_TRUE(cli.ReadUntil([](const std::string &out) {
        return out.find("\tOpening ZEL TPI connection on ") != std::string::npos;
    }, 10000)) << cli.out;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(cli.Signal(SIGTERM));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    terminal.MakeRoom();

    // The open succeeds when the connect is answered; the command then ends as a signal
    // during the identification ends it. (Nothing takes the commands on that connection.)
    ASSERT_EQ(cli.WaitForExit(), 143) << cli.err;
    EXPECT_EQ(cli.out.find("Unable to open"), std::string::npos) << cli.out;
    EXPECT_NE(cli.out.find("\tInformation\tSending TPI RQVN\n"), std::string::npos) << cli.out;
    EXPECT_EQ(cli.err, "tessaro-cli: warning: no --out given, the survey will not be saved\n"
                       "tessaro-cli: interrupted\n");
}

// The survey file's sample lines.
std::vector<std::string> SampleLines(const QString &csv)
{
    QFile file(csv);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::string text = file.readAll().toStdString();
    const std::string header = "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n";
    const size_t at = text.find(header);
    if (at == std::string::npos)
        return {};
    std::vector<std::string> lines = SplitAt(text.substr(at + header.size()), '\n');
    lines.pop_back();  // after the last line end
    return lines;
}

TEST(TessaroCliStuckTerminal, ATerminalThatStopsReadingEndsTheScanAsTheWatchdogDoesAndTheSurveyIsSaved)
{
    StuckTerminal terminal;
    ASSERT_NE(terminal.Port(), 0);
    QTemporaryDir dir;
    const QString csv = dir.filePath("stuck.csv");
    const CliResult result = RunTessaroCli(
        ScanArgs(terminal.Port(), {"--scans", "1000", "--out", csv}), std::chrono::seconds(30));
    EXPECT_EQ(result.exitCode, 1);
    // The box text, then the summary of what was saved.
    EXPECT_EQ(
        result.err.rfind("tessaro-cli: Timeout: Response not received from KVT\ntessaro-cli: The "
                         "terminal did not acknowledge L1RX channel 2 (sent twice).\nSurvey: ",
                         0),
        0u)
        << result.err;
    const std::vector<std::string> rows = LogRows(result.out);
    // The channel command is sent twice (one Error row once the second try failed too),
    // never followed by the report request.
    const auto failed =
        std::find(rows.begin(), rows.end(), "Information\tSending TPI L1RX channel 2");
    ASSERT_NE(failed, rows.end()) << result.out;
    const std::vector<std::string> end = {"Information\tSending TPI L1RX channel 2",
                                          "Error\tSending TPI L1RX channel 2 failed",
                                          "Error\tTimeout: Response not received from KVT"};
    ASSERT_GE(rows.end() - failed, long(end.size()));
    EXPECT_EQ(std::vector<std::string>(failed, failed + long(end.size())), end);
    EXPECT_EQ(std::find(failed, rows.end(), "Information\tSending TPI ANT7"), rows.end());
    // The one report stored is saved.
    const std::vector<std::string> samples = SampleLines(csv);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].substr(8, 7), ",0,1,0,");
}

TEST(TessaroCliStuckTerminal, SigtermWhileTheTerminalIsStuckEndsTheScanPromptlyAndSavesIt)
{
    StuckTerminal terminal;
    ASSERT_NE(terminal.Port(), 0);
    QTemporaryDir dir;
    const QString csv = dir.filePath("stuck.csv");
    BackgroundCli cli(ScanArgs(terminal.Port(), {"--scans", "1000", "--out", csv}));
    ASSERT_TRUE(cli.ReadUntil([&](const std::string &out) {
        return terminal.Stuck() && out.find("\tSending TPI L1RX channel 2\n") != std::string::npos;
    }, 10000)) << cli.out;

    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(cli.Interrupt(SIGTERM), 143) << cli.err;
    // Nothing waits without limit: what was under way when the signal came (the channel
    // command waiting for its ACK, then its one resend) takes a second each at most.
    EXPECT_LT(clock.elapsed(), 3500);
    EXPECT_NE(cli.err.find("tessaro-cli: interrupted\n"), std::string::npos) << cli.err;
    EXPECT_EQ(SampleLines(csv).size(), 1u);
}

}  // namespace
