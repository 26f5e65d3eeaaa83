// SPDX-License-Identifier: MIT
// Command-line options of the simulator.
#pragma once

#include "faults.h"
#include "sky.h"
#include "tpiresponder.h"

#include "cmdline/cmdline.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvtsim {

struct SimOptions {
    std::string listenAddress = "127.0.0.1";
    uint16_t port = 50005;  // 0 picks a free port
    long maxSeconds = 0;    // 0 runs until a signal
    uint64_t seed = 1;
    SourceDirection source;
    TerminalIdentity identity;
    FaultOptions faults;
    // The terminal's own sending: tries per reply frame and the wait for each ACK,
    // the values of a socket link.
    int tries = 1;
    int ackWaitMs = 1000;
    // The diagnostic log streamed after the client's DLOG notification.
    int dlogIntervalMs = 200;  // between two log messages
    long dlogRecords = 0;      // records in all; 0 streams without end
    std::string dlogDump;      // file for the acknowledged DLOG bytes; empty for none
    std::string recordFile;    // file for a line per RSSI7 reply (replyrecord.h); empty for none
    bool verbose = false;
};

struct ParsedOptions {
    SimOptions options;
    cmdline::Outcome outcome;  // what the command line asks for, or its usage error
};

ParsedOptions ParseOptions(const std::vector<std::string> &args);  // args without argv[0]
std::string UsageText();

}  // namespace kvtsim
