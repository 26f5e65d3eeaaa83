// SPDX-License-Identifier: MIT
// tarvik-dlog against the terminal simulator: the log file holds exactly the bytes the
// simulator streamed, and every record is printed with its dictionary names.
#include "dlog_testing.h"
#include "testsupport/childprocess.h"
#include "testsupport/kvtsimprocess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

using namespace tarvik::test;
using testsupport::ChildProcess;
using testsupport::KvtsimProcess;
using namespace std::chrono_literals;

namespace {

// The simulator's record kinds, in the order it cycles through them.
const std::vector<std::string> kNames = {
    "L1T_RR_INTER/PHRR_FADE_COUNTER_EXPIRED_IND_PID (4/0)",
    "OS_TIMER_EXPIRE_INTER/DTMF_TWAITTONE_VTID (0/0)",
    "OS_DLOG_INTER/OSLOG_LOG_ERROR_IND_PID (47/0)",
    "L1T_RR_INTER/PHRR_RING_ALERT_IND_PID (4/1)",
    "OS_TIMER_EXPIRE_INTER/L1_HODELAY_VTID (0/1)",
    "OS_DLOG_INTER/OSLOG_PHONE_INFO_IND_PID (47/4)",
    "L1T_RR_INTER/PHRR_ACQ_MODE_COMPLETE_CNF_PID (4/2)",
    "OS_TIMER_EXPIRE_INTER/L1_HOINVALID0_VTID (0/2)",
    "OS_DLOG_INTER/OSLOG_FAIL_INFO_IND_PID (47/3)",
};
constexpr int kRecords = 12;

TEST(DlogToolWithSimulator, CapturesTheSimulatorsLogByteForByte) {
    ScratchDir dir;
    const std::string sent = (dir.path() / "sent.bin").string();
    KvtsimProcess sim(KVTSIM_EXE,
                      {"--dlog-interval", "5", "--dlog-records", std::to_string(kRecords), "--dlog-dump", sent}, 30s);
    ASSERT_TRUE(sim.Started()) << sim.ListeningLine() << sim.Trace();
    const uint16_t port = sim.Port();

    ChildProcess tool(TARVIK_DLOG_EXE, {"--address", "127.0.0.1", "--port", std::to_string(port), "--pattern",
                                        (dir.path() / "kvt_%Y%m%d_%H%M%S.dlg").string(), "--max-seconds", "20"});
    const auto lines = tool.ReadLines(kRecords, 10000ms);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRecords));
    for (int i = 0; i < kRecords; ++i) {
        const std::string prefix = "record " + std::to_string(i + 1) + ": " + kNames[i % kNames.size()] + ", ";
        EXPECT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
        EXPECT_TRUE(lines[i].ends_with(" bytes")) << lines[i];
    }
    EXPECT_EQ(tool.Stop(SIGTERM, 10000ms), 128 + SIGTERM);

    std::filesystem::path logFile;
    for (const auto &file : dir.files())
        if (file.extension() == ".dlg") logFile = file;
    ASSERT_FALSE(logFile.empty());
    const std::vector<uint8_t> captured = readFile(logFile);
    // The simulator writes its dump once the acknowledgement is in; give it a moment.
    for (int i = 0; i < 100 && readFile(sent).size() < captured.size(); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(captured.empty());
    EXPECT_EQ(captured, readFile(sent));
    EXPECT_EQ(sim.Terminate(10000ms), 128 + SIGTERM);
}

// Where the log files go and what stops their writes: a file-size limit set by the shell
// that starts the tool, or a small filesystem of their own (a tmpfs mounted in a user and
// mount namespace, whose files the shell copies out after the tool ends).
struct FullDisk {
    const char *name;
    int error;                        // what the writes meet
    std::vector<std::string> runner;  // the program and arguments that start the tool
};

bool canMountATmpfs(const std::filesystem::path &where) {
    std::filesystem::create_directories(where);
    ChildProcess probe("/usr/bin/unshare", {"--user", "--map-root-user", "--mount", "/bin/sh", "-c",
                                            "mount -t tmpfs -o size=16k tmpfs \"$1\"", "sh", where.string()});
    return probe.Started() && probe.Wait(10000ms) == 0;
}

