// SPDX-License-Identifier: MIT
// The per-link state of the IP interfaces and the receiving step that drops
// retransmitted duplicates by their 4-bit sequence number.
#pragma once

#include "tarvik.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace tarvik::ip {

inline constexpr uint8_t kInterfaceCount = 7;       // interfaces 1..7
inline constexpr uint8_t kNoSequence = 0xFF;        // nothing passed on yet
inline constexpr uint16_t kMinMessageLength = 5;

// Written by application threads (open/close) and read by the link's dispatch thread.
struct IpLinkState {
    std::array<std::atomic<IpIfaceCallback>, kInterfaceCount> callbacks{};
    std::array<std::atomic<uint8_t>, kInterfaceCount> lastSequence{};
    std::atomic<bool> registered{false};  // the library's IP callback is on the link
};

inline bool validInterface(uint8_t iface) { return iface >= 1 && iface <= kInterfaceCount; }

// Stores the interface's callback (replacing an earlier one) and forgets its last
// sequence number, so the next message always passes.
void openInterface(IpLinkState &state, uint8_t iface, IpIfaceCallback callback);

// Clears the callback; true when the interface was open (callback set and registered).
bool closeInterface(IpLinkState &state, uint8_t iface);

bool anyInterfaceOpen(const IpLinkState &state);

// Passes a message on to its interface's callback unless it is shorter than 5 bytes or
// repeats the last sequence number (messages whose bytes 1 and 2 are A7 12 always
// pass). True when the message was passed on.
bool receive(IpLinkState &state, uint8_t iface, uint16_t length, const uint8_t *bytes);

}  // namespace tarvik::ip
