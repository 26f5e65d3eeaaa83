// SPDX-License-Identifier: MIT
#include "dlog_testing.h"
#include "linktest.h"

#include <string>

using namespace tarvik::test;

namespace {

// Runs the OS message filter through the C interface, on top of log captures and socket links, and
// checks which registered callbacks a record reaches. Records enter as bytes, from a log file or
// from a peer; the filter calls `remember`, which appends to the shared list `seen`, and the tests
// compare a copy of that list with the expected calls in order. Callbacks can run on a library
// thread, so `seenMutex` guards the list.
struct Seen {
    char tag;
    uint8_t iface, prim;
    uint16_t id;
    bool operator==(const Seen &) const = default;
};

std::mutex seenMutex;
std::vector<Seen> seen;

// The callback signature has no user pointer, so the tag is a template argument: each tag gives a
// separate function, and the entry shows which registration was called.
template <char Tag>
int remember(uint8_t iface, uint8_t prim, uint16_t id, const uint8_t *) {
    std::lock_guard lock(seenMutex);
    seen.push_back({Tag, iface, prim, id});
    return 0;
}

std::vector<Seen> seenSoFar() {
    std::lock_guard lock(seenMutex);
    return seen;
}

struct OsmsgApi : ::testing::Test {
    ScratchDir dir;
    void SetUp() override {
        std::lock_guard lock(seenMutex);
        seen.clear();
    }
    void TearDown() override {
        // Closing goes from the filter down to the capture and then the socket links. Results are
        // ignored because a test may have closed some of these itself.
        for (uint8_t link : {0, 44, 45}) {
            Osmsg_Close(link);
            Dlog_Close(link);
        }
        Zel_Close(44);
        Zel_Close(45);
    }
};

// The library's own information record, read back from a log file, reaches the callback
// registered for OS_DLOG_INTER / OSLOG_DLOG_INFO_IND_PID.
TEST_F(OsmsgApi, InformationRecordsFromALogFileReachTheirPrimitive) {
    const std::string pattern = (dir.path() / "info.bin").string();
    ASSERT_EQ(Dlog_Open(0, pattern.c_str(), 0), 1);
    ASSERT_EQ(Dlog_StoreInfo(0, 4, reinterpret_cast<const uint8_t *>("v2.4")), 1);
    ASSERT_EQ(Dlog_CreateNextLogFile(0), 1);
    ASSERT_EQ(Dlog_Close(0), 1);

    ASSERT_EQ(Osmsg_Open(0, nullptr, 0), 1);
    EXPECT_EQ(Dlog_IsOpen(0), 0) << "link 0 brings no capture of its own";
    ASSERT_EQ(Osmsg_RegisterPrim(0, "OS_DLOG_INTER", "OSLOG_DLOG_INFO_IND_PID", &remember<'P'>), 1);
    ASSERT_EQ(Dlog_Open(0, nullptr, 0), 1);
    ASSERT_EQ(Dlog_RegisterCallback(0, &Osmsg_Filter), 1);
    Bytes bytes = readFile(pattern);
    bytes.push_back(0);  // the byte that lets the last record be cut
    ASSERT_EQ(Dlog_InputData(0, static_cast<uint16_t>(bytes.size()), bytes.data()), 1);
    // OS_DLOG_INTER is row 47 of the dictionary and the primitive is entry 5 of that row, counted
    // from 0.
    EXPECT_EQ(seenSoFar(), (std::vector<Seen>{{'P', 47, 5, 0}}));
    EXPECT_EQ(Osmsg_Close(0), 1);
    EXPECT_EQ(Dlog_IsOpen(0), 1) << "closing the filter on link 0 leaves its capture";
}

TEST_F(OsmsgApi, SocketFilterDispatchesTheLinksRecords) {
    auto peer = TestPeer::tcp();
    ASSERT_EQ(Osmsg_SocketOpen(44, peer->port(), kLoopback, nullptr, 0), 1);
    ASSERT_TRUE(peer->waitFor([&] { return peer->connectionsAccepted() == 1; }));
    EXPECT_EQ(Dlog_IsOpen(44), 1);
    EXPECT_EQ(Osmsg_SocketOpen(44, peer->port(), kLoopback, nullptr, 0), 0) << "already open";
    ASSERT_EQ(Osmsg_RegisterAllMsgs(44, &remember<'A'>), 1);
    ASSERT_EQ(Osmsg_RegisterInterface(44, "OBS:NOT_USED_INTER", &remember<'I'>), 1);
    ASSERT_EQ(Osmsg_RegisterPrim(44, "L1T_RR_INTER", "PHRR_RING_ALERT_IND_PID", &remember<'P'>), 1);
    EXPECT_EQ(Osmsg_RegisterInterface(44, "obs:not_used_inter", &remember<'P'>), 0);

    Bytes stream;
    // Record 1 is for 4/1 and reaches A and P, record 2 for 1/0 reaches A and I, record 3 names
    // interface 217, one past the last row, and reaches nobody, and record 4 for 4/2 reaches only
    // A: five calls.
    for (const auto &r : {dlogRecord(1, 4, 1, 3), dlogRecord(2, 1, 0, 0), dlogRecord(3, 217, 0, 1),
                          dlogRecord(4, 4, 2, 8)})
        stream.insert(stream.end(), r.begin(), r.end());
    stream.push_back(0xFF);
    peer->sendMessage(0x01, stream);
    ASSERT_TRUE(peer->waitFor([] { return seenSoFar().size() >= 5; }));
    EXPECT_EQ(seenSoFar(), (std::vector<Seen>{{'A', 4, 1, 1}, {'P', 4, 1, 1}, {'A', 1, 0, 2}, {'I', 1, 0, 2},
                                              {'A', 4, 2, 4}}));

    EXPECT_EQ(Osmsg_Close(44), 1);
    EXPECT_EQ(Dlog_IsOpen(44), 0);
    EXPECT_EQ(Zel_IsOpen(44), 1);
    EXPECT_EQ(Osmsg_Close(44), 0);
    EXPECT_EQ(Osmsg_Close(65), 0);
}

TEST_F(OsmsgApi, CaptureWithARecordCallbackRefusesTheFilterUntilClose) {
    auto peer = TestPeer::tcp();
    ASSERT_EQ(Dlog_SocketOpen(45, peer->port(), kLoopback, nullptr, 0), 1);
    ASSERT_EQ(Dlog_RegisterCallback(45, &RecordLog::onRecord), 1);
    EXPECT_EQ(Osmsg_Open(45, nullptr, 0), 0);
    EXPECT_EQ(Osmsg_Open(45, nullptr, 0), 0) << "the table stays in place";
    // The refused open still left a table, so this close succeeds, and it takes the capture down
    // too although Dlog_SocketOpen opened it.
    EXPECT_EQ(Osmsg_Close(45), 1);
    EXPECT_EQ(Dlog_IsOpen(45), 0);
}

}  // namespace
