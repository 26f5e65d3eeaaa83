// SPDX-License-Identifier: MIT
// Channel services: queues, callbacks, polling, reception switches, reassembly.
#include "linktest.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace tarvik::test {
namespace {

using frame::kTypeDlog;
using frame::kTypeTpi;

// Drives the channel services from the peer's end of a TCP link and judges them by the control
// bytes that come back, by the link's counters and by what callbacks or polls hand over. An 'A'
// answers a frame that was taken and an 'N' one that was refused; a frame whose channel is
// switched off gets no answer. A test therefore opens its link and switches reception on before it
// sends frames. Each test has its own link number, and deliveries are picked out by it, so one
// test's records do not mix with another's.
std::vector<Delivery> deliveriesOn(uint8_t link)
{
    std::vector<Delivery> out;
    for (auto &d : Recorder::all())
        if (d.link == link)
            out.push_back(d);
    return out;
}

bool waitForDeliveries(TestPeer &peer, uint8_t link, std::size_t count)
{
    return peer.waitFor([&] { return deliveriesOn(link).size() >= count; });
}

class Channels : public SocketLinkTest {
protected:
    // Sends messages one by one, each after the library answered the one before.
    void sendAnswered(uint8_t type, const std::vector<Bytes> &messages)
    {
        for (const auto &m : messages) {
            const std::size_t before = peer_->controls().size();
            peer_->sendMessage(type, m);
            // The library answers each frame, and a frame carries at most 255 bytes, so this
            // rounds up to the number of answers: 2 bytes give 256 / 255 = 1, 510 bytes give 764 /
            // 255 = 2.
            ASSERT_TRUE(peer_->waitForControls(before + (m.size() + 254) / 255));
        }
    }
    void sendAcknowledged(uint8_t type, const std::vector<Bytes> &messages)
    {
        const std::size_t before = peer_->controls().size();
        sendAnswered(type, messages);
        EXPECT_EQ(peer_->controls().find('N', before), std::string::npos);
    }
};

TEST_F(Channels, AFrameThatFindsItsQueueFullIsRefusedUntilThereIsRoom)
{
    open(46);
    ASSERT_EQ(Zel_TpiSetAckResponse(46, 1), 1);
    StatsSince since(46);
    std::vector<Bytes> messages;
    for (uint8_t i = 0; i < 10; ++i)
        messages.push_back({i, i});
    sendAnswered(kTypeTpi, messages);
    // Nine fill the queue; the tenth is answered as a frame to be sent again.
    EXPECT_EQ(peer_->controls(), std::string(9, 'A') + "N");
    // The refused frame is counted as received too, hence 10 and not 9. Counters left out of the
    // initializer are 0, so the comparison also fails if another one moved.
    EXPECT_EQ(since.delta(), (Counts{.tpiOverflows = 1, .framesReceived = 10}));

    // Messages already queued go to a callback registered later, oldest first; then the
    // tenth, sent again, finds room.
    ASSERT_EQ(Zel_TpiRegisterCallback(46, Recorder::tpi), 1);
    ASSERT_TRUE(waitForDeliveries(*peer_, 46, 9));
    sendAnswered(kTypeTpi, {messages[9]});
    EXPECT_EQ(peer_->controls(), std::string(9, 'A') + "NA");
    ASSERT_TRUE(waitForDeliveries(*peer_, 46, 10));
    const auto got = deliveriesOn(46);
    ASSERT_EQ(got.size(), 10u);
    for (uint8_t i = 0; i < 10; ++i)
        EXPECT_EQ(got[i].bytes, messages[i]);
}

std::atomic<int> heldDeliveries{0};
std::atomic<bool> deliveriesHeld{true};

// A callback that falls behind: it takes nothing while held (at most 5 s), then a
// little time for each message.
int heldTpi(uint8_t link, uint16_t length, const uint8_t *bytes)
{
    for (int wait = 0; wait < 5000 && deliveriesHeld; ++wait)
        std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(1ms);
    ++heldDeliveries;
    return Recorder::tpi(link, length, bytes);
}

TEST_F(Channels, EveryAcknowledgedMessageIsDeliveredWhenTheCallbackFallsBehind)
{
    open(45);
    ASSERT_EQ(Zel_TpiSetAckResponse(45, 1), 1);
    ASSERT_EQ(Zel_TpiRegisterCallback(45, heldTpi), 1);
    StatsSince since(45);
    // The peer sends as fast as the answers come and sends a refused frame again, as the
    // terminal does after its ACK wait. The callback is let go once a frame was refused.
    std::vector<Bytes> messages;
    // Forty is far beyond the nine the queue holds, and the index in the second byte makes a lost,
    // repeated or reordered message visible.
    for (uint8_t i = 0; i < 40; ++i)
        messages.push_back({0x1F, i});
    for (const Bytes &m : messages) {
        bool acknowledged = false;
        for (int attempt = 0; attempt < 200 && !acknowledged; ++attempt) {
            const std::size_t before = peer_->controls().size();
            peer_->sendMessage(kTypeTpi, m);
            ASSERT_TRUE(peer_->waitForControls(before + 1));
            // Only one frame is outstanding at a time, so the last control byte is the answer to
            // the frame just sent.
            acknowledged = peer_->controls().back() == 'A';
            if (!acknowledged) {
                deliveriesHeld = false;
                std::this_thread::sleep_for(5ms);
            }
        }
        ASSERT_TRUE(acknowledged);
    }
    ASSERT_TRUE(peer_->waitFor([] { return heldDeliveries.load() >= 40; }, 10s));
    std::vector<Bytes> delivered;
    for (const auto &d : deliveriesOn(45))
        delivered.push_back(d.bytes);
    EXPECT_EQ(delivered, messages) << "once each, in order";
    const Counts counts = since.delta();
    EXPECT_GT(counts.tpiOverflows, 0u) << "the queue did fill up";
    const std::string controls = peer_->controls();
    // Each refusal must show up once in the counter, so an 'N' sent for some other reason would
    // break the equality.
    EXPECT_EQ(uint32_t(std::count(controls.begin(), controls.end(), 'N')), counts.tpiOverflows);
}

TEST_F(Channels, PollingWorksOnlyWithoutACallbackAndAlsoOnAClosedLink)
{
    open(47);
    ASSERT_EQ(Zel_TpiSetAckResponse(47, 1), 1);
    sendAcknowledged(kTypeTpi, {{1}, {2, 2}, {3, 3, 3}});
    ASSERT_EQ(Zel_Close(47), 1);  // the queue keeps its messages

    uint16_t length = 0;
    uint8_t buffer[510];
    // With the link closed, registering does not drain the queue: all three messages are still
    // there to poll once the callback is removed.
    ASSERT_EQ(Zel_TpiRegisterCallback(47, Recorder::tpi), 1);
    EXPECT_EQ(Zel_TpiPollMsg(47, &length, buffer), 0) << "a callback takes the channel";
    ASSERT_EQ(Zel_TpiRegisterCallback(47, nullptr), 1);
    for (uint8_t i = 1; i <= 3; ++i) {
        ASSERT_EQ(Zel_TpiPollMsg(47, &length, buffer), 1);
        EXPECT_EQ(Bytes(buffer, buffer + length), Bytes(i, i));
    }
    EXPECT_EQ(Zel_TpiPollMsg(47, &length, buffer), 0) << "empty";
    link_ = 0;
}

TEST_F(Channels, DlogMessagesAreDeliveredBeforeTpiMessages)
{
    open(48);
    ASSERT_EQ(Zel_TpiSetAckResponse(48, 1), 1);
    ASSERT_EQ(Zel_DlogSetAckResponse(48, 1), 1);
    sendAcknowledged(kTypeTpi, {{0x11}});
    sendAcknowledged(kTypeDlog, {{0xD1}});
    sendAcknowledged(kTypeTpi, {{0x12}});
    sendAcknowledged(kTypeDlog, {{0xD2}});
    // Register both callbacks while the link is closed, so that delivery starts with
    // both in place when it opens again.
    ASSERT_EQ(Zel_Close(48), 1);
    // This has to follow Zel_Close, which clears callbacks; those registered on the closed link
    // stay through the opening.
    ASSERT_EQ(Zel_TpiRegisterCallback(48, Recorder::tpi), 1);
    ASSERT_EQ(Zel_DlogRegisterCallback(48, Recorder::dlog), 1);
    open(48);
    ASSERT_TRUE(waitForDeliveries(*peer_, 48, 4));
    std::string order;
    // The low four bits are the message number: 'T' with 0x12 gives T2. Arrival was T1 D1 T2 D2,
    // so the expected string shows the DLOG queue being emptied first.
    for (const auto &d : deliveriesOn(48))
        order += std::string(1, d.channel) + std::to_string(d.bytes.at(0) & 0x0F);
    EXPECT_EQ(order, "D1D2T1T2");
}

TEST_F(Channels, ATwoFrameIpMessageIsDeliveredWhole)
{
    open(49);
    // Bit n - 1 of the mask stands for interface n, so 1 << 3 admits interface 4, the one the
    // message is sent on.
    ASSERT_EQ(Zel_IpSetAckResponse(49, 1u << 3, 1), 1);
    ASSERT_EQ(Zel_IpRegisterCallback(49, Recorder::ip), 1);
    const Bytes message = counting(510, 3);
    sendAcknowledged(frame::ipFrameType(4), {message});
    ASSERT_TRUE(waitForDeliveries(*peer_, 49, 1));
    const auto got = deliveriesOn(49);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].channel, 'I');
    EXPECT_EQ(got[0].iface, 4);
    EXPECT_EQ(got[0].bytes, message);
}

