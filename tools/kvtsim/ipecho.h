// SPDX-License-Identifier: MIT
// The terminal's answer on the IP interfaces: every message comes back on its interface,
// carrying the terminal's own 4-bit sequence number (low nibble of byte 0), which counts
// up per interface so that a receiver that drops repeats takes each echo.
#pragma once

#include "tpiresponder.h"

#include <array>
#include <cstdint>

namespace kvtsim {

class IpEcho {
public:
    // The echo of a message received on interface 1..7; the message must not be empty.
    Bytes Echo(uint8_t iface, Bytes message);

private:
    std::array<uint8_t, 7> next_{};  // next sequence number per interface
};

}  // namespace kvtsim
