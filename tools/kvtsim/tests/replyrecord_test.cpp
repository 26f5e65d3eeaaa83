// SPDX-License-Identifier: MIT
#include "replyrecord.h"

#include <gtest/gtest.h>

namespace kvtsim {
namespace {

// Builds a 29-byte reply: the code 0x1F, then seven 32-bit fields, high byte first. For example
// 0x2400 becomes 00 00 24 00, which reads as 9216 / 64 - 240 = -96.0.
Bytes Rssi7(const std::array<uint32_t, 7> &raw)
{
    Bytes bytes{0x1F};
    for (uint32_t value : raw)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    return bytes;
}

TEST(ReplyRecord, OneLineOfReportChannelAcknowledgementAndTheValuesAsTheSurveyWritesThem)
{
    // -96.0, -240.0, -95.984375 and -95.953125 (both -96.0 with one decimal), 0.0, the
    // largest raw value 67108623.984375, and -127.5.
    const Bytes reply = Rssi7({0x2400, 0, 0x2401, 0x2403, 15360, 0xFFFFFFFF, 7200});
    // The first three arguments become the leading columns, with the flag written as 1 or 0.
    EXPECT_EQ(ReplyRecordLine(17, 251, true, reply),
              "17,251,1,-96.0,-240.0,-96.0,-96.0,0.0,67108624.0,-127.5\n");
    EXPECT_EQ(ReplyRecordLine(1, 5, false, Rssi7({0x2400, 0x2400, 0x2400, 0x2400, 0x2400, 0x2400, 0x2400})),
              "1,5,0,-96.0,-96.0,-96.0,-96.0,-96.0,-96.0,-96.0\n");
}

}  // namespace
}  // namespace kvtsim
