// SPDX-License-Identifier: MIT
#include "stuckterminal.h"

#include "sessiontestsupport.h"

#include "frame.h"
#include "testsupport/loopback.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace fr = tarvik::frame;

namespace {

// Appends the message as frames to `out`.
void AppendFrames(Bytes &out, const Bytes &message)
{
    // A message too long for one frame is spread over several; `used` tells how many of its bytes
    // the last frame took.
    std::size_t offset = 0;
    while (offset < message.size()) {
        uint8_t frame[fr::kMaxFrame];
        std::size_t used = 0;
        const std::size_t size = fr::encodeNextFrame(fr::kTypeTpi, message.data() + offset,
                                                     message.size() - offset, frame, &used);
        out.insert(out.end(), frame, frame + size);
        offset += used;
    }
}

// Writes what the socket takes now; the rest stays in `pending`.
void WriteSome(int fd, Bytes &pending)
{
    // MSG_DONTWAIT keeps a full socket from blocking the thread, and MSG_NOSIGNAL turns a closed
    // peer into an error instead of SIGPIPE. On an error `pending` is left as it was.
    const ssize_t n = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0)
        pending.erase(pending.begin(), pending.begin() + n);
}

}  // namespace

StuckTerminal::StuckTerminal()
{
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns.
    listenFd = testsupport::ListenLoopback(&port, 1);
    thread = std::thread([this] { Run(); });
}

StuckTerminal::~StuckTerminal()
{
    // Run sees the flag within about 10 ms, its poll timeout. listenFd is read only after the join
    // because Run closes it and sets it to -1 on accepting.
    stop = true;
    thread.join();
    if (listenFd >= 0)
        ::close(listenFd);
}

void StuckTerminal::Run()
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::seconds(60);
    int fd = -1;
    fr::Parser parser;
    Bytes pending;     // frames and ACK bytes not yet written
    int floodLeft = 20000;  // reports sent after it stopped reading
    uint32_t raw = 0x2000;
    while (!stop && Clock::now() < end) {
        // Once stuck, the socket is no longer polled for input, so the client's data piles up
        // unread. poll ignores the second entry while its descriptor is -1.
        pollfd fds[2] = {{fd < 0 ? listenFd : fd, short(fd < 0 || !stuck ? POLLIN : 0), 0},
                         {fd, short(pending.empty() ? 0 : POLLOUT), 0}};
        if (::poll(fds, 2, 10) <= 0)
            continue;
        if (fd < 0) {
            fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            ::close(listenFd);  // one connection only: reconnecting is refused
            listenFd = -1;
            continue;
        }
        if (fds[0].revents & POLLIN) {
            uint8_t buffer[256];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // Bytes that follow the first ANT7 in the same read are dropped without an ACK.
            for (ssize_t i = 0; i < n && !stuck; ++i) {
                if (parser.feed(buffer[i]) != fr::ParseEvent::Frame)
                    continue;
                // The ACK is queued ahead of the reply, so the client receives them in that order.
                pending.push_back(fr::kAck);
                switch (parser.payload()[0]) {
                case 0xD7: AppendFrames(pending, RsvnReply("CP STUCK", "DSP STUCK")); break;
                case 0xD9: AppendFrames(pending, RseeReply("350000000000003")); break;
                case 0x1E:  // the first ANT7: its report, then nothing is read any more
                    AppendFrames(pending, Rssi7Reply(raw++));
                    stuck = true;
                    break;
                default: break;
                }
            }
        }
        // Refilled only below 4096 bytes, so the flood goes no faster than the client reads and
        // `pending` stays small.
        if (stuck && floodLeft > 0 && pending.size() < 4096) {
            AppendFrames(pending, Rssi7Reply(raw++));
            --floodLeft;
        }
        if (!pending.empty())
            WriteSome(fd, pending);
    }
    if (fd >= 0)
        ::close(fd);
}
