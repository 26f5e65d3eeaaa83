// SPDX-License-Identifier: MIT
// Writing a whole buffer to a stream socket without waiting for ever: a peer that stops
// reading fills the buffers on both sides, and a plain blocking send() then never returns.
// Shared by the link library and the terminal simulator.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tarvik {

enum class SendResult {
    Sent,     // every byte went out
    Failed,   // the connection reported an error (reset, closed, shut down)
    Stalled,  // no byte could be written for the whole stall limit
};

// Sends all `count` bytes on the connected stream socket `fd`, blocking or not. Waits while
// the socket's buffer is full, but gives up once no byte has gone out for `stallLimit`; a
// write that makes progress starts the limit afresh. A signal that interrupts a wait is
// waited out with the time that remains. Never raises SIGPIPE.
SendResult sendWithStallLimit(int fd, const uint8_t *bytes, std::size_t count,
                              std::chrono::milliseconds stallLimit);

}  // namespace tarvik
