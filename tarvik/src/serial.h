// SPDX-License-Identifier: MIT
// Serial port driver internals that the link layer uses beside the Com_ exports.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvik {

// Reads what the port has, at least one byte and at most `capacity`, waiting as a
// one-byte Com_Read does; returns the count, 0 when the read failed or timed out.
std::size_t serialReadSome(uint8_t port, uint8_t *buffer, std::size_t capacity);

// Ends a read that is waiting on the port now (it reports failure), without the
// reopening that a line error causes. Used when a link is being closed.
void serialWakeReader(uint8_t port);

}  // namespace tarvik
