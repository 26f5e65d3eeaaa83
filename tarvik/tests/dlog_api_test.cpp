// SPDX-License-Identifier: MIT
#include "dlog_testing.h"
#include "linktest.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tarvik::test;

namespace {

// Drives the Dlog_ calls end to end. Bytes enter through Dlog_InputData on link 0, or from a
// loopback TCP peer on links 33 and up, and the tests check both the records that reach RecordLog
// and the files written to a scratch directory. A capture sits on top of a link that has its own
// Zel_ calls, so several tests look at who owns the link and its DLOG callback after a failed open
// or a close. RecordLog and Recorder keep their contents between tests, so they are cleared before
// a test counts on them.
constexpr uint8_t kDlogType = 0x01;
// The full 21-byte payload that the peer must get after Dlog_NotifyKvt: two set bytes and zeros
// elsewhere. The socket test compares the whole message, so a change in length fails too.
const Bytes kNotification = [] {
    Bytes b(21, 0);
    b[1] = 0xA7;
    b[2] = 0x13;
    return b;
}();

// A loopback port that refuses connections: bound, never listening.
struct RefusingPort {
    // The descriptor stays open for the life of the object, which keeps the port reserved while a
    // test tries to connect to it.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    uint16_t port = 0;
    RefusingPort() {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The address still has port 0 here, so bind() lets the system pick a free port and
        // getsockname() reads it back. If either call fails, port stays 0, which the test using it
        // checks first.
        if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
    }
    ~RefusingPort() { ::close(fd); }
};

struct DlogApi : ::testing::Test {
    ScratchDir dir;
    void SetUp() override { RecordLog::clear(); }
    // Captures go first, then the links beneath them, because Dlog_Close leaves a link open.
    // Results are ignored: most of these links were not used by the test, and closing them just
    // returns 0.
    void TearDown() override {
        for (int link = 0; link <= 64; ++link) Dlog_Close(static_cast<uint8_t>(link));
        for (int link = 33; link <= 64; ++link) Zel_Close(static_cast<uint8_t>(link));
    }
    std::string pattern(const char *name) const { return (dir.path() / name).string(); }
};

TEST_F(DlogApi, LinkZeroCaptureCutsFedBytesAndWritesThemUnchanged) {
    ASSERT_EQ(Dlog_Open(0, pattern("zero_%Y%m%d.bin").c_str(), 0), 1);
    EXPECT_EQ(Dlog_IsOpen(0), 1);
    EXPECT_EQ(Dlog_Open(0, nullptr, 0), 0) << "one capture per link";
    EXPECT_EQ(Dlog_NotifyKvt(0), 1);
    ASSERT_EQ(Dlog_RegisterCallback(0, &RecordLog::onRecord), 1);
    EXPECT_EQ(Dlog_RegisterCallback(0, &RecordLog::onRecord), 0);

    // The noise ends in 0x12 0x34, the first two bytes of the marker that starts a record, so the
    // cutter meets a start that never completes and must still find the real one right behind it.
    Bytes stream = {0xEE, 0x12, 0x34};
    for (uint16_t id : {1, 2, 3}) {
        const auto r = dlogRecord(id, 4, static_cast<uint8_t>(id), static_cast<uint16_t>(id * 100));
        stream.insert(stream.end(), r.begin(), r.end());
    }
    // Pieces of 97 bytes ignore the record borders, so markers, headers and data get split across
    // calls.
    for (std::size_t offset = 0; offset < stream.size(); offset += 97) {
        const std::size_t n = std::min<std::size_t>(97, stream.size() - offset);
        ASSERT_EQ(Dlog_InputData(0, static_cast<uint16_t>(n), stream.data() + offset), 1);
    }
    // The last record ends with the stream and waits for one more byte; an empty feed
    // is not that byte.
    ASSERT_EQ(Dlog_InputData(0, 0, nullptr), 1);
    // Record 3 is complete in the stream but is not reported yet, as no byte has followed it.
    EXPECT_EQ(RecordLog::all(), (std::vector<SeenRecord>{{0, 1, 4, 1}, {0, 2, 4, 2}}));
    // The extra byte is added to the stream as well, so that the file comparison below covers it.
    stream.push_back(0xFF);
    ASSERT_EQ(Dlog_InputData(0, 1, &stream.back()), 1);
    EXPECT_EQ(RecordLog::all(), (std::vector<SeenRecord>{{0, 1, 4, 1}, {0, 2, 4, 2}, {0, 3, 4, 3}}));
    // Logging stops before the file is read, so the comparison does not depend on data still held
    // for an open file.
    ASSERT_EQ(Dlog_StopLoggingToFile(0), 1);
    ASSERT_EQ(dir.files().size(), 1u);
    // The file holds the raw feed, with the noise in front and the byte behind the last record,
    // not just the records that were cut out.
    EXPECT_EQ(readFile(dir.files()[0]), stream);

    EXPECT_EQ(Dlog_Close(0), 1);
    EXPECT_EQ(Dlog_Close(0), 0);
    EXPECT_EQ(Dlog_IsOpen(0), 0);
    EXPECT_EQ(Dlog_InputData(0, 1, stream.data()), 0);
}

TEST_F(DlogApi, CallsWithoutCaptureOrPatternFail) {
    EXPECT_EQ(Dlog_StoreInfo(0, 1, reinterpret_cast<const uint8_t *>("x")), 0);
    EXPECT_EQ(Dlog_StopLoggingToFile(0), 0);
    EXPECT_EQ(Dlog_CreateNextLogFile(0), 0);
    EXPECT_EQ(Dlog_RegisterCallback(0, &RecordLog::onRecord), 0);
    // 64 is the highest link, so 65 is the first number out of range.
    EXPECT_EQ(Dlog_Open(65, nullptr, 0), 0);
    ASSERT_EQ(Dlog_Open(0, "", 0), 1);
    EXPECT_EQ(Dlog_CreateNextLogFile(0), 0) << "no name pattern";
    // Storing information needs an open capture but no log file, unlike the call for the next file
    // just above.
    EXPECT_EQ(Dlog_StoreInfo(0, 1, reinterpret_cast<const uint8_t *>("x")), 1);
    EXPECT_EQ(Dlog_CreateVarnelMsg(1, nullptr, nullptr), 0);
}

TEST_F(DlogApi, AFailedWriteOfTheLogFileIsReportedWithTheSystemsReasonAndTheName) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    int error = 0;
    char name[64] = {};
    EXPECT_EQ(Dlog_GetFileError(0, &error, name, sizeof name), 0) << "no capture";
    ASSERT_EQ(Dlog_Open(0, "/dev/full", 0), 1);
    // Opening /dev/full succeeds and just the writes fail, so there is no error to report until
    // data is fed.
    EXPECT_EQ(Dlog_GetFileError(0, &error, name, sizeof name), 0) << "nothing written yet";
    const Bytes bytes(40, 0xAB);
    // The feed still returns 1 although its bytes cannot be written. A caller learns of the lost
    // data through Dlog_GetFileError, not from this result.
    EXPECT_EQ(Dlog_InputData(0, static_cast<uint16_t>(bytes.size()), bytes.data()), 1);

