// SPDX-License-Identifier: MIT
// A terminal on loopback that identifies itself, answers the first ANT7 and then stops
// reading for good while it goes on sending reports: the peer of the "stuck terminal"
// tests. It takes one connection and refuses any other.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

class StuckTerminal {
public:
    StuckTerminal();
    // Stops the peer thread (bounded) and closes everything.
    ~StuckTerminal();
    StuckTerminal(const StuckTerminal &) = delete;
    StuckTerminal &operator=(const StuckTerminal &) = delete;

    uint16_t Port() const { return port; }
    // True once it has stopped reading.
    bool Stuck() const { return stuck; }

private:
    void Run();

    int listenFd = -1;
    uint16_t port = 0;
    std::atomic<bool> stuck{false};
    std::atomic<bool> stop{false};
    std::thread thread;
};
