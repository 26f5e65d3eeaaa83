// SPDX-License-Identifier: MIT
// A loopback TCP proxy that misbehaves on purpose: between a client and a server it
// forwards every chunk of bytes in both directions, but now and then corrupts a byte,
// drops one, splits the chunk in two with a pause between, or holds it back for a while.
// The draws follow a seed; one connection pair at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace linksoak {

struct FaultRates {
    double corrupt = 0.0;  // per chunk: one byte XORed with a non-zero mask
    double drop = 0.0;     // per chunk: one byte left out
    double split = 0.0;    // per chunk: written in two parts with up to 2 ms between
    double delay = 0.0;    // per chunk: held back 1..20 ms first
};

struct FaultCounts {
    std::atomic<uint64_t> chunks{0}, corrupted{0}, dropped{0}, split{0}, delayed{0};
};

class FaultProxy {
public:
    // Listens on 127.0.0.1 at a free port; each accepted client is joined to a new
    // connection to 127.0.0.1:serverPort.
    FaultProxy(uint16_t serverPort, FaultRates rates, uint64_t seed);
    ~FaultProxy();
    FaultProxy(const FaultProxy &) = delete;
    FaultProxy &operator=(const FaultProxy &) = delete;

    bool Listening() const { return port_ != 0; }
    uint16_t Port() const { return port_; }
    const FaultCounts &Counts() const { return counts_; }

private:
    void Run(uint64_t seed);

    uint16_t serverPort_;
    FaultRates rates_;
    int listenFd_ = -1;
    int stopFd_ = -1;
    uint16_t port_ = 0;
    FaultCounts counts_;
    std::thread thread_;
};

}  // namespace linksoak
