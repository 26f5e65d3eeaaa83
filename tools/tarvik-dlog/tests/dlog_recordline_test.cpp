// SPDX-License-Identifier: MIT
#include "recordline.h"

#include <gtest/gtest.h>

using namespace tarvikdlog;

namespace {

// Feeds hand-made headers to formatRecordLine and compares complete lines, covering known names, a
// primitive beyond its interface's list, an interface with no primitive 0 and an unknown
// interface.
TEST(DlogToolRecordLine, NamesComeFromTheDictionary) {
    struct Case { uint8_t iface, prim; uint16_t length; std::string line; };
    const std::vector<Case> cases = {
        {47, 5, 12, "record 7: OS_DLOG_INTER/OSLOG_DLOG_INFO_IND_PID (47/5), 12 bytes"},
        {4, 0, 0, "record 7: L1T_RR_INTER/PHRR_FADE_COUNTER_EXPIRED_IND_PID (4/0), 0 bytes"},
        {47, 7, 1, "record 7: OS_DLOG_INTER/? (47/7), 1 bytes"},
        {1, 0, 513, "record 7: OBS:NOT_USED_INTER/? (1/0), 513 bytes"},
        {217, 0, 2, "record 7: ?/? (217/0), 2 bytes"},
    };
    for (const Case &c : cases) {
        // The length goes low byte first: 513 is 0x0201 and becomes 1, 2.
        const uint8_t header[12] = {c.iface, c.prim, static_cast<uint8_t>(c.length & 0xFF),
                                    static_cast<uint8_t>(c.length >> 8)};
        EXPECT_EQ(formatRecordLine(7, header), c.line);
    }
}

}  // namespace
