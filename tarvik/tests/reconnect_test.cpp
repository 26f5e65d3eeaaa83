// The socket driver's repair of a broken connection.
#include "linktest.h"

#include <chrono>
#include <thread>

namespace tarvik::test {
namespace {

using Clock = std::chrono::steady_clock;

TEST(SocketReconnect, NextSendReconnectsSwitchesTpiOnAndNotifies)
{
    auto peer = TestPeer::tcp();
    openSocketLink(55, *peer);
    peer->dropConnection();
    // Give the receive thread time to see the end of the old connection.
    std::this_thread::sleep_for(200ms);

    const Bytes message = {0x51, 0x52};
    ASSERT_EQ(Zel_TpiSendMsg(55, message.size(), message.data()), 1);
    EXPECT_EQ(peer->connectionsAccepted(), 2);
    Bytes notification(21, 0x00);
    notification[1] = 0xA7;
    notification[2] = 0x13;
    ASSERT_TRUE(peer->waitForFrames(2));
    const auto frames = peer->frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].type, frame::kTypeTpi);
    EXPECT_EQ(frames[0].payload, message);
    EXPECT_EQ(frames[1].type, frame::kTypeDlog);
    EXPECT_EQ(frames[1].payload, notification);

    // TPI reception was switched on by the reconnection.
    peer->sendFrame(frame::kTypeTpi, {0x01});
    ASSERT_TRUE(peer->waitForControls(1));
    EXPECT_EQ(peer->controls(), "A");
    EXPECT_EQ(Zel_Close(55), 1);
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
