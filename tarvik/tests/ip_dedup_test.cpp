// SPDX-License-Identifier: MIT
#include "ipdedup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tarvik::ip;

namespace {

std::vector<uint8_t> delivered;  // first byte of each message passed on

int remember(uint16_t length, const uint8_t *bytes) {
    // Checked on every delivery, so any test in this file fails if a short message gets through.
    EXPECT_GE(length, kMinMessageLength);
    delivered.push_back(bytes[0]);
    return 0;
}

struct IpFixture : ::testing::Test {
    std::unique_ptr<IpLinkState> state = std::make_unique<IpLinkState>();
    void SetUp() override {
        delivered.clear();
        // There is no real link here, so the flag that marks the callback as registered is set by
        // hand; closeInterface reports failure without it.
        state->registered = true;
        openInterface(*state, 2, &remember);
    }
    // Feeds one message straight into receive. The length must be at least 1 because the first
    // byte is always written; b1 and b2 are stored only if there is room for both.
    void send(uint8_t iface, uint8_t first, uint8_t b1 = 0, uint8_t b2 = 0, uint16_t length = 5) {
        std::vector<uint8_t> m(length, 0);
        m[0] = first;
        if (length > 2) m[1] = b1, m[2] = b2;
        receive(*state, iface, length, m.data());
    }
};

TEST_F(IpFixture, RepeatedSequenceNumberIsDropped) {
    struct Case { std::vector<uint8_t> firsts; std::vector<uint8_t> passed; };
    // A number is compared only with the one just before it, so 5, 6, 5 passes whole. 0x15 and
    // 0x25 both reduce to 5 and count as a repeat, while 15 followed by 0 is an ordinary wrap.
    const std::vector<Case> cases = {
        {{0x05, 0x05}, {0x05}},
        {{0x05, 0x06, 0x05}, {0x05, 0x06, 0x05}},
        {{0x15, 0x25}, {0x15}},          // only the low four bits count
        {{0x0F, 0x00, 0x0F}, {0x0F, 0x00, 0x0F}},
    };
    for (const Case &c : cases) {
        openInterface(*state, 2, &remember);  // reopening forgets the last number
        delivered.clear();
        for (uint8_t first : c.firsts) send(2, first);
        EXPECT_EQ(delivered, c.passed);
    }
}

TEST_F(IpFixture, A712MessagesAlwaysPass) {
    send(2, 0x05);
    send(2, 0x05, 0xA7, 0x12);
    // All four messages carry number 5. This one has 0xA7 but not 0x12, so it is treated as a
    // normal repeat and dropped, which leaves three deliveries.
    send(2, 0x05, 0xA7, 0x13);
    send(2, 0x05, 0xA7, 0x12);
    EXPECT_EQ(delivered, (std::vector<uint8_t>{0x05, 0x05, 0x05}));
}

TEST_F(IpFixture, ShortMessagesAndBadInterfacesNeverPass) {
    // Four bytes is one below the minimum, and interfaces 0 and 8 lie just outside 1 to 7.
    send(2, 0x01, 0, 0, 4);
    send(0, 0x01);
    send(8, 0x01);
    EXPECT_TRUE(delivered.empty());
    send(2, 0x01);  // the short message did not take the sequence number
    EXPECT_EQ(delivered, (std::vector<uint8_t>{0x01}));
}

TEST_F(IpFixture, InterfacesKeepTheirOwnSequenceNumbers) {
    openInterface(*state, 3, &remember);
    send(2, 0x04);
    send(3, 0x04);
    // Only this message repeats a number on its own interface; the first 0x04 on interface 3
    // passes although interface 2 has just seen the same value.
    send(3, 0x04);
    EXPECT_EQ(delivered, (std::vector<uint8_t>{0x04, 0x04}));
}

TEST_F(IpFixture, CloseReportsWhetherTheInterfaceWasOpen) {
    EXPECT_TRUE(anyInterfaceOpen(*state));
    EXPECT_FALSE(closeInterface(*state, 5));
    EXPECT_TRUE(closeInterface(*state, 2));
    EXPECT_FALSE(closeInterface(*state, 2));
    EXPECT_FALSE(anyInterfaceOpen(*state));
    // A message for a closed interface is discarded, and the callback set earlier is no longer
    // called.
    send(2, 0x09);
    EXPECT_TRUE(delivered.empty());
    openInterface(*state, 2, &remember);
    state->registered = false;
    EXPECT_FALSE(closeInterface(*state, 2)) << "callback set but not registered on the link";
}

}  // namespace
