// SPDX-License-Identifier: MIT
#include "linktest.h"

using namespace tarvik::test;

namespace {

// Guards received, which the library's callback fills while the test thread reads it.
std::mutex receivedMutex;
std::vector<Bytes> received;

// The bytes are copied into a message of their own, so nothing here depends on the library's
// buffer after the callback returns.
int remember(uint16_t length, const uint8_t *bytes) {
    std::lock_guard lock(receivedMutex);
    received.emplace_back(bytes, bytes + length);
    return 0;
}

std::size_t receivedCount() {
    std::lock_guard lock(receivedMutex);
    return received.size();
}

// Builds a copy under the lock so that the caller can compare it without holding the mutex. Every
// recorded message must have at least one byte.
std::vector<uint8_t> firstBytes() {
    std::lock_guard lock(receivedMutex);
    std::vector<uint8_t> out;
    for (const Bytes &b : received) out.push_back(b[0]);
    return out;
}

// The low four bits of the first byte act as the sequence number. Five bytes is the shortest
// length that is passed on, and the default second and third bytes avoid the pair 0xA7 0x12, which
// would escape the duplicate check.
Bytes ipMessage(uint8_t first, uint8_t b1 = 0x20, uint8_t b2 = 0x21) { return {first, b1, b2, 0x30, 0x31}; }

struct IpApi : ::testing::Test {
    std::unique_ptr<TestPeer> peer = TestPeer::tcp();
    static constexpr uint8_t kLink = 50;
    // The message list and the recorder are shared by all tests in the process, so each test must
    // start by emptying them.
    void SetUp() override {
        std::lock_guard lock(receivedMutex);
        received.clear();
        Recorder::clear();
    }
    // Results are ignored because a test may already have closed an interface or the link. The
    // peer is a fixture member and is destroyed only after this, so the link closes while its
    // other end still exists.
    void TearDown() override {
        for (uint8_t iface = 1; iface <= 7; ++iface) Ip_Close(kLink, iface);
        Zel_IpRegisterCallback(kLink, nullptr);
        Zel_Close(kLink);
    }
    // Sends and waits for the library's acknowledgement, so messages arrive in order.
    void send(uint8_t iface, const Bytes &message) {
        // The count is taken before sending. Read afterwards, it could already include the new
        // acknowledgement, and the wait would then be for one that never comes.
        const std::size_t acks = peer->controls().size();
        peer->sendMessage(static_cast<uint8_t>(0x80 + iface), message);
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(peer->waitForControls(acks + 1));
    }
};

TEST_F(IpApi, DuplicatesAreDroppedAndSendsReachThePeer) {
    openSocketLink(kLink, *peer);
    ASSERT_EQ(Ip_Open(kLink, 2, &remember), 1);
    // The second 0x05 repeats its predecessor and is dropped. The third follows 0x06 and passes,
    // the fourth passes because of 0xA7 0x12, and the four-byte 0x07 message is too short. The
    // final 0x08 arrives last, so once it is seen all earlier drops are settled.
    for (const Bytes &m : {ipMessage(0x05), ipMessage(0x05), ipMessage(0x06), ipMessage(0x05),
                           ipMessage(0x05, 0xA7, 0x12), Bytes{0x07, 1, 2, 3}, ipMessage(0x08)})
        send(2, m);
    ASSERT_TRUE(peer->waitFor([] { return receivedCount() >= 5; }));
    EXPECT_EQ(firstBytes(), (std::vector<uint8_t>{0x05, 0x06, 0x05, 0x05, 0x08}));

    const Bytes out = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Ip_Send(kLink, 2, static_cast<uint16_t>(out.size()), out.data()), 1);
    ASSERT_TRUE(peer->waitFor([&] { return !peer->messages().empty(); }));
    // The frame type is 0x80 plus the interface number, here 2.
    EXPECT_EQ(peer->frames().back().type, 0x82);
    EXPECT_EQ(peer->messages().back(), out);
    EXPECT_EQ(Ip_Send(kLink, 8, static_cast<uint16_t>(out.size()), out.data()), 0);
}

TEST_F(IpApi, AfterTheLastCloseMessagesWaitForPolling) {
    openSocketLink(kLink, *peer);
    ASSERT_EQ(Ip_Open(kLink, 3, &remember), 1);
    EXPECT_EQ(Ip_Close(kLink, 3), 1);
    EXPECT_EQ(Ip_Close(kLink, 3), 0);
    send(3, ipMessage(0x01));
    // The same message is sent twice and both copies are polled: duplicates are dropped only on
    // the way to an interface callback, not on the polling path.
    send(3, ipMessage(0x01));
    uint8_t iface = 0;
    uint16_t length = 0;
    uint8_t buffer[510];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Zel_IpPollMsg(kLink, &iface, &length, buffer), 1) << i;
        EXPECT_EQ(iface, 3);
        EXPECT_EQ(Bytes(buffer, buffer + length), ipMessage(0x01));
    }
    EXPECT_EQ(receivedCount(), 0u);
}

