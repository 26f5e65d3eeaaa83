// One client connection: the terminal side of the link, the faults of this connection,
// and the terminal's answers to what arrives.
#pragma once

#include "faults.h"
#include "options.h"
#include "terminallink.h"
#include "tpiresponder.h"
#include "trace.h"

#include <atomic>

namespace kvtsim {

class ClientSession {
public:
    // The responder outlives the session: the terminal keeps its test mode and tuned
    // channel when a client reconnects.
    ClientSession(int fd, const SimOptions &options, TpiResponder &responder, uint64_t connection,
                  const Trace &trace);

    // Serves the client until it leaves, the hang-up fault ends the connection, `stop`
    // is set or `deadline` passes.
    void Run(const std::atomic<bool> &stop, Clock::time_point deadline);

    const LinkCounters &Counters() const { return link_.Counters(); }

private:
    void Handle(const ReceivedMessage &message);
    void HandleTpi(const Bytes &command);

    const SimOptions &options_;
    TpiResponder &responder_;
    const Trace &trace_;
    FaultInjector faults_;
    TerminalLink link_;
};

}  // namespace kvtsim
