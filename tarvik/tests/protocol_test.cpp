// SPDX-License-Identifier: MIT
// The frame protocol on the wire against a peer: framing, answers, retries, timing.
#include "linktest.h"

#include <future>
#include <thread>

namespace tarvik::test {
namespace {

using Clock = std::chrono::steady_clock;
using frame::kTypeDlog;
using frame::kTypeTpi;

// Exchanges frames between a library link and a `TestPeer` and checks both ends: the frames and
// control answers the peer recorded, and the change in the link's counters. The peer's records
// grow for as long as it lives, so tests with several cases note the size before a case and look
// only at what was added. A channel's ACK response has to be switched on before its incoming
// frames are answered. Tests on `SocketLink` leave closing to the fixture, while the others close
// their links themselves.
std::vector<uint8_t> lengthBytes(const std::vector<PeerFrame> &frames)
{
    std::vector<uint8_t> out;
    for (const auto &f : frames)
        out.push_back(f.lengthByte);
    return out;
}

class SocketLink : public SocketLinkTest {};

TEST_F(SocketLink, TpiAndIpMessagesGoOutAsFramesOfTheirTypeWithLengthAndPayload)
{
    open(37);
    const Bytes tpi = {0x10, 0x20, 0x30};
    const uint8_t ip = 0x41;
    EXPECT_EQ(Zel_TpiSendMsg(37, tpi.size(), tpi.data()), 1);
    EXPECT_EQ(Zel_IpSendMsg(37, 3, 1, &ip), 1);
    // No wait is needed: a send returns 1 only after its frame was acknowledged, so the peer
    // already has both.
    const auto frames = peer_->frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].type, 0x02);
    EXPECT_EQ(frames[0].lengthByte, 3);
    EXPECT_EQ(frames[0].payload, tpi);
    // The message was sent for interface 3, which shows in the low bits of the type byte: 0x80 +
    // 3.
    EXPECT_EQ(frames[1].type, 0x83);
    EXPECT_EQ(frames[1].payload, Bytes{0x41});
    EXPECT_EQ(peer_->damagedFrames(), 0);
}

TEST_F(SocketLink, LongMessagesAreSegmented)
{
    open(38);
    // A length byte of 0 stands for 255 payload bytes with more to follow; another value ends the
    // message. So 256 bytes go out as 255 + 1 and 600 as 255 + 255 + 90. A last frame that is
    // exactly full carries 255, not 0, as the sizes 255 and 510 show.
    const struct {
        std::size_t size;
        std::vector<uint8_t> lengthBytes;
    } cases[] = {{255, {255}}, {256, {0, 1}}, {510, {0, 255}}, {600, {0, 0, 90}}};
    std::size_t seen = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        StatsSince since(38);
        const Bytes message = counting(c.size, 7);
        ASSERT_EQ(Zel_DlogSendMsg(38, message.size(), message.data()), 1);
        const auto frames = peer_->frames();
        EXPECT_EQ(lengthBytes({frames.begin() + seen, frames.end()}), c.lengthBytes);
        seen = frames.size();
        EXPECT_EQ(since.delta(), (Counts{.framesAcked = uint32_t(c.lengthBytes.size())}));
        // A receiver keeps at most the last two frames of a message.
        const std::size_t kept = c.lengthBytes.size() == 1 ? c.size : 255 + c.lengthBytes.back();
        // For 600 bytes `kept` is 255 + 90 = 345, so the peer's message is compared with the last
        // 345 bytes; the three shorter messages are kept whole.
        EXPECT_EQ(peer_->messages().back(), Bytes(message.end() - kept, message.end()));
    }
}