// The tool meets a full disk or its file-size limit: it says at once which file and why
// on standard error, stops with status 1, and what it wrote before stays a true copy of
// the start of what the terminal sent.
void captureUntilTheDiskIsFull(const FullDisk &disk, const ScratchDir &dir, const std::filesystem::path &logDir,
                               const std::filesystem::path &copiedDir) {
    const std::string sent = (dir.path() / "sent.bin").string();
    KvtsimProcess sim(KVTSIM_EXE, {"--dlog-interval", "2", "--dlog-dump", sent}, 60s);
    ASSERT_TRUE(sim.Started()) << sim.Trace();
    const std::string errors = (dir.path() / "stderr.txt").string();
    std::vector<std::string> args(disk.runner.begin() + 1, disk.runner.end());
    for (const std::string &a : {std::string(TARVIK_DLOG_EXE), std::string("--address"), std::string("127.0.0.1"),
                                 std::string("--port"), std::to_string(sim.Port()), std::string("--pattern"),
                                 (logDir / "kvt_%Y%m%d_%H%M%S.dlg").string(), std::string("--max-seconds"),
                                 std::string("30")})
        args.push_back(a);
    ChildProcess tool(disk.runner.front(), args, errors);
    ASSERT_TRUE(tool.Started());
    EXPECT_EQ(tool.Wait(40000ms), 1);

    const std::vector<uint8_t> text = readFile(errors);
    const std::string said(text.begin(), text.end());
    const std::string reason = std::string("': ") + std::strerror(disk.error) + "\n";
    EXPECT_NE(said.find("tarvik-dlog: cannot write the log file '" + logDir.string() + "/kvt_"), std::string::npos)
        << said;
    EXPECT_NE(said.find(reason), std::string::npos) << said;

    std::vector<std::filesystem::path> logs;
    for (const auto &entry : std::filesystem::directory_iterator(copiedDir))
        if (entry.path().extension() == ".dlg") logs.push_back(entry.path());
    ASSERT_EQ(logs.size(), 1u);
    const std::vector<uint8_t> captured = readFile(logs[0]);
    std::vector<uint8_t> streamed;
    for (int i = 0; i < 100 && (streamed = readFile(sent)).size() < captured.size(); ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_GT(captured.size(), 1000u);
    ASSERT_GE(streamed.size(), captured.size());
    EXPECT_TRUE(std::equal(captured.begin(), captured.end(), streamed.begin()));
}

TEST(DlogToolWithSimulator, AFileSizeLimitStopsTheCaptureWithAMessage) {
    ScratchDir dir;
    const FullDisk limit{"ulimit -f", EFBIG, {"/bin/sh", "-c", "ulimit -f 16 && exec \"$@\"", "sh"}};
    captureUntilTheDiskIsFull(limit, dir, dir.path(), dir.path());
}

TEST(DlogToolWithSimulator, AFullDiskStopsTheCaptureWithAMessage) {
    ScratchDir dir;
    const auto disk = dir.path() / "disk";
    const auto copied = dir.path() / "copied";
    std::filesystem::create_directories(copied);
    if (!canMountATmpfs(dir.path() / "probe")) GTEST_SKIP() << "a tmpfs cannot be mounted here";
    const std::string script = "disk=$1; out=$2; shift 2\n"
                               "mount -t tmpfs -o size=16k tmpfs \"$disk\" || exit 99\n"
                               "\"$@\"; status=$?\n"
                               "cp \"$disk\"/* \"$out\"/\n"
                               "exit $status\n";
    std::filesystem::create_directories(disk);
    const FullDisk full{"tmpfs", ENOSPC,
                        {"/usr/bin/unshare", "--user", "--map-root-user", "--mount", "/bin/sh", "-c", script, "sh",
                         disk.string(), copied.string()}};
    captureUntilTheDiskIsFull(full, dir, disk, copied);
}

}  // namespace
