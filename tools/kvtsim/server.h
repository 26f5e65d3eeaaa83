// SPDX-License-Identifier: MIT
// The TCP listener: one client at a time, the next one accepted after a disconnect.
#pragma once

#include "options.h"
#include "terminallink.h"
#include "terminalstate.h"
#include "trace.h"

#include <atomic>
#include <string>

namespace kvtsim {

class Server {
public:
    explicit Server(const SimOptions &options);
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Creates the DLOG dump and the reply record if they are asked for. On failure returns
    // false and sets `error`.
    bool OpenOutputs(std::string &error);
    // Binds and listens on the configured address and port. On failure returns false and
    // sets `error`.
    bool Listen(std::string &error);
    // "ADDRESS:PORT" of the bound socket, the port as the system picked it.
    std::string Endpoint() const;
    // Serves clients until `stop` is set or `deadline` passes.
    void Run(const std::atomic<bool> &stop, Clock::time_point deadline);

private:
    const SimOptions &options_;
    Trace trace_;
    TerminalState terminal_;
    int listenFd_ = -1;
    uint64_t connections_ = 0;
};

}  // namespace kvtsim
