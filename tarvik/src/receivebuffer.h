// SPDX-License-Identifier: MIT
// What one read of the transport brought, handed to the frame parser one byte at a time:
// one system call per burst of bytes instead of one per byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvik {

class ReceiveBuffer {
public:
    static constexpr std::size_t kCapacity = 4096;

    // The next byte: a buffered one, else the first of a new read, `read(bytes, capacity)`
    // returning how many bytes it stored. False when the buffer was empty and the read
    // brought nothing, which is what a failed one-byte read would have said.
    template <typename Read>
    bool next(Read &&read, uint8_t *byte)
    {
        if (next_ == end_) {
            const std::size_t count = read(bytes_, kCapacity);
            next_ = 0;
            end_ = count <= kCapacity ? count : 0;
            if (end_ == 0)
                return false;
        }
        *byte = bytes_[next_++];
        return true;
    }

    // Forgets the bytes not handed out yet, as a purge or a close of the transport
    // would have discarded them unread.
    void discard() { next_ = end_ = 0; }
    std::size_t buffered() const { return end_ - next_; }

private:
    uint8_t bytes_[kCapacity] = {};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
};

}  // namespace tarvik
