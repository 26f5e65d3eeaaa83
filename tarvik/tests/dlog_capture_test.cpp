// SPDX-License-Identifier: MIT
#include "dlogcapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tarvik::dlog;
using tarvik::kHighestLink;

namespace {

// Checks the pool that hands out captures by link, and the way a capture passes fed bytes to its
// callback. A test takes a capture, registers a callback and feeds two small records, and the
// callbacks note the ids in the global list "seen", which must be cleared before each feed.
// Captures outlive the references to them, so the fixture releases those of all links after each
// test.
struct Released {
    void operator()(uint8_t link) const {
        if (CaptureRef ref = findCapture(link)) releaseCapture(ref);
    }
};

// Gives back every capture a test took, whatever the test did.
struct CapturePoolFixture : ::testing::Test {
    void TearDown() override {
        for (int link = 0; link <= kHighestLink; ++link) Released{}(static_cast<uint8_t>(link));
    }
};

TEST_F(CapturePoolFixture, FourCapturesAtMostOnePerLink) {
    // The links include both ends of the range, 0 and 64, and together they fill the pool.
    for (uint8_t link : {0, 5, 33, 64}) EXPECT_TRUE(takeCapture(link)) << int(link);
    EXPECT_FALSE(takeCapture(6)) << "a fifth capture";
    EXPECT_FALSE(takeCapture(65));
    Released{}(5);
    EXPECT_FALSE(findCapture(5));
    EXPECT_FALSE(takeCapture(33)) << "link already captured";
    EXPECT_TRUE(takeCapture(6)) << "a released record is free again";
    EXPECT_TRUE(findCapture(6));
    EXPECT_FALSE(findCapture(65));
}

std::vector<uint16_t> seen;

int remember(uint8_t, uint16_t id, const uint8_t *) {
    seen.push_back(id);
    return 0;
}

// Releases the capture from inside its own callback, while feed() is still running on it.
int closeOwnCapture(uint8_t link, uint16_t id, const uint8_t *) {
    seen.push_back(id);
    if (CaptureRef ref = findCapture(link)) releaseCapture(ref);
    return 0;
}

std::vector<uint8_t> twoRecordsAndAByte() {
    std::vector<uint8_t> bytes;
    // Room reserved up front: growing inside insert() draws a false -Warray-bounds and
    // -Wstringop-overflow from GCC 12 at -O3.
    bytes.reserve(2 * 18 + 1);
    for (uint16_t id : {10, 11}) {
        // Marker, id with the low byte first, then two message bytes. The remaining bytes are
        // zero, so the data length is 0 and each record is exactly 18 bytes.
        const uint8_t r[18] = {0x12, 0x34, 0x56, 0x78, static_cast<uint8_t>(id), 0, 1, 0};
        bytes.insert(bytes.end(), r, r + 18);
    }
    // Record 11 is handed over once a byte follows it.
    bytes.push_back(0xFF);
    return bytes;
}

TEST_F(CapturePoolFixture, RegistrationFollowsTheLibraryRuleAndFeedsReachIt) {
    CaptureRef ref = takeCapture(0);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->registerCallback(&remember), 1);
    EXPECT_EQ(ref->registerCallback(&remember), 0);
    // A set callback is not replaced, not even by a different one. It must first be removed by
    // registering null, as done below.
    EXPECT_EQ(ref->registerCallback(&closeOwnCapture), 0);
    seen.clear();
    const auto bytes = twoRecordsAndAByte();
    EXPECT_TRUE(ref->feed(bytes.data(), bytes.size()));
    EXPECT_EQ(seen, (std::vector<uint16_t>{10, 11}));
    EXPECT_EQ(ref->registerCallback(nullptr), 1);
    EXPECT_EQ(ref->registerCallback(&closeOwnCapture), 1);
}

TEST_F(CapturePoolFixture, CallbackThatClosesTheCaptureEndsTheCut) {
    {
        // This reference ends with the block but the capture stays taken, so findCapture(0) finds
        // it again below.
        CaptureRef ref = takeCapture(0);
        ASSERT_TRUE(ref);
        ref->registerCallback(&closeOwnCapture);
    }
    seen.clear();
    const auto bytes = twoRecordsAndAByte();
    CaptureRef ref = findCapture(0);
    ASSERT_TRUE(ref);
    ref->feed(bytes.data(), bytes.size());
    // Record 11 lies complete in the same buffer but is not delivered, because the callback for
    // record 10 released the capture.
    EXPECT_EQ(seen, (std::vector<uint16_t>{10}));
    // The reference held by the test can still be used after the release and shows the capture as
    // closed.
    EXPECT_FALSE(ref->open);
}

}  // namespace
