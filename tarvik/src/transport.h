// SPDX-License-Identifier: MIT
// The byte stream under a link: the serial port for links 0..32, the TCP connection
// for links 33..64.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvik {

bool transportWrite(uint8_t link, const uint8_t *bytes, uint16_t count);
// One read of what the transport has, 1..capacity bytes, waiting as a one-byte read of
// the transport does; 0 when that read would have failed. `origin` gets the
// transportOrigin of what was read.
std::size_t transportReadSome(uint8_t link, uint8_t *buffer, std::size_t capacity, uint32_t *origin);
// Which connection the transport reads from now: it changes when a socket link
// reconnects or closes. Bytes read from another are no longer the link's.
uint32_t transportOrigin(uint8_t link);
// Whether the connection of `origin` has ended (a socket link's peer hung up, say); a
// serial port never reports it.
bool transportLost(uint8_t link, uint32_t origin);
void transportWakeReader(uint8_t link);
void transportClose(uint8_t link);

}  // namespace tarvik