TEST_F(IpApi, BadInterfaceOrForeignCallbackFails) {
    openSocketLink(kLink, *peer);
    EXPECT_EQ(Ip_Open(kLink, 0, &remember), 0);
    EXPECT_EQ(Ip_Open(kLink, 8, &remember), 0);
    EXPECT_EQ(Ip_Open(65, 1, &remember), 0);
    EXPECT_EQ(Ip_Close(kLink, 0), 0);
    ASSERT_EQ(Zel_IpRegisterCallback(kLink, &Recorder::ip), 1);
    EXPECT_EQ(Ip_Open(kLink, 1, &remember), 0);
    EXPECT_EQ(Ip_Close(kLink, 1), 0);
    // Registering returns 0 while a callback is in place, so this result shows that the failed
    // open and close did not remove it.
    EXPECT_EQ(Zel_IpRegisterCallback(kLink, &Recorder::ip), 0) << "the application's callback stays";
}

TEST_F(IpApi, SerialOpenIsUndoneWhenRegistrationFails) {
    auto ptyPeer = TestPeer::pty();
    constexpr uint8_t kSerial = 9;
    ASSERT_EQ(Com_SetDevicePath(kSerial, ptyPeer->devicePath().c_str()), 1);
    ASSERT_EQ(Zel_IpRegisterCallback(kSerial, &Recorder::ip), 1);
    // On a serial number Ip_Open opens the link itself. When registration then fails it has to
    // close the link again, or the port would stay held.
    EXPECT_EQ(Ip_Open(kSerial, 1, &remember), 0);
    EXPECT_EQ(Zel_IsOpen(kSerial), 0);
    ASSERT_EQ(Zel_IpRegisterCallback(kSerial, nullptr), 1);
    ASSERT_EQ(Ip_Open(kSerial, 1, &remember), 1);
    EXPECT_EQ(Zel_IsOpen(kSerial), 1) << "Ip_Open opened the serial link";
    EXPECT_EQ(Ip_Close(kSerial, 1), 1);
    // Closing the last interface leaves the link open, so it takes a separate close, which
    // TearDown does not make for this number.
    EXPECT_EQ(Zel_Close(kSerial), 1);
}

// After the link was closed and reopened, a callback the application registered is its
// own: opening an interface is refused, and closing the interfaces leaves it in place.
TEST_F(IpApi, ApplicationsCallbackAfterReopenIsNeitherUsedNorRemoved) {
    openSocketLink(kLink, *peer);
    ASSERT_EQ(Ip_Open(kLink, 1, &remember), 1);
    ASSERT_EQ(Zel_Close(kLink), 1);
    openSocketLink(kLink, *peer);
    ASSERT_EQ(Zel_IpRegisterCallback(kLink, &Recorder::ip), 1);
    EXPECT_EQ(Ip_Open(kLink, 2, &remember), 0);
    // Interface 1 was still open when the link went down, so both numbers are closed here to show
    // that neither touches the new registration.
    for (uint8_t iface : {1, 2}) Ip_Close(kLink, iface);
    EXPECT_EQ(Zel_IpRegisterCallback(kLink, &Recorder::ip), 0) << "the application's callback stays";
    ASSERT_EQ(Zel_IpSetAckResponse(kLink, 0x02, 1), 1);
    send(2, ipMessage(0x03));
    ASSERT_TRUE(peer->waitFor([] { return Recorder::count() == 1; }));
    EXPECT_EQ(receivedCount(), 0u);
}

// Closing a link drops its callbacks; opening an interface again restores delivery.
TEST_F(IpApi, ReopenedLinkDeliversAgain) {
    openSocketLink(kLink, *peer);
    ASSERT_EQ(Ip_Open(kLink, 4, &remember), 1);
    ASSERT_EQ(Zel_Close(kLink), 1);
    openSocketLink(kLink, *peer);
    ASSERT_EQ(Ip_Open(kLink, 4, &remember), 1);
    send(4, ipMessage(0x02));
    ASSERT_TRUE(peer->waitFor([] { return receivedCount() == 1; }));
}

}  // namespace