TEST_F(Channels, IpReceptionMaskLetsInTheChosenInterfaces)
{
    open(50);
    ASSERT_EQ(Zel_IpSetAckResponse(50, 0x05, 1), 1);  // interfaces 1 and 3
    // Only the bits set in the mask change: 0x05 less 0x01 leaves 0x04, interface 3.
    ASSERT_EQ(Zel_IpSetAckResponse(50, 0x01, 0), 1);  // interface 1 off again
    StatsSince since(50);
    for (uint8_t iface = 1; iface <= 3; ++iface)
        peer_->sendFrame(frame::ipFrameType(iface), {iface});
    ASSERT_TRUE(peer_->waitForControls(1));
    EXPECT_EQ(peer_->controls(), "A");
    // Frames of the switched-off interfaces are still counted, which shows that they arrived and
    // were dropped rather than being late.
    ASSERT_TRUE(peer_->waitFor([&] { return since.delta().framesReceived == 3; }));
    uint8_t iface = 0;
    uint16_t length = 0;
    uint8_t buffer[510];
    ASSERT_EQ(Zel_IpPollMsg(50, &iface, &length, buffer), 1);
    EXPECT_EQ(iface, 3);
    EXPECT_EQ(Zel_IpPollMsg(50, &iface, &length, buffer), 0);
}

