// tarvik-dlog against the terminal simulator: the log file holds exactly the bytes the
// simulator streamed, and every record is printed with its dictionary names.
#include "dlog_testing.h"
#include "testsupport/childprocess.h"
#include "testsupport/kvtsimprocess.h"

#include <gtest/gtest.h>

#include <csignal>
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
    EXPECT_EQ(tool.Stop(SIGTERM, 10000ms), 0);

    std::filesystem::path logFile;
    for (const auto &file : dir.files())
        if (file.extension() == ".dlg") logFile = file;
    ASSERT_FALSE(logFile.empty());
    const std::vector<uint8_t> captured = readFile(logFile);
    // The simulator writes its dump once the acknowledgement is in; give it a moment.
    for (int i = 0; i < 100 && readFile(sent).size() < captured.size(); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(captured.empty());
    EXPECT_EQ(captured, readFile(sent));
    EXPECT_EQ(sim.Terminate(10000ms), 0);
}

}  // namespace