    EXPECT_EQ(Dlog_GetFileError(0, &error, name, sizeof name), 1);
    EXPECT_EQ(error, ENOSPC);
    EXPECT_STREQ(name, "/dev/full");
    // Five bytes hold "/dev" and the terminating NUL, so a name that does not fit is cut and still
    // terminated, and the call succeeds.
    char shortName[5];
    EXPECT_EQ(Dlog_GetFileError(0, &error, shortName, sizeof shortName), 1);
    EXPECT_STREQ(shortName, "/dev");
    // A null name is accepted with size 0, for callers that want just the error number. With size
    // 4, two lines below, it is refused, and so is a null error pointer.
    EXPECT_EQ(Dlog_GetFileError(0, &error, nullptr, 0), 1);
    EXPECT_EQ(Dlog_GetFileError(0, nullptr, name, sizeof name), 0);
    EXPECT_EQ(Dlog_GetFileError(0, &error, nullptr, 4), 0);
    ASSERT_EQ(Dlog_Close(0), 1);
    ASSERT_EQ(Dlog_Open(0, pattern("fresh_%Y.bin").c_str(), 0), 1);
    EXPECT_EQ(Dlog_GetFileError(0, &error, name, sizeof name), 0) << "a new capture starts clean";
}

TEST_F(DlogApi, FifthCaptureFails) {
    std::vector<std::unique_ptr<TestPeer>> peers;
    for (int i = 0; i < 4; ++i) peers.push_back(TestPeer::tcp());
    ASSERT_EQ(Dlog_Open(0, nullptr, 0), 1);
    // Link 0 and these three links use up the four captures. Link 33 maps to peers[0], and
    // peers[3] is left for link 36.
    for (uint8_t link : {33, 34, 35})
        ASSERT_EQ(Dlog_SocketOpen(link, peers[link - 33]->port(), kLoopback, nullptr, 0), 1) << int(link);
    EXPECT_EQ(Dlog_SocketOpen(36, peers[3]->port(), kLoopback, nullptr, 0), 0);
    EXPECT_EQ(Dlog_IsOpen(36), 0);
    EXPECT_EQ(Zel_IsOpen(36), 0) << "the pool is checked before the link is opened";
    // Closing the capture on link 34 frees its place in the pool, so the same open on link 36 now
    // succeeds.
    EXPECT_EQ(Dlog_Close(34), 1);
    EXPECT_EQ(Dlog_SocketOpen(36, peers[3]->port(), kLoopback, nullptr, 0), 1);
}

