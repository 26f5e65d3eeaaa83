// SPDX-License-Identifier: MIT
// The TPI commands exactly as the survey program sends them, and the reading of an
// RSSI7 reply's values, written out for the tests.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kvtsimtest {

using Bytes = std::vector<uint8_t>;

inline const Bytes kExst{0xC9}, kRqvn{0xD7}, kRqee{0xD9, 0x00, 0x00, 0x01, 0x06, 0x01}, kEtst{0xC8},
    kUift{0x9D, 0x00}, kAnt7{0x1E, 0x00};

// The channel four times, each as a 32-bit big-endian field.
inline Bytes L1rx(uint32_t channel)
{
    Bytes bytes{0x19};
    for (int field = 0; field < 4; ++field)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(channel >> shift));
    return bytes;
}

// The seven dB values of a 29-byte RSSI7 reply: raw / 64 - 240.
inline std::array<double, 7> Rssi7Values(const Bytes &reply)
{
    std::array<double, 7> values{};
    for (int k = 0; k < 7; ++k) {
        const uint8_t *p = reply.data() + 1 + 4 * k;
        values[k] = (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]) * 0.015625 - 240.0;
    }
    return values;
}

}  // namespace kvtsimtest