TEST(ChannelCallbacks, ASecondCallbackIsRefusedUntilTheFirstIsRemoved)
{
    using Register = int (*)(uint8_t, ZelMsgCallback);
    const Register registers[] = {Zel_TpiRegisterCallback, Zel_DlogRegisterCallback};
    for (Register reg : registers) {
        EXPECT_EQ(reg(51, Recorder::tpi), 1);
        EXPECT_EQ(reg(51, Recorder::tpi), 0) << "same callback again";
        EXPECT_EQ(reg(51, Recorder::dlog), 0) << "another callback";
        EXPECT_EQ(reg(51, nullptr), 1);
        EXPECT_EQ(reg(51, Recorder::dlog), 1);
        EXPECT_EQ(reg(51, nullptr), 1);
    }
    EXPECT_EQ(Zel_IpRegisterCallback(51, Recorder::ip), 1);
    EXPECT_EQ(Zel_IpRegisterCallback(51, Recorder::ip), 0);
    EXPECT_EQ(Zel_IpRegisterCallback(51, nullptr), 1);
}

TEST_F(Channels, AFrameOfAnotherChannelAbandonsAHeldFirstHalf)
{
    open(52);
    ASSERT_EQ(Zel_TpiSetAckResponse(52, 1), 1);
    ASSERT_EQ(Zel_DlogSetAckResponse(52, 1), 1);
    ASSERT_EQ(Zel_TpiRegisterCallback(52, Recorder::tpi), 1);
    ASSERT_EQ(Zel_DlogRegisterCallback(52, Recorder::dlog), 1);
    uint8_t raw[frame::kMaxFrame];
    std::size_t used = 0;
    const Bytes twoFrames(300, 0xEE);
    // One call encodes just the first frame of the 300 bytes; the second is never sent, so the
    // library is left holding an unfinished message.
    const std::size_t size = frame::encodeNextFrame(kTypeTpi, twoFrames.data(), twoFrames.size(), raw, &used);
    peer_->sendRaw(Bytes(raw, raw + size));  // first half of a TPI message
    sendAcknowledged(kTypeDlog, {{0xD1, 0xD2}});
    // These five bytes stand in for the tail. Joined to the held half they would arrive as 255 + 5
    // = 260 bytes; delivered alone, they prove that the DLOG frame discarded it.
    sendAcknowledged(kTypeTpi, {{1, 2, 3, 4, 5}});
    ASSERT_TRUE(waitForDeliveries(*peer_, 52, 2));
    const auto got = deliveriesOn(52);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].bytes, (Bytes{0xD1, 0xD2}));
    EXPECT_EQ(got[1].bytes, (Bytes{1, 2, 3, 4, 5})) << "the tail stands alone";
}

