// SPDX-License-Identifier: MIT
#include "ipecho.h"

namespace kvtsim {

// Stamps a message with its interface's counter, which wraps from 15 to 0, and keeps the high
// nibble.
Bytes IpEcho::Echo(uint8_t iface, Bytes message)
{
    uint8_t &sequence = next_[(iface - 1) % next_.size()];
    message[0] = static_cast<uint8_t>((message[0] & 0xF0) | sequence);
    sequence = (sequence + 1) & 0x0F;
    return message;
}

}  // namespace kvtsim
