// SPDX-License-Identifier: MIT
// A ring queue of received messages. One slot always stays free, so a queue of N
// slots holds at most N - 1 messages. Not locked itself: the link's queue lock guards it.
#pragma once

#include "frame.h"

#include <cstdint>
#include <cstring>

namespace tarvik {

template <std::size_t Slots>
class MessageQueue {
public:
    bool empty() const { return write_ == read_; }
    bool full() const { return (write_ + 1) % Slots == read_; }

    // Stores a message of 1..510 bytes; false (nothing stored) when full.
    bool push(const uint8_t *bytes, std::size_t length, uint8_t iface = 0)
    {
        if (full() || length > frame::kMaxMessage)
            return false;
        std::memcpy(slots_[write_], bytes, length);
        lengths_[write_] = static_cast<uint16_t>(length);
        ifaces_[write_] = iface;
        write_ = (write_ + 1) % Slots;
        return true;
    }

    // Moves the oldest message into `out` (510 bytes); false when empty.
    bool pop(uint8_t *out, uint16_t *length, uint8_t *iface = nullptr)
    {
        if (empty())
            return false;
        std::memcpy(out, slots_[read_], lengths_[read_]);
        *length = lengths_[read_];
        if (iface)
            *iface = ifaces_[read_];
        read_ = (read_ + 1) % Slots;
        return true;
    }

private:
    std::size_t write_ = 0;
    std::size_t read_ = 0;
    uint8_t slots_[Slots][frame::kMaxMessage] = {};
    uint16_t lengths_[Slots] = {};
    uint8_t ifaces_[Slots] = {};
};

}  // namespace tarvik
