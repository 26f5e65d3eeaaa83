// SPDX-License-Identifier: MIT
// The socket driver's repair of a broken connection.
#include "linktest.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace tarvik::test {
namespace {

using Clock = std::chrono::steady_clock;

Bytes dlogNotification()
{
    Bytes notification(21, 0x00);
    notification[1] = 0xA7;
    notification[2] = 0x13;
    return notification;
}

// Whether the link takes DLOG messages, and so whether the terminal is asked for its log
// again after a reconnection.
struct LogClient {
    const char *name;
    int dlogReception;
};
const LogClient kLogClients[] = {{"no log client", 0}, {"log client", 1}};

// Opens the link to the peer with DLOG reception as the case has it.
void openForLogClient(uint8_t link, TestPeer &peer, const LogClient &c)
{
    openSocketLink(link, peer);
    ASSERT_EQ(Zel_DlogSetAckResponse(link, c.dlogReception), 1);
}

TEST(SocketReconnect, NextSendReconnectsSwitchesTpiOnAndAsksForTheLogWhereItIsTaken)
{
    for (const LogClient &c : kLogClients) {
        SCOPED_TRACE(c.name);
        auto peer = TestPeer::tcp();
        ASSERT_NO_FATAL_FAILURE(openForLogClient(55, *peer, c));
        uint32_t reconnectsBefore = 0;
        ASSERT_EQ(socket_get_reconnects(55, &reconnectsBefore), 1);
        peer->dropConnection();
        // Give the receive thread time to see the end of the old connection.
        std::this_thread::sleep_for(200ms);

        const Bytes message = {0x51, 0x52};
        ASSERT_EQ(Zel_TpiSendMsg(55, message.size(), message.data()), 1);
        EXPECT_EQ(peer->connectionsAccepted(), 2);
        uint32_t reconnects = 0;
        ASSERT_EQ(socket_get_reconnects(55, &reconnects), 1);
        EXPECT_EQ(reconnects, reconnectsBefore + 1);
        std::vector<Bytes> expected = {message};
        if (c.dlogReception)
            expected.push_back(dlogNotification());
        ASSERT_TRUE(peer->waitForFrames(expected.size()));
        EXPECT_EQ(peer->messages(), expected);

        // TPI reception was switched on by the reconnection.
        peer->sendFrame(frame::kTypeTpi, {0x01});
        ASSERT_TRUE(peer->waitForControls(1));
        EXPECT_EQ(peer->controls(), "A");
        EXPECT_EQ(Zel_Close(55), 1);
    }
}

// The receive thread finds the connection broken inside a frame and reconnects to send
// its NAK. It cannot wait for an acknowledgement itself (it alone reads them), so the log
// request goes out from the dispatch thread and a send right after it is not held up.
TEST(SocketReconnect, AHalfFrameAndAHangUpReconnectWithoutAFailedFrame)
{
    for (const LogClient &c : kLogClients) {
        SCOPED_TRACE(c.name);
        auto peer = TestPeer::tcp();
        ASSERT_NO_FATAL_FAILURE(openForLogClient(36, *peer, c));
        StatsSince since(36);
        peer->sendRaw({frame::kTypeTpi, 0x05, 0x1F, 0x00});
        std::this_thread::sleep_for(50ms);
        peer->dropConnection();
        ASSERT_TRUE(peer->waitFor([&] { return peer->controls() == "N"; }));
        if (c.dlogReception) {
            ASSERT_TRUE(peer->waitForFrames(1));
        }

        const Bytes message = {0x61};
        EXPECT_EQ(Zel_TpiSendMsg(36, message.size(), message.data()), 1);
        std::vector<Bytes> expected;
        if (c.dlogReception)
            expected.push_back(dlogNotification());
        expected.push_back(message);
        EXPECT_EQ(peer->messages(), expected);
        EXPECT_EQ(peer->connectionsAccepted(), 2);
        EXPECT_EQ(since.delta(),
                  (Counts{.framesAcked = static_cast<uint32_t>(expected.size()), .rxErrors = 1}));
        EXPECT_EQ(Zel_Close(36), 1);
    }
}

// The terminal took the frame but hung up before its ACK: the library saw the end of the
// connection and writes the frame again on a new one instead of waiting out its ACK wait
// on a connection that can no longer answer.
TEST(SocketReconnect, AFrameWhoseConnectionEndsBeforeItsAckIsSentAgainAtOnce)
{
    auto peer = TestPeer::tcp();
    openSocketLink(64, *peer);
    StatsSince since(64);
    peer->setReply(TestPeer::Reply::Silent);
    const Bytes message = {0x19, 0x01};
    std::atomic<int> result{-1};
    std::thread sender([&] { result = Zel_TpiSendMsg(64, message.size(), message.data()); });
    const bool arrived = peer->waitForFrames(1);
    peer->setReply(TestPeer::Reply::Ack);
    peer->dropConnection();
    sender.join();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(peer->messages(), (std::vector<Bytes>{message, message}));
    EXPECT_EQ(peer->connectionsAccepted(), 2);
    EXPECT_EQ(since.delta(), (Counts{.framesAcked = 1}));
    EXPECT_EQ(Zel_Close(64), 1);
}

// Bytes that the receive thread had read ahead from a connection are dropped once a
// send has replaced that connection: an ACK of the old connection must not acknowledge a
// frame on the new one. (A NAK in front of it holds the receive thread for 70 ms, long
// enough for the old connection to go and a send to reconnect.)
TEST(SocketReconnect, AnAckReadAheadFromTheOldConnectionAcknowledgesNothing)
{
    auto peer = TestPeer::tcp();
    openSocketLink(62, *peer);
    peer->setReply(TestPeer::Reply::Silent);
    StatsSince since(62);
    peer->sendRaw({frame::kNak, frame::kAck});
    std::this_thread::sleep_for(15ms);
    peer->dropConnection();
    std::this_thread::sleep_for(15ms);
    const uint8_t byte = 0x01;
    EXPECT_EQ(Zel_TpiSendMsg(62, 1, &byte), 0) << "the new connection's peer never answers";
    EXPECT_EQ(since.delta().framesAcked, 0u);
    EXPECT_EQ(Zel_Close(62), 1);
}

TEST(SocketReconnect, SendFailsWhileTheTerminalStaysGone)
{
    auto peer = TestPeer::tcp();
    openSocketLink(56, *peer);
    peer->dropConnection(true);
    std::this_thread::sleep_for(200ms);
    const uint8_t byte = 0x01;
    const auto start = Clock::now();
    EXPECT_EQ(Zel_TpiSendMsg(56, 1, &byte), 0);
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(peer->connectionsAccepted(), 1);
    EXPECT_EQ(Zel_Close(56), 1);
}

TEST(SocketDriver, ClosedOnPurposeIsNotReopenedByAWrite)
{
    auto peer = TestPeer::tcp();
    ASSERT_EQ(socket_connect(57, peer->port(), kLoopback), 1);
    ASSERT_TRUE(peer->waitFor([&] { return peer->connectionsAccepted() == 1; }));
    const uint8_t ack = frame::kAck;
    ASSERT_EQ(socket_send_data(57, 1, &ack), 1);
    ASSERT_TRUE(peer->waitForControls(1));

    peer->sendRaw({0x77});
    uint8_t byte = 0;
    ASSERT_EQ(socket_recv_data(57, 1, &byte), 1);
    EXPECT_EQ(byte, 0x77);

    peer->dropConnection();
    EXPECT_EQ(socket_close(57), 1);
    EXPECT_EQ(socket_close(57), 0) << "nothing left to close";
    EXPECT_EQ(socket_send_data(57, 1, &ack), 0);
    EXPECT_EQ(socket_recv_data(57, 1, &byte), 0);
    EXPECT_EQ(peer->connectionsAccepted(), 1);
}

TEST(SocketDriver, AOneByteReadTakesOneByteAndLeavesTheRest)
{
    auto peer = TestPeer::tcp();
    ASSERT_EQ(socket_connect(61, peer->port(), kLoopback), 1);
    ASSERT_TRUE(peer->waitFor([&] { return peer->connectionsAccepted() == 1; }));
    peer->sendRaw({0x41, 0x42, 0x43});
    Bytes read;
    for (int i = 0; i < 3; ++i) {
        uint8_t byte = 0;
        ASSERT_EQ(socket_recv_data(61, 1, &byte), 1);
        read.push_back(byte);
    }
    EXPECT_EQ(read, (Bytes{0x41, 0x42, 0x43}));
    socket_close(61);
}

TEST(SocketDriver, WritingToAVanishedPeerFailsWithoutEndingTheProcess)
{
    auto peer = TestPeer::tcp();
    ASSERT_EQ(socket_connect(59, peer->port(), kLoopback), 1);
    ASSERT_TRUE(peer->waitFor([&] { return peer->connectionsAccepted() == 1; }));
    peer->dropConnection(true);
    std::this_thread::sleep_for(100ms);
    // Nothing reads this socket, so only the writes find out that the peer is gone; a
    // write into a reset connection must come back as a failure, not as a signal.
    const Bytes data(64, 0x5A);
    int last = 1;
    for (int i = 0; i < 3; ++i)
        last = socket_send_data(59, data.size(), data.data());
    EXPECT_EQ(last, 0);
    EXPECT_EQ(peer->connectionsAccepted(), 1);
    socket_close(59);
}

TEST(SocketDriver, LinkNumbersOutsideTheSocketRangeAreRefused)
{
    uint8_t byte = 0;
    for (uint8_t link : {uint8_t{0}, uint8_t{32}, uint8_t{65}, uint8_t{255}}) {
        EXPECT_EQ(socket_connect(link, 1, kLoopback), 0) << int(link);
        EXPECT_EQ(socket_close(link), 0) << int(link);
        EXPECT_EQ(socket_send_data(link, 1, &byte), 0) << int(link);
        EXPECT_EQ(socket_recv_data(link, 1, &byte), 0) << int(link);
    }
}

}  // namespace
}  // namespace tarvik::test
