// SPDX-License-Identifier: MIT
// The child-process helpers against the simulator binary: bounded waits that tell a
// running child from an ended one, exit codes and ending signals, the safety net, and a
// simulator that cannot start reported as such with its error in the trace.
#include "testsupport/childprocess.h"
#include "testsupport/kvtsimprocess.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::KvtsimProcess;

TEST(ChildProcess, ReadsOutputAndReportsExitCodeOrEndingSignal)
{
    ChildProcess help(KVTSIM_PATH, {"--help"});
    ASSERT_TRUE(help.Started());
    EXPECT_FALSE(help.ReadLines(1, 10s).empty());
    EXPECT_EQ(help.Wait(10s), 0);
    // Wait gives the exit code once; after that it returns -1, the same value as for a child still
    // running.
    EXPECT_EQ(help.Wait(0ms), -1) << "reaped already";

    ChildProcess running(KVTSIM_PATH, {"--port", "0", "--max-seconds", "30"});
    const std::vector<std::string> lines = running.ReadLines(1, 10s);
    // Fatal on failure, because the next line indexes lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("listening on 127.0.0.1:", 0), 0u) << lines[0];
    // A wait that runs out leaves the child alone, so Stop can still end it and collect its
    // status: 128 + 9 = 137.
    EXPECT_EQ(running.Wait(100ms), -1) << "still running";
    EXPECT_EQ(running.Stop(SIGKILL, 10s), 128 + SIGKILL);
}

TEST(RunProgram, GivesExitCodeOutputAndErrorsOrKillsAtTheLimit)
{
    const testsupport::ProgramRun help = testsupport::RunProgram(KVTSIM_PATH, {"--help"}, 10s);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: kvtsim", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    const testsupport::ProgramRun wrong = testsupport::RunProgram(KVTSIM_PATH, {"--bogus"}, 10s);
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err.rfind("kvtsim: unknown option '--bogus'\n", 0), 0u) << wrong.err;

    // The 300 ms limit falls far before the simulator's own 30 s, so the kill is what ends this
    // run. Output read before the kill must still be returned.
    const testsupport::ProgramRun endless =
        testsupport::RunProgram(KVTSIM_PATH, {"--port", "0", "--max-seconds", "30"}, 300ms);
    EXPECT_EQ(endless.exitCode, -1);
    EXPECT_EQ(endless.out.rfind("listening on 127.0.0.1:", 0), 0u) << endless.out;
    // Searched for anywhere in the text, since the child's own errors may share it.
    EXPECT_NE(endless.err.find("killed after the time limit"), std::string::npos) << endless.err;
}

TEST(ChildProcess, ReadsUntilTheOutputSaysSoAndSignalsWithoutWaiting)
{
    ChildProcess running(KVTSIM_PATH, {"--port", "0", "--max-seconds", "30"});
    // The predicate gets the whole output so far, not just the newest piece, so a newline means
    // the first line is complete.
    EXPECT_TRUE(running.ReadUntil(
        [](const std::string &out) { return out.find('\n') != std::string::npos; }, 10s));
    EXPECT_EQ(running.Output().rfind("listening on ", 0), 0u) << running.Output();
    // Running out of time here doesn't stop later reads: the same call succeeds below once the
    // signal has ended the child.
    EXPECT_FALSE(running.ReadToEnd(100ms)) << "still running";
    ASSERT_TRUE(running.Signal(SIGTERM));
    EXPECT_TRUE(running.ReadToEnd(10s));
    // 128 + 15 = 143. Signal only sent SIGTERM, so the status is still there for Wait to collect.
    EXPECT_EQ(running.Wait(10s), 128 + SIGTERM) << "the status after a signal";
    EXPECT_FALSE(running.Signal(SIGTERM)) << "reaped already";
}

TEST(KvtsimProcess, ReportsAFailedStartWithTheErrorInItsTrace)
{
    // With the option refused, no listening line arrives, so the constructor returns early with
    // port_ at 0.
    KvtsimProcess sim(KVTSIM_PATH, {"--no-such-option"}, 30s);
    EXPECT_FALSE(sim.Started());
    EXPECT_EQ(sim.Port(), 0);
    EXPECT_EQ(sim.Trace().rfind("kvtsim: ", 0), 0u) << sim.Trace();
    // A failed start doesn't collect the exit status, so it can still be read here; 2 is also what
    // RunProgram gets for an unknown option.
    EXPECT_EQ(sim.WaitForExit(10s), 2);
}

TEST(KvtsimProcess, EndsByItselfAfterTheSafetyNet)
{
    // No options follow, so the --max-seconds 1 made from safetyNet stands. The 10 s wait leaves
    // ample room for it, and exit code 0 shows an ordinary end, not a kill.
    KvtsimProcess sim(KVTSIM_PATH, {}, 1s);
    ASSERT_TRUE(sim.Started()) << sim.ListeningLine() << sim.Trace();
    EXPECT_NE(sim.Port(), 0);
    EXPECT_EQ(sim.WaitForExit(10s), 0);
}

}  // namespace
