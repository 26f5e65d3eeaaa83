// SPDX-License-Identifier: MIT
// One client connection: the terminal side of the link, the faults of this connection,
// and the terminal's answers to what arrives: TPI replies, the diagnostic log after the
// DLOG notification, echoes on the IP interfaces.
#pragma once

#include "faults.h"
#include "options.h"
#include "terminallink.h"
#include "terminalstate.h"
#include "trace.h"

#include <atomic>
#include <deque>

namespace kvtsim {

class ClientSession {
public:
    // The terminal state outlives the session: a client that reconnects finds the
    // terminal as it left it.
    ClientSession(int fd, const SimOptions &options, TerminalState &terminal, uint64_t connection,
                  const Trace &trace);

    // Serves the client until it leaves, the hang-up fault ends the connection, `stop`
    // is set or `deadline` passes.
    void Run(const std::atomic<bool> &stop, Clock::time_point deadline);

private:
    void Handle(const ReceivedMessage &message);
    void HandleTpi(const Bytes &command);
    void HandleDlog(const Bytes &message);
    void HandleIp(uint8_t type, const Bytes &message);
    void OnFinished(uint8_t type, const Bytes &message, bool acknowledged);
    // Queues the next log message when one is due; returns when the next one will be.
    Clock::time_point StreamLog(Clock::time_point now);

    const SimOptions &options_;
    TerminalState &terminal_;
    const Trace &trace_;
    FaultInjector faults_;
    TerminalLink link_;
    bool logging_ = false;
    Clock::time_point nextLog_{};
    // The RSSI7 replies queued and not yet done with, oldest first (the link finishes
    // messages in the order they were queued): their report numbers and channels.
    struct MeasuredReply {
        uint64_t report;
        int channel;
    };
    std::deque<MeasuredReply> measuredReplies_;
};

}  // namespace kvtsim