TEST_F(DlogApi, SocketCaptureNotifiesReceivesAndLeavesTheLinkOpenOnClose) {
    auto peer = TestPeer::tcp();
    ASSERT_EQ(Dlog_SocketOpen(40, peer->port(), kLoopback, pattern("sock_%H%M%S.bin").c_str(), 0), 1);
    ASSERT_EQ(Dlog_RegisterCallback(40, &RecordLog::onRecord), 1);
    ASSERT_EQ(Dlog_NotifyKvt(40), 1);
    // The notification crosses a real socket, so the test waits for it to arrive before it looks
    // at the first frame.
    ASSERT_TRUE(peer->waitFor([&] { return !peer->messages().empty(); }));
    EXPECT_EQ(peer->frames()[0].type, kDlogType);
    EXPECT_EQ(peer->messages()[0], kNotification);

    Bytes stream;
    // Ten records with ids 10 to 19 and growing data, the last argument running from 400 to 760,
    // so that some records span several of the 500-byte messages below.
    for (uint16_t id = 10; id < 20; ++id) {
        const auto r = dlogRecord(id, 47, 1, static_cast<uint16_t>(40 * id));
        stream.insert(stream.end(), r.begin(), r.end());
        // The noise makes the cutter search for the next marker after each record. Behind the last
        // record it also supplies the further byte without which that record would be held back.
        stream.insert(stream.end(), {0x00, 0x55});  // noise between records
    }
    for (std::size_t offset = 0; offset < stream.size(); offset += 500)
        peer->sendMessage(kDlogType, Bytes(stream.begin() + static_cast<long>(offset),
                                           stream.begin() + static_cast<long>(std::min(stream.size(), offset + 500))));
    // Reception runs alongside the test, so all ten records must be in before the capture is
    // closed.
    ASSERT_TRUE(peer->waitFor([] { return RecordLog::all().size() == 10; }));
    EXPECT_EQ(RecordLog::all().back(), (SeenRecord{40, 19, 47, 1}));

    ASSERT_EQ(Dlog_Close(40), 1);
    // Dlog_Close ends the capture and leaves the link to its user, even though Dlog_SocketOpen
    // opened it.
    EXPECT_EQ(Zel_IsOpen(40), 1);
    ASSERT_EQ(dir.files().size(), 1u);
    EXPECT_EQ(readFile(dir.files()[0]), stream);
    // Registration is used as a probe: it returns 1 when no callback is set, so success shows that
    // the capture took its own one away. The next line removes the probe again.
    EXPECT_EQ(Zel_DlogRegisterCallback(40, &Recorder::dlog), 1) << "the capture's feed was removed";
    Zel_DlogRegisterCallback(40, nullptr);
}

TEST_F(DlogApi, FailedOpenKeepsTheCaptureUntilCloseAndUndoesTheLink) {
    RefusingPort refusing;
    ASSERT_NE(refusing.port, 0);
    // The connection is refused, so the call fails and the link is closed again, but the capture
    // stays taken. A caller must use Dlog_Close even after a failed open, or link 41 and one of
    // the four captures remain in use.
    EXPECT_EQ(Dlog_SocketOpen(41, refusing.port, kLoopback, nullptr, 0), 0);
    EXPECT_EQ(Zel_IsOpen(41), 0);
    EXPECT_EQ(Dlog_IsOpen(41), 1);
    EXPECT_EQ(Dlog_Close(41), 1);

    // Another DLOG client on an open link: the capture cannot register and leaves both
    // the link and the client's callback alone.
    auto peer = TestPeer::tcp();
    openSocketLink(42, *peer);
    ASSERT_EQ(Zel_DlogRegisterCallback(42, &Recorder::dlog), 1);
    EXPECT_EQ(Dlog_Open(42, nullptr, 0), 0);
    EXPECT_EQ(Zel_IsOpen(42), 1);
    EXPECT_EQ(Dlog_Close(42), 1);
    // A return of 0 means that a callback is still registered, here the client's own.
    EXPECT_EQ(Zel_DlogRegisterCallback(42, &RecordLog::onRecord), 0) << "the client's callback stays";
    Zel_DlogRegisterCallback(42, nullptr);
}

