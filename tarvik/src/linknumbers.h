// SPDX-License-Identifier: MIT
// The link numbers: 0 is the null link, 1..32 are serial ports, 33..64 TCP connections.
// Every per-link table of the library is sized by the highest of them.
#pragma once

#include <cstdint>

namespace tarvik {

inline constexpr uint8_t kHighestLink = 64;
inline constexpr uint8_t kHighestSerialLink = 32;
inline constexpr uint8_t kFirstSocketLink = 33;

inline bool isSocketLink(uint8_t link) { return link >= kFirstSocketLink && link <= kHighestLink; }

}  // namespace tarvik
