// SPDX-License-Identifier: MIT
// tarvik-dlog against a loopback terminal: it asks for the log, writes the stream
// unchanged into its file and prints one named line per record.
#include "dlog_testing.h"
#include "testpeer.h"
#include "testsupport/childprocess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

using namespace tarvik::test;
using testsupport::ChildProcess;
using namespace std::chrono_literals;

namespace {

// Runs the tool as a child process against a peer on the loopback interface and judges it by its
// printed lines, exit status and files. The fixture starts the tool with a file pattern in a
// scratch folder, waits for its log request and then feeds it a stream of records mixed with
// noise. The later tests need no stream: they cover refused arguments, a port without a listener,
// a missing folder, the filter list and the time limit.
constexpr uint8_t kDlogType = 0x01;

struct StreamPart {
    uint16_t id;
    uint8_t iface, prim;
    uint16_t length;
};

// Records with noise between them and one byte after the last, so all are cut.
Bytes streamOf(const std::vector<StreamPart> &parts) {
    // The stream opens with bytes that belong to no record, so the tool has to find the first
    // record's start by itself.
    Bytes stream = {0x00, 0x12, 0x34};
    for (const StreamPart &p : parts) {
        const auto r = dlogRecord(p.id, p.iface, p.prim, p.length);
        stream.insert(stream.end(), r.begin(), r.end());
        stream.insert(stream.end(), {0xA5, 0x5A, 0x12});
    }
    return stream;
}

// The parts cover the edges: record 3 has no data, and record 4 has 700 bytes, more than one
// 480-byte message holds, so it must be joined from several. Records 2 and 5 share an interface
// but differ in primitive, which the filter test relies on.
const std::vector<StreamPart> kParts = {
    {1, 4, 1, 3}, {2, 47, 0, 40}, {3, 1, 0, 0}, {4, 48, 207, 700}, {5, 47, 5, 11},
};

struct DlogToolEndToEnd : ::testing::Test {
    ScratchDir dir;
    std::unique_ptr<TestPeer> peer = TestPeer::tcp();

    // The 20 seconds bound the tool's life even if a test ends without stopping it. The extra
    // arguments follow the common ones.
    std::unique_ptr<ChildProcess> start(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--address", "127.0.0.1", "--port", std::to_string(peer->port()),
                                         "--pattern", (dir.path() / "kvt_%Y%m%d_%H%M%S.dlg").string(),
                                         "--max-seconds", "20"};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<ChildProcess>(TARVIK_DLOG_EXE, args);
    }

    // Waits for the log request, then streams in messages of at most 480 bytes, each
    // acknowledged before the next.
    void streamAfterRequest(const Bytes &stream) {
        // Sending starts only after the request has arrived, and front() below needs a message to
        // be there. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(peer->waitFor([&] { return !peer->messages().empty(); }, 5000ms));
        const Bytes request = peer->messages().front();
        ASSERT_EQ(request.size(), 21u);
        EXPECT_EQ(request[1], 0xA7);
        EXPECT_EQ(request[2], 0x13);
        for (std::size_t offset = 0; offset < stream.size(); offset += 480) {
            // The count is taken before sending, so the acknowledgement of this message can be
            // told from the earlier ones however fast it comes.
            const std::size_t acks = peer->controls().size();
            // The end is clipped to the stream: 1000 bytes would go out as 480, 480 and 40.
            const auto end = stream.begin() + static_cast<long>(std::min(stream.size(), offset + 480));
            peer->sendMessage(kDlogType, Bytes(stream.begin() + static_cast<long>(offset), end));
            ASSERT_TRUE(peer->waitForControls(acks + 1));
        }
    }
};

TEST_F(DlogToolEndToEnd, WritesTheStreamUnchangedAndNamesEveryRecord) {
    auto tool = start({});
    ASSERT_TRUE(tool->Started());
    const Bytes stream = streamOf(kParts);
    streamAfterRequest(stream);
    const auto lines = tool->ReadLines(5, 5000ms);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "record 1: L1T_RR_INTER/PHRR_RING_ALERT_IND_PID (4/1), 3 bytes",
                         "record 2: OS_DLOG_INTER/OSLOG_LOG_ERROR_IND_PID (47/0), 40 bytes",
                         "record 3: OBS:NOT_USED_INTER/? (1/0), 0 bytes",
                         "record 4: GSM_TIMER_INTER/Empty_id_207 (48/207), 700 bytes",
                         "record 5: OS_DLOG_INTER/OSLOG_DLOG_INFO_IND_PID (47/5), 11 bytes",
                     }));
    // A child ended by SIGTERM, 15, is reported as 143; a tool that exits with status 143 by
    // itself would look the same.
    EXPECT_EQ(tool->Stop(SIGTERM, 10000ms), 128 + SIGTERM);
    ASSERT_EQ(dir.files().size(), 1u);
    // The comparison includes the noise, so the file must hold the raw stream and not just the
    // records cut from it.
    EXPECT_EQ(readFile(dir.files()[0]), stream);
}

