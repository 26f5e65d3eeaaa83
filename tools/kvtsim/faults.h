// SPDX-License-Identifier: MIT
// Faults on demand: what the terminal does wrong, for tests and for showing how the
// program copes. One injector serves one client connection; its counters start afresh
// with every connection, its random draws follow from the seed.
#pragma once

#include "tpiresponder.h"

#include <cstdint>
#include <optional>

namespace kvtsim {

struct FaultOptions {
    int replyDelayMs = 0;     // wait before each reply
    double dropAck = 0.0;     // probability that a good frame is taken as lost: no ACK, no action
    double corrupt = 0.0;     // probability that one transmission of a reply frame is damaged
    long silentAfter = -1;    // ANT7 commands answered before the terminal goes quiet; -1 never
    bool noIdentify = false;  // RQVN is never answered
    long errorEvery = 0;      // every Nth reply is ER01 instead; 0 never
    long hangupAfter = 0;     // the connection is dropped after N replies; 0 never
};

class FaultInjector {
public:
    FaultInjector(const FaultOptions &options, uint64_t seed, uint64_t connection);

    int ReplyDelayMs() const { return options_.replyDelayMs; }
    // One draw each: whether this good frame goes unacknowledged, whether this
    // transmission of a reply frame is damaged.
    bool DropAck();
    bool Corrupt();

    // The reply that actually leaves for a command: nothing when the terminal keeps
    // quiet, ER01 for every Nth reply, else the responder's reply. Counts the replies.
    std::optional<Bytes> Shape(uint8_t commandCode, std::optional<Bytes> reply);
    // True once the connection has carried its last reply before the hang-up.
    bool HangupDue() const { return options_.hangupAfter > 0 && replies_ >= options_.hangupAfter; }

private:
    bool Draw(double probability, uint64_t stream, uint64_t &counter);

    FaultOptions options_;
    uint64_t seed_;
    uint64_t ackDraws_ = 0;
    uint64_t corruptDraws_ = 0;
    long replies_ = 0;
    long ant7Answered_ = 0;
};

}  // namespace kvtsim