// Closing the link drops the capture's feed; a DLOG client that registers after the
// reopen keeps its callback and its reception when the capture closes.
TEST_F(DlogApi, CloseLeavesACallbackRegisteredAfterTheLinkWasReopened) {
    // Recorder is shared by the tests, and the wait at the end needs a count of exactly one.
    Recorder::clear();
    auto peer = TestPeer::tcp();
    ASSERT_EQ(Dlog_SocketOpen(43, peer->port(), kLoopback, nullptr, 0), 1);
    // The link is closed underneath the capture, which itself stays open: Dlog_Close(43) still
    // returns 1 further down. That late close must not touch what a new client has set up in
    // between.
    ASSERT_EQ(Zel_Close(43), 1);
    openSocketLink(43, *peer);
    ASSERT_EQ(Zel_DlogRegisterCallback(43, &Recorder::dlog), 1);
    ASSERT_EQ(Zel_DlogSetAckResponse(43, 1), 1);
    EXPECT_EQ(Dlog_Close(43), 1);
    EXPECT_EQ(Zel_DlogRegisterCallback(43, &Recorder::dlog), 0) << "the client's callback stays";
    peer->sendMessage(kDlogType, {0x01, 0x02});
    ASSERT_TRUE(peer->waitFor([] { return Recorder::count() == 1; })) << "and its reception stays on";
}

TEST_F(DlogApi, NextLogFileCarriesTheStoredInformation) {
    // The pattern has no time fields, so the next file gets the same name and just the second
    // file's contents remain to be read.
    ASSERT_EQ(Dlog_Open(0, pattern("a.bin").c_str(), 0), 1);
    const std::string info = "terminal 7";
    ASSERT_EQ(Dlog_StoreInfo(0, static_cast<uint16_t>(info.size()), reinterpret_cast<const uint8_t *>(info.data())), 1);
    ASSERT_EQ(Dlog_CreateNextLogFile(0), 1);  // same name: replaces the first file
    ASSERT_EQ(Dlog_Close(0), 1);
    const Bytes bytes = readFile(dir.path() / "a.bin");
    ASSERT_EQ(bytes.size(), 30u);  // 18 + 11, filled up to 30
    EXPECT_EQ(bytes[6], 0x2F);
    EXPECT_EQ(bytes[7], 0x05);
    // The length counts the 10 characters of the text and its NUL. The text fills bytes 18 to 27,
    // the NUL is byte 28, and byte 29 is fill.
    EXPECT_EQ(bytes[8], 11);
    EXPECT_EQ(std::string(bytes.begin() + 18, bytes.begin() + 28), info);
    EXPECT_EQ(bytes[28], 0);
}

// Feeding on one thread while another switches files, stores information and finally
// closes the capture: every call stays safe and feeds after the close are refused.
TEST_F(DlogApi, FeedingRacesWithFileCallsAndClose) {
    ASSERT_EQ(Dlog_Open(0, pattern("race_%H%M%S.bin").c_str(), 0), 1);
    ASSERT_EQ(Dlog_RegisterCallback(0, &RecordLog::onRecord), 1);
    Bytes chunk = dlogRecord(1, 4, 0, 200);
    // One byte behind the record lets each chunk deliver its record without waiting for the next
    // chunk.
    chunk.push_back(0);
    std::atomic<bool> closed{false};
    std::atomic<int> fedAfterClose{0};
    std::thread feeder([&] {
        for (int i = 0; i < 3000; ++i) {
            // The flag is read before the feed. A feed that starts before the close may rightly
            // succeed, so just those that saw the flag set beforehand are counted as errors.
            const bool wasClosed = closed.load();
            const int fed = Dlog_InputData(0, static_cast<uint16_t>(chunk.size()), chunk.data());
            if (wasClosed && fed != 0) ++fedAfterClose;
        }
    });
    // Waits up to two seconds (200 times 10 ms) for a first record. Without this the loop below
    // could close the capture before the feeder had run, and the check that records were seen
    // would fail.
    for (int wait = 0; wait < 200 && RecordLog::all().empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int i = 0; i < 200; ++i) {
        Dlog_StoreInfo(0, 3, reinterpret_cast<const uint8_t *>("abc"));
        // Steps of 3 and 5 mix the calls: some rounds stop the file, some start the next one, and
        // rounds such as 0 and 15 do both in a row.
        if (i % 3 == 0) Dlog_StopLoggingToFile(0);
        if (i % 5 == 0) Dlog_CreateNextLogFile(0);
    }
    EXPECT_EQ(Dlog_Close(0), 1);
    // Set after Dlog_Close has returned, so a feeder that sees it knows the close is complete.
    closed = true;
    feeder.join();
    EXPECT_EQ(fedAfterClose.load(), 0);
    EXPECT_FALSE(RecordLog::all().empty());
    const std::size_t seen = RecordLog::all().size();
    EXPECT_EQ(Dlog_InputData(0, static_cast<uint16_t>(chunk.size()), chunk.data()), 0);
    EXPECT_EQ(RecordLog::all().size(), seen) << "nothing is delivered after the close";
}

}  // namespace