TEST_F(DlogToolEndToEnd, FilterPrintsOnlyTheNamedPrimitive) {
    auto tool = start({"--filter", "OS_DLOG_INTER/OSLOG_DLOG_INFO_IND_PID", "--info", "survey site 3"});
    ASSERT_TRUE(tool->Started());
    streamAfterRequest(streamOf(kParts));
    // The wanted record is the last one sent. Had the filter let an earlier record through, its
    // line would come first and the comparison would fail.
    EXPECT_EQ(tool->ReadLines(1, 5000ms),
              (std::vector<std::string>{"record 5: OS_DLOG_INTER/OSLOG_DLOG_INFO_IND_PID (47/5), 11 bytes"}));
    EXPECT_EQ(tool->Stop(SIGINT, 10000ms), 128 + SIGINT);
}

// Status 2 stands for arguments the tool refuses, status 1 for a terminal it cannot reach.
TEST(DlogToolRuns, UnknownFilterNameOrNoTerminalEndsWithAnError) {
    auto peer = TestPeer::tcp();
    ChildProcess badFilter(TARVIK_DLOG_EXE, {"--address", "127.0.0.1", "--port", std::to_string(peer->port()),
                                             "--filter", "os_dlog_inter", "--max-seconds", "5"});
    EXPECT_EQ(badFilter.Wait(10000ms), 2);
    EXPECT_EQ(peer->connectionsAccepted(), 0) << "names are checked before connecting";
    ChildProcess usage(TARVIK_DLOG_EXE, {"--port", "1"});
    EXPECT_EQ(usage.Wait(10000ms), 2);
    uint16_t closedPort = 0;
    {
        // The peer lives only inside this block. Its port number is kept after it is gone, so the
        // tool meets a port with no listener.
        auto gone = TestPeer::tcp();
        closedPort = gone->port();
    }
    ChildProcess noTerminal(TARVIK_DLOG_EXE, {"--address", "127.0.0.1", "--port", std::to_string(closedPort)});
    EXPECT_EQ(noTerminal.Wait(10000ms), 1);
}

TEST(DlogToolRuns, APatternWhoseFolderIsMissingFailsBeforeConnecting) {
    auto peer = TestPeer::tcp();
    ScratchDir dir;
    const std::string errors = (dir.path() / "stderr.txt").string();
    // The last argument sends standard error to a file, because the pipe carries standard output
    // only.
    ChildProcess tool(TARVIK_DLOG_EXE,
                      {"--address", "127.0.0.1", "--port", std::to_string(peer->port()), "--pattern",
                       (dir.path() / "no" / "such" / "x_%Y.dlg").string(), "--max-seconds", "5"},
                      errors);
    EXPECT_EQ(tool.Wait(10000ms), 2);
    EXPECT_EQ(peer->connectionsAccepted(), 0);
    const Bytes text = readFile(errors);
    EXPECT_NE(std::string(text.begin(), text.end()).find("tarvik-dlog: cannot create the log file '"),
              std::string::npos);
    EXPECT_EQ(dir.files().size(), 1u);  // only the captured standard error
}

TEST(DlogToolRuns, ListFiltersPrintsTheNamesWithoutATerminal) {
    ChildProcess tool(TARVIK_DLOG_EXE, {"--list-filters"});
    // The line count is set too high to be reached, so reading goes on until the output ends.
    // Reading before Wait matters: a child facing a full pipe would block and not exit.
    const auto lines = tool.ReadLines(100000, 10000ms);
    EXPECT_EQ(tool.Wait(10000ms), 0);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OS_DLOG_INTER/OSLOG_DLOG_INFO_IND_PID"), lines.end());
    EXPECT_GT(lines.size(), 1000u);
}

TEST(DlogToolRuns, MaxSecondsEndsTheCapture) {
    auto peer = TestPeer::tcp();
    const auto started = std::chrono::steady_clock::now();
    ChildProcess tool(TARVIK_DLOG_EXE, {"--address", "127.0.0.1", "--port", std::to_string(peer->port()),
                                        "--max-seconds", "1"});
    EXPECT_EQ(tool.Wait(10000ms), 0);
    // The clock starts before the child is spawned, so its start-up counts too; the bound sits 100
    // ms below the one-second limit.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 900ms);
}

}  // namespace
