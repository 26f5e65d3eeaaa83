// SPDX-License-Identifier: MIT
#include "rawclient.h"

#include "frame.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fr = tarvik::frame;
using Clock = std::chrono::steady_clock;

// A failed connect leaves fd_ at -1 instead of throwing; the other methods then fail at once, and
// a test checks Connected().
RawClient::RawClient(uint16_t port)
{
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawClient::~RawClient()
{
    if (fd_ >= 0)
        close(fd_);
}

bool RawClient::Send(const Bytes &bytes)
{
    // MSG_NOSIGNAL turns a write to a closed peer into an error return, where SIGPIPE would end
    // the whole test program. A partial write counts as failure.
    return fd_ >= 0 && send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::optional<uint8_t> RawClient::ReadByte(Clock::time_point deadline)
{
    // Waiting in slices of 20 ms makes the loop look at the deadline again even when nothing
    // arrives.
    while (fd_ >= 0 && !peerClosed_ && Clock::now() < deadline) {
        pollfd pfd{fd_, POLLIN, 0};
        if (poll(&pfd, 1, 20) <= 0)
            continue;
        uint8_t byte;
        const ssize_t n = recv(fd_, &byte, 1, 0);
        if (n == 1)
            return byte;
        // Both an orderly close (0) and a receive error (-1) end up here, and later reads return
        // nothing.
        peerClosed_ = true;
    }
    return std::nullopt;
}

std::optional<uint8_t> RawClient::SendFrame(uint8_t type, const Bytes &message)
{
    uint8_t frame[fr::kMaxFrame];
    std::size_t consumed = 0;
    // Only the first frame is encoded; `consumed` is not looked at, so a longer message would go
    // out incomplete.
    const std::size_t size = fr::encodeNextFrame(type, message.data(), message.size(), frame, &consumed);
    if (!Send(Bytes(frame, frame + size)))
        return std::nullopt;
    return ReadByte(Clock::now() + std::chrono::seconds(2));
}

std::optional<RawClient::Bytes> RawClient::ReceiveFrame(std::chrono::milliseconds timeout, bool acknowledge)
{
    const auto deadline = Clock::now() + timeout;
    fr::Parser parser;
    while (const auto byte = ReadByte(deadline)) {
        // Damaged frames are passed over without a NAK.
        if (parser.feed(*byte) == fr::ParseEvent::Frame) {
            if (acknowledge)
                Send({fr::kAck});
            return Bytes(parser.payload(), parser.payload() + parser.payloadSize());
        }
    }
    return std::nullopt;
}

bool RawClient::PeerCloses(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // Bytes sent before the close have to be drained first, because the close is only seen after
    // them.
    while (ReadByte(deadline)) {
    }
    return peerClosed_;
}