TEST_F(SocketLink, ReceivedBytesAreAnsweredByTheParserState)
{
    open(39);
    ASSERT_EQ(Zel_TpiSetAckResponse(39, 1), 1);
    // The byte before the 0x03 trailer is the XOR of type, length and payload: 0x02 ^ 0x01 ^ 0x55
    // = 0x56. For the good frame below, 0x02 ^ 0x03 ^ 0x10 ^ 0x20 ^ 0x30 = 0x01.
    const Bytes sentinel = {0x02, 0x01, 0x55, 0x56, 0x03};  // good one-byte TPI frame
    const struct {
        const char *what;
        Bytes bytes;
        std::string answers;
        Counts counts;
    } cases[] = {
        {"good frame", {0x02, 0x03, 0x10, 0x20, 0x30, 0x01, 0x03}, "A", {.framesReceived = 1}},
        {"wrong check byte", {0x02, 0x03, 0x10, 0x20, 0x30, 0x07, 0x03}, "N", {.rxErrors = 1}},
        {"wrong trailer", {0x02, 0x03, 0x10, 0x20, 0x30, 0x01, 0x04}, "N", {.rxErrors = 1}},
        {"noise between frames", {0x03, 0xFF, 0x00}, "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StatsSince since(39);
        const std::size_t before = peer_->controls().size();
        Bytes stream = c.bytes;
        stream.insert(stream.end(), sentinel.begin(), sentinel.end());
        peer_->sendRaw(stream);
        // The sentinel adds one answer to those of the case. Bytes are handled in order, so its
        // ACK shows that the case's bytes have been dealt with; that is how the noise case can
        // prove that nothing was answered without a timed wait. It also shows that the parser
        // finds the next frame after an error.
        const std::size_t expected = before + c.answers.size() + 1;
        ASSERT_TRUE(peer_->waitForControls(expected));
        EXPECT_EQ(peer_->controls().substr(before), c.answers + "A");
        Counts counts = c.counts;
        ++counts.framesReceived;  // the sentinel
        EXPECT_EQ(since.delta(), counts);
    }
    // The good frames were queued for polling, the first case's first.
    uint16_t length = 0;
    uint8_t buffer[510];
    ASSERT_EQ(Zel_TpiPollMsg(39, &length, buffer), 1);
    EXPECT_EQ(Bytes(buffer, buffer + length), (Bytes{0x10, 0x20, 0x30}));
}

TEST_F(SocketLink, SwitchedOffChannelIsCountedButNotAnswered)
{
    open(40);
    ASSERT_EQ(Zel_DlogSetAckResponse(40, 1), 1);
    StatsSince since(40);
    peer_->sendFrame(kTypeTpi, {0x01});
    peer_->sendFrame(kTypeDlog, {0x02});
    // The Dlog frame was sent second, so its ACK means the TPI frame has been handled as well, and
    // the single "A" belongs to the Dlog frame.
    ASSERT_TRUE(peer_->waitForControls(1));
    EXPECT_EQ(peer_->controls(), "A");
    EXPECT_EQ(since.delta(), (Counts{.framesReceived = 2}));
    uint16_t length = 0;
    uint8_t buffer[510];
    EXPECT_EQ(Zel_TpiPollMsg(40, &length, buffer), 0);
    ASSERT_EQ(Zel_DlogPollMsg(40, &length, buffer), 1);
    EXPECT_EQ(buffer[0], 0x02);
}

TEST_F(SocketLink, AnAckRightAfterTheWriteIsNeverLost)
{
    open(41);
    StatsSince since(41);
    // The peer answers at once; with a single try per frame on a socket link, an ACK
    // that beat the sender to its wait would fail the message.
    for (int i = 0; i < 50; ++i) {
        const uint8_t byte = static_cast<uint8_t>(i);
        ASSERT_EQ(Zel_TpiSendMsg(41, 1, &byte), 1) << "message " << i;
    }
    // Counters not named must be zero, so this also rules out a retry or a failed frame.
    EXPECT_EQ(since.delta(), (Counts{.framesAcked = 50}));
}

TEST_F(SocketLink, ConcurrentSendersNeverInterleaveFrames)
{
    open(42);
    auto sender = [](uint8_t fill) {
        // At 300 bytes a message takes two frames, 255 + 45, which gives the other thread a chance
        // to get in between. As a message holds a single byte value, a foreign frame would show up
        // as a second value or a wrong size.
        const Bytes message(300, fill);
        int ok = 0;
        for (int i = 0; i < 10; ++i)
            ok += Zel_TpiSendMsg(42, message.size(), message.data());
        return ok;
    };
    auto a = std::async(std::launch::async, sender, uint8_t{0xA1});
    auto b = std::async(std::launch::async, sender, uint8_t{0xB2});
    EXPECT_EQ(a.get(), 10);
    EXPECT_EQ(b.get(), 10);
    const auto messages = peer_->messages();
    ASSERT_EQ(messages.size(), 20u);
    for (const auto &m : messages) {
        ASSERT_EQ(m.size(), 300u);
        EXPECT_EQ(std::count(m.begin(), m.end(), m[0]), 300) << "mixed message";
    }
}

TEST_F(SocketLink, AStrayAckReleasesAWaitingSender)
{
    open(43);
    peer_->setReply(TestPeer::Reply::Silent);
    const uint8_t byte = 0x33;
    auto result = std::async(std::launch::async, [&] { return Zel_TpiSendMsg(43, 1, &byte); });
    // The ACK must come while the sender waits, so the frame has to reach the peer first. The
    // silent peer sends no answer of its own, which leaves the raw byte as the only thing that can
    // end the send with 1. An ACK carries nothing that ties it to a frame.
    ASSERT_TRUE(peer_->waitForFrames(1));
    peer_->sendRaw({frame::kAck});
    EXPECT_EQ(result.get(), 1);
}

TEST_F(SocketLink, AFrameCutOffWaitsForTheRestOnASocket)
{
    open(44);
    ASSERT_EQ(Zel_TpiSetAckResponse(44, 1), 1);
    const Bytes frame = {0x02, 0x03, 0x10, 0x20, 0x30, 0x01, 0x03};
    peer_->sendRaw(Bytes(frame.begin(), frame.begin() + 3));
    // The first part ends after one of three payload bytes. The pause gives a read timeout time to
    // show up as a NAK, which a serial link sends in the next test.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(peer_->controls(), "");
    peer_->sendRaw(Bytes(frame.begin() + 3, frame.end()));
    ASSERT_TRUE(peer_->waitForControls(1));
    EXPECT_EQ(peer_->controls(), "A");
}

TEST(PtyLink, AFrameCutOffIsAnsweredWithNakAfterTheReadTimeout)
{
    auto peer = TestPeer::pty();
    openPtyLink(5, *peer);
    ASSERT_EQ(Com_SetReadTimeout(5, 50), 1);
    ASSERT_EQ(Zel_TpiSetAckResponse(5, 1), 1);
    StatsSince since(5);
    // The length byte promises three payload bytes but only one comes. The 50 ms read timeout then
    // ends the frame, which counts as a receive error and not as a received frame.
    peer->sendRaw({0x02, 0x03, 0x10});
    ASSERT_TRUE(peer->waitForControls(1));
    EXPECT_EQ(peer->controls(), "N");
    EXPECT_EQ(since.delta(), (Counts{.rxErrors = 1}));
    Zel_Close(5);
}

TEST(LinkNakReceived, ASerialLinkPurgesWhatCameBehindTheNakASocketKeepsIt)
{
    auto tcp = TestPeer::tcp();
    auto pty = TestPeer::pty();
    const struct {
        uint8_t link;
        TestPeer &peer;
        std::string answers;  // to the frame that came in the same burst as the NAK
        uint32_t framesReceived;
    } cases[] = {
        {9, *pty, "", 0},
        {51, *tcp, "A", 1},
    };
    const Bytes frame = {0x02, 0x01, 0x55, 0x56, 0x03};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.link));
        openLinkOn(c.link, c.peer);
        ASSERT_EQ(Zel_TpiSetAckResponse(c.link, 1), 1);
        StatsSince since(c.link);
        // NAK and frame go out in one write, so that the frame is already behind the NAK when the
        // link handles it.
        Bytes burst = {frame::kNak};
        burst.insert(burst.end(), frame.begin(), frame.end());
        c.peer.sendRaw(burst);
        ASSERT_TRUE(c.peer.waitFor([&] { return since.delta().naksReceived == 1; }));
        // On the serial link the expected result is that no answer comes, and that can only be
        // checked after giving one time to arrive.
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(c.peer.controls(), c.answers);
        EXPECT_EQ(since.delta(), (Counts{.framesReceived = c.framesReceived, .naksReceived = 1}));
        // Reading goes on as before with the next frame.
        c.peer.sendRaw(frame);
        ASSERT_TRUE(c.peer.waitForControls(c.answers.size() + 1));
        EXPECT_EQ(c.peer.controls(), c.answers + "A");
        EXPECT_EQ(Zel_Close(c.link), 1);
    }
}

