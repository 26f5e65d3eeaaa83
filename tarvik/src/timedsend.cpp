// SPDX-License-Identifier: MIT
#include "timedsend.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace tarvik {

SendResult sendWithStallLimit(int fd, const uint8_t *bytes, std::size_t count,
                              std::chrono::milliseconds stallLimit)
{
    using Clock = std::chrono::steady_clock;
    auto progressDeadline = Clock::now() + stallLimit;
    std::size_t sent = 0;
    // Bounded in passes as well as in time: each pass writes or waits out part of the limit.
    for (int pass = 0; sent < count && pass < 100000; ++pass) {
        const ssize_t n = ::send(fd, bytes + sent, count - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            progressDeadline = Clock::now() + stallLimit;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return SendResult::Failed;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(progressDeadline - Clock::now());
        if (left.count() <= 0)
            return SendResult::Stalled;
        // Room, an error or the end of the connection wakes the wait; the next send tells which.
        pollfd out{fd, POLLOUT, 0};
        if (::poll(&out, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            return SendResult::Failed;
    }
    return sent == count ? SendResult::Sent : SendResult::Stalled;
}

}  // namespace tarvik
