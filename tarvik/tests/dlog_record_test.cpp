// SPDX-License-Identifier: MIT
#include "dlogrecord.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tarvik::dlog;

namespace {

// A Varnel-form message: interface, primitive, little-endian length, 8 further bytes, data.
std::vector<uint8_t> varnelMessage(uint8_t iface, uint8_t prim, uint16_t length) {
    std::vector<uint8_t> m(kVarnelHeaderSize + length);
    m[0] = iface;
    m[1] = prim;
    m[2] = static_cast<uint8_t>(length & 0xFF);
    m[3] = static_cast<uint8_t>(length >> 8);
    // The data varies from byte to byte, so bytes that are shifted or swapped do not compare
    // equal.
    for (std::size_t i = 0; i < length; ++i) m[kVarnelHeaderSize + i] = static_cast<uint8_t>(i * 7 + 1);
    return m;
}

TEST(DlogRecord, VarnelSizeAndFillFollowSixByteGrid) {
    struct Case { uint16_t length; uint16_t total; };
    // A record is 6 bytes in front, the 12-byte header and the data, rounded up to a multiple of
    // 6. Length 1 gives 19 and so 24, length 6 gives exactly 24, and the largest, 51200, gives
    // 51218 and so 51222.
    for (Case c : {Case{0, 18}, Case{1, 24}, Case{5, 24}, Case{6, 24}, Case{7, 30}, Case{51200, 51222}}) {
        SCOPED_TRACE(c.length);
        const auto message = varnelMessage(0x2F, 0x05, c.length);
        // 0xAA differs from the fill byte 0xFF, so a byte written past the end can be told from
        // fill.
        std::vector<uint8_t> out(kMaxRecordSize + 8, 0xAA);
        ASSERT_EQ(buildVarnelRecord(0xBEEF, message.data(), out.data()), c.total);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 6),
                  (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78, 0xEF, 0xBE}));
        EXPECT_TRUE(std::equal(message.begin(), message.end(), out.begin() + 6));
        for (std::size_t i = 18u + c.length; i < c.total; ++i) EXPECT_EQ(out[i], 0xFF) << i;
        EXPECT_EQ(out[c.total], 0xAA) << "wrote past the record";
    }
}

TEST(DlogRecord, VarnelRejectsLengthAboveLimitAndWritesNothing) {
    // The message has a header and no data, so the builder must refuse the length before it reads
    // any further.
    auto message = varnelMessage(1, 2, 0);
    message[2] = 0x01;  // 51201 = 0xC801
    message[3] = 0xC8;
    std::vector<uint8_t> out(32, 0xAA);
    EXPECT_EQ(buildVarnelRecord(1, message.data(), out.data()), 0);
    EXPECT_EQ(out, std::vector<uint8_t>(32, 0xAA));
}

TEST(DlogRecord, OskaryUsesBigEndianIdentifierAndLength) {
    // 10-byte header, length 3 big-endian in bytes 2..3, then 3 data bytes: 16 + 3 = 19 -> 24.
    const std::vector<uint8_t> message = {7, 9, 0x00, 0x03, 0, 0, 0, 0, 0, 0, 0xA1, 0xA2, 0xA3};
    std::vector<uint8_t> out(40, 0xAA);
    // The identifier 0x1234 is stored high byte first here, while the Varnel record stores 0xBEEF
    // as EF BE.
    ASSERT_EQ(buildOskaryRecord(0x1234, message.data(), out.data()), 24);
    const std::vector<uint8_t> expected = {0x12, 0x34, 0x56, 0x78, 0x12, 0x34, 7, 9, 0, 3, 0, 0,
                                           0, 0, 0, 0, 0xA1, 0xA2, 0xA3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 24), expected);

    // Bytes 2 and 3 read high byte first as 0xC801, which is 51201, one above the limit.
    const std::vector<uint8_t> tooLong = {0, 0, 0xC8, 0x01, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(buildOskaryRecord(1, tooLong.data(), out.data()), 0);
    std::vector<uint8_t> noFill(kOskaryHeaderSize + 2, 0);
    noFill[3] = 2;  // 16 + 2 = 18, already on the grid
    EXPECT_EQ(buildOskaryRecord(1, noFill.data(), out.data()), 18);
}

TEST(DlogRecord, BuildsInPlaceWhenTheMessageSitsInTheOutput) {
    auto message = varnelMessage(4, 1, 9);
    std::vector<uint8_t> out(64, 0);
    // The message already lies where the record needs it, so the builder must add the front part
    // and the fill without damaging it: 18 + 9 = 27, filled up to 30.
    std::copy(message.begin(), message.end(), out.begin() + kHeaderOffset);
    ASSERT_EQ(buildVarnelRecord(3, out.data() + kHeaderOffset, out.data()), 30);
    EXPECT_TRUE(std::equal(message.begin(), message.end(), out.begin() + kHeaderOffset));
}

}  // namespace
