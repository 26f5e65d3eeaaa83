// SPDX-License-Identifier: MIT
#include "replyrecord.h"

#include <cstdio>

namespace kvtsim {

// Builds the line by decoding up to seven big-endian 32-bit values from byte 1 on; a shorter
// message yields fewer columns.
std::string ReplyRecordLine(uint64_t report, int channel, bool acknowledged, const Bytes &rssi7)
{
    std::string line = std::to_string(report) + "," + std::to_string(channel) + (acknowledged ? ",1" : ",0");
    char value[32];
    for (std::size_t at = 1; at + 4 <= rssi7.size() && at < 29; at += 4) {
        const uint32_t raw = uint32_t{rssi7[at]} << 24 | uint32_t{rssi7[at + 1]} << 16 |
                             uint32_t{rssi7[at + 2]} << 8 | rssi7[at + 3];
        // Raw 7360 gives 7360 / 64 - 240 = -125.0.
        std::snprintf(value, sizeof value, ",%.1f", raw * 0.015625 - 240.0);
        line += value;
    }
    return line + "\n";
}

}  // namespace kvtsim
