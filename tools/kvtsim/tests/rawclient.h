// SPDX-License-Identifier: MIT
// A bare client of the link on a loopback socket, for what the library hides: whether
// the terminal hangs up, and the exact frames it sends.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

class RawClient {
public:
    using Bytes = std::vector<uint8_t>;

    explicit RawClient(uint16_t port);  // connects to 127.0.0.1:port
    ~RawClient();
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool Connected() const { return fd_ >= 0; }
    bool Send(const Bytes &bytes);
    // Sends a one-frame message and waits (bounded) for the byte that answers it.
    std::optional<uint8_t> SendFrame(uint8_t type, const Bytes &message);
    // Waits (bounded) for the next good frame, acknowledges it unless told not to, and
    // returns its payload.
    std::optional<Bytes> ReceiveFrame(std::chrono::milliseconds timeout, bool acknowledge = true);
    // True when the peer closes the connection within `timeout`.
    bool PeerCloses(std::chrono::milliseconds timeout);

private:
    // Next byte within the deadline; nothing on timeout or a closed connection.
    std::optional<uint8_t> ReadByte(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    bool peerClosed_ = false;
};
