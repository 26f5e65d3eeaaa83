// SPDX-License-Identifier: MIT
// The terminal's side of the link protocol, for tests: listens on a loopback TCP port
// or holds the master side of a pseudo-terminal, parses the library's frames with the
// shared codec, answers them as told, and sends frames and raw bytes of its own.
#pragma once

#include "frame.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvik::test {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

struct PeerFrame {
    uint8_t type;
    uint8_t lengthByte;
    Bytes payload;
};

class TestPeer {
public:
    enum class Reply { Ack, Nak, Silent };

    // A peer listening on 127.0.0.1 at a free port; it accepts one connection at a time.
    static std::unique_ptr<TestPeer> tcp();
    // A peer on the master side of a new pseudo-terminal.
    static std::unique_ptr<TestPeer> pty();
    ~TestPeer();

    uint16_t port() const { return port_; }
    const std::string &devicePath() const { return devicePath_; }

    void setReply(Reply reply) { reply_ = reply; }
    // Sends a whole message as frames, without waiting for the library's answers.
    void sendMessage(uint8_t type, const Bytes &message);
    void sendFrame(uint8_t type, const Bytes &payload);  // one frame, payload 1..255
    void sendRaw(const Bytes &bytes);

    // TCP: closes the current connection (the listener stays unless told otherwise).
    void dropConnection(bool stopListening = false);
    int connectionsAccepted() const { return accepted_; }

    // What the library sent, in arrival order.
    std::vector<PeerFrame> frames() const;
    std::vector<Bytes> messages() const;      // frames put back together
    std::string controls() const;              // 'A' per ACK byte, 'N' per NAK byte
    int damagedFrames() const;

    // Waits (bounded) until the condition holds; returns whether it did.
    bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds limit = 3000ms);
    bool waitForFrames(std::size_t count, std::chrono::milliseconds limit = 3000ms);
    bool waitForControls(std::size_t count, std::chrono::milliseconds limit = 3000ms);

private:
    TestPeer() = default;
    void start();
    void run();
    void onBytes(const uint8_t *bytes, std::size_t count);
    void writeBytes(const uint8_t *bytes, std::size_t count);

    bool tcp_ = false;
    int listenFd_ = -1;  // after start, used by the peer thread only
    int stopFd_ = -1;
    int ptySlaveFd_ = -1;
    uint16_t port_ = 0;
    std::string devicePath_;
    std::atomic<Reply> reply_{Reply::Ack};
    std::atomic<int> accepted_{0};
    std::atomic<bool> stopListening_{false};
    std::atomic<bool> listenerClosed_{false};

    mutable std::mutex mutex_;  // guards everything below
    int ioFd_ = -1;             // the connection or the pty master
    std::vector<PeerFrame> frames_;
    std::vector<Bytes> messages_;
    std::string controls_;
    int damaged_ = 0;
    frame::Parser parser_;
    frame::Reassembler reassembler_;

    std::thread thread_;
};

}  // namespace tarvik::test
