// SPDX-License-Identifier: MIT
// Socket driver internals that the link layer uses beside the socket_ exports.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvik {

// How long a connect may take before it is given up.
inline constexpr int kConnectTimeoutMs = 3000;

// One receive of at most `capacity` bytes on the link's connection, waiting until data
// comes; returns the count, 0 when the read failed or the peer closed the connection.
// `generation` (may be null) gets the socketGeneration of the connection read.
std::size_t socketReceive(uint8_t link, uint8_t *buffer, std::size_t capacity, uint32_t *generation);

// Changes whenever the link's connection is replaced or dropped.
uint32_t socketGeneration(uint8_t link);

// Whether the connection of `generation` has ended: replaced, dropped, or found closed
// by the peer or broken by a read or a write.
bool socketConnectionLost(uint8_t link, uint32_t generation);

// Shuts the reading side of the link's connection so that a blocked read returns.
void socketWakeReader(uint8_t link);

}  // namespace tarvik
