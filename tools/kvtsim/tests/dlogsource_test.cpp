// SPDX-License-Identifier: MIT
#include "dlogsource.h"
#include "ipecho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kvtsim {
namespace {

// Checks the generated log messages, the notification test and the IP echo directly in memory,
// without a connection. The message test splits what one seeded source makes into header, data,
// fill and noise, using the length the header states. The other two compare the notification with
// near misses of it and follow the echo's sequence numbers as calls for several interfaces mix.
TEST(DlogSource, MessagesAreOneRecordAndSomeNoise)
{
    DlogSource source(5);
    std::set<std::pair<int, int>> kinds;
    for (uint16_t id = 1; id <= 40; ++id) {
        SCOPED_TRACE(id);
        const Bytes m = source.NextMessage();
        ASSERT_GE(m.size(), 25u);
        EXPECT_EQ(Bytes(m.begin(), m.begin() + 4), (Bytes{0x12, 0x34, 0x56, 0x78}));
        EXPECT_EQ(m[4] | m[5] << 8, id);  // identifier, little-endian
        kinds.insert({m[6], m[7]});
        const std::size_t dataLength = m[8] | m[9] << 8;
        EXPECT_GE(dataLength, 4u);
        EXPECT_TRUE(std::all_of(m.begin() + 10, m.begin() + 18, [](uint8_t b) { return b == 0; }));
        // Fill up to a multiple of six, then 1 to 6 noise bytes without a sync start.
        const std::size_t recordSize = (18 + dataLength + 5) / 6 * 6;
        // With 4 data bytes a record holds 18 + 4 = 22 bytes, filled up to 24, so the shortest
        // message has 25 bytes with one byte of noise. A failure has to end the test here, because
        // the ranges below rely on the record ending inside the message.
        ASSERT_LT(recordSize, m.size());
        EXPECT_TRUE(std::all_of(m.begin() + 18 + dataLength, m.begin() + recordSize, [](uint8_t b) { return b == 0xFF; }));
        EXPECT_LE(m.size() - recordSize, 6u);
        EXPECT_EQ(std::find(m.begin() + recordSize, m.end(), 0x12), m.end());
    }
    EXPECT_EQ(kinds.size(), std::size(kLogRecordKinds));
    EXPECT_EQ(source.RecordsMade(), 40u);
    DlogSource again(5);
    EXPECT_EQ(again.NextMessage(), DlogSource(5).NextMessage());
}

TEST(DlogSource, RecognisesOnlyTheExactNotification)
{
    Bytes notification(21, 0);
    notification[1] = 0xA7;
    notification[2] = 0x13;
    EXPECT_TRUE(IsDlogNotification(notification));
    Bytes longer = notification;
    longer.push_back(0);
    Bytes otherCode = notification;
    otherCode[2] = 0x12;
    Bytes trailingByte = notification;
    trailingByte[20] = 1;
    for (const Bytes &other : {longer, otherCode, trailingByte, Bytes(notification.begin(), notification.end() - 1)})
        EXPECT_FALSE(IsDlogNotification(other));
}

TEST(IpEcho, CountsItsOwnSequencePerInterface)
{
    IpEcho echo;
    const Bytes message{0xA5, 1, 2, 3, 4};
    const struct {
        uint8_t iface;
        uint8_t firstByte;
    } steps[] = {{2, 0xA0}, {2, 0xA1}, {5, 0xA0}, {2, 0xA2}};
    for (const auto &step : steps) {
        const Bytes out = echo.Echo(step.iface, message);
        EXPECT_EQ(out[0], step.firstByte);
        EXPECT_EQ(Bytes(out.begin() + 1, out.end()), Bytes(message.begin() + 1, message.end()));
    }
    for (int i = 0; i < 12; ++i)
        echo.Echo(7, message);
    // The first 12 echoes use 0 to 11, so the 13th carries 12 (0xC) beside the 0xA kept from the
    // message.
    EXPECT_EQ(echo.Echo(7, message)[0], 0xAC);
    for (int i = 0; i < 3; ++i)
        echo.Echo(7, message);
    EXPECT_EQ(echo.Echo(7, message)[0], 0xA0);  // wraps after 15
}

}  // namespace
}  // namespace kvtsim