TEST(LinkRetries, UnansweredFramesAreTriedPerLinkAndFail)
{
    auto tcp = TestPeer::tcp();
    auto pty = TestPeer::pty();
    // `copiesSent` is the number of tries and `fullWaits` the sum of their waits: 3 tries of 100
    // ms on ports 6 and 7, one of 1000 ms on links 32 and 45. `retries` counts each unanswered
    // try, the first included, so it is 1 even where nothing is sent again, while `framesFailed`
    // rises once per frame.
    const struct {
        uint8_t link;
        TestPeer &peer;
        TestPeer::Reply reply;
        std::size_t copiesSent;
        Counts counts;
        std::chrono::milliseconds fullWaits;
    } cases[] = {
        {45, *tcp, TestPeer::Reply::Silent, 1, {.retries = 1, .framesFailed = 1}, 1000ms},
        {6, *pty, TestPeer::Reply::Silent, 3, {.retries = 3, .framesFailed = 1}, 300ms},
        // Serial port 32 already has a socket link's single try and long wait.
        {32, *pty, TestPeer::Reply::Silent, 1, {.retries = 1, .framesFailed = 1}, 1000ms},
        // A NAK does not end the wait: each try still waits its whole time. (How many
        // NAKs are counted depends on whether the purge after one swallows the next.)
        {7, *pty, TestPeer::Reply::Nak, 3, {.retries = 3, .framesFailed = 1}, 300ms},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.link));
        openLinkOn(c.link, c.peer);
        c.peer.setReply(c.reply);
        StatsSince since(c.link);
        const std::size_t before = c.peer.frames().size();
        const Bytes message = {0x01, 0x02};
        const auto start = Clock::now();
        EXPECT_EQ(Zel_TpiSendMsg(c.link, message.size(), message.data()), 0);
        const auto elapsed = Clock::now() - start;
        EXPECT_GE(elapsed, c.fullWaits);
        EXPECT_LT(elapsed, c.fullWaits + 2s);
        Counts counts = since.delta();
        if (c.reply == TestPeer::Reply::Nak) {
            // The last NAK may be counted only after the send has returned, hence the wait and the
            // second reading. The number can be 1 to 3, so it is checked as a range and then
            // zeroed to let the other counters be compared exactly.
            ASSERT_TRUE(c.peer.waitFor([&] { return since.delta().naksReceived >= 1; }));
            counts = since.delta();
            EXPECT_LE(counts.naksReceived, 3u);
            counts.naksReceived = 0;
        }
        EXPECT_EQ(counts, c.counts);
        // The send can give up before the peer has recorded the last copy, so wait for it first;
        // the comparison after that catches a copy too many.
        EXPECT_TRUE(c.peer.waitForFrames(before + c.copiesSent));
        EXPECT_EQ(c.peer.frames().size() - before, c.copiesSent);
        EXPECT_EQ(Zel_Close(c.link), 1);
    }
}

}  // namespace
}  // namespace tarvik::test
