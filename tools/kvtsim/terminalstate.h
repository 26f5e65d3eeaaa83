// SPDX-License-Identifier: MIT
// What the terminal keeps from one client connection to the next: test mode and tuned
// channel, the sky's clock, the diagnostic log's position and the IP sequence numbers,
// and the files it writes as it goes.
#pragma once

#include "dlogsource.h"
#include "ipecho.h"
#include "options.h"
#include "outputfile.h"
#include "sky.h"
#include "tpiresponder.h"

namespace kvtsim {

struct TerminalState {
    explicit TerminalState(const SimOptions &options)
        : sky(options.source, options.seed), responder(options.identity, sky), dlog(options.seed)
    {
    }

    SkyModel sky;
    TpiResponder responder;
    DlogSource dlog;
    IpEcho ipEcho;
    OutputFile dlogDump{"the DLOG dump"};
    OutputFile replyRecord{"the reply record"};
};

}  // namespace kvtsim
