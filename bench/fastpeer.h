// SPDX-License-Identifier: MIT
// A terminal for measuring the link: it answers every good frame at once, with its ACK
// and, when the TPI command has a reply, the reply frame in the same write. It never
// waits for the client's ACK of a reply and never retransmits, so a client spends on it
// the least that a peer speaking the protocol allows. The TPI answers are the
// simulator's own.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace bench {

class FastPeer {
public:
    // Listens on 127.0.0.1 at a free port and serves one connection at a time on its own
    // thread, each with a terminal in its starting state.
    FastPeer();
    ~FastPeer();
    FastPeer(const FastPeer &) = delete;
    FastPeer &operator=(const FastPeer &) = delete;

    uint16_t Port() const { return port_; }
    uint64_t FramesAnswered() const { return framesAnswered_; }

private:
    void Run();
    void Serve(int fd);

    int listenFd_ = -1;
    int stopFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<uint64_t> framesAnswered_{0};
    std::thread thread_;
};

}  // namespace bench