// -1 means the callback has not run yet, which keeps that state apart from the 0 of a failed send.
std::atomic<int> echoResult{-1};

int echoOnOwnLink(uint8_t link, uint16_t length, const uint8_t *bytes)
{
    // The sender waits for the peer's ACK, so a result of 1 means that ACK was received while this
    // callback was still running.
    echoResult = Zel_TpiSendMsg(link, length, bytes);
    return 0;
}

TEST_F(Channels, ACallbackMaySendOnItsOwnLink)
{
    open(53);
    ASSERT_EQ(Zel_TpiSetAckResponse(53, 1), 1);
    ASSERT_EQ(Zel_TpiRegisterCallback(53, echoOnOwnLink), 1);
    peer_->sendMessage(kTypeTpi, {0x42, 0x43});
    ASSERT_TRUE(peer_->waitFor([] { return echoResult.load() != -1; }));
    EXPECT_EQ(echoResult.load(), 1);
    EXPECT_EQ(peer_->messages(), (std::vector<Bytes>{{0x42, 0x43}}));
}

TEST_F(Channels, ClosingClearsSwitchesAndCallbacks)
{
    open(54);
    ASSERT_EQ(Zel_TpiSetAckResponse(54, 1), 1);
    ASSERT_EQ(Zel_IpSetAckResponse(54, 0x7F, 1), 1);
    ASSERT_EQ(Zel_TpiRegisterCallback(54, Recorder::tpi), 1);
    ASSERT_EQ(Zel_Close(54), 1);
    open(54);
    // A second registration is refused while one is in place, so 1 here proves the removal.
    EXPECT_EQ(Zel_TpiRegisterCallback(54, Recorder::dlog), 1) << "the old callback is gone";
    ASSERT_EQ(Zel_DlogSetAckResponse(54, 1), 1);
    StatsSince since(54);
    peer_->sendFrame(kTypeTpi, {1});
    peer_->sendFrame(frame::ipFrameType(1), {2});
    // The DLOG frame goes last because it is the one that is answered: its 'A' tells that the two
    // before it have been read.
    peer_->sendFrame(kTypeDlog, {3});
    ASSERT_TRUE(peer_->waitForControls(1));
    EXPECT_EQ(peer_->controls(), "A") << "only the DLOG frame is answered";
    EXPECT_EQ(since.delta(), (Counts{.framesReceived = 3}));
}

}  // namespace
}  // namespace tarvik::test
