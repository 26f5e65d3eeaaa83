// SPDX-License-Identifier: MIT
// A synthetic diagnostic log: one record after another in the terminal's record form,
// of a few interfaces of the firmware dictionary, each followed by a few noise bytes
// (which also let a reader cut the record before it, as a record is only complete once
// a byte follows it). Deterministic for a given seed.
#pragma once

#include "tpiresponder.h"

#include <cstdint>

namespace kvtsim {

// The DLOG notification that asks the terminal to start its log: 0x00 0xA7 0x13 and 18
// bytes 0x00.
bool IsDlogNotification(const Bytes &message);

struct LogRecordKind {
    uint8_t iface;
    uint8_t primitive;
};

// The interface/primitive pairs the log cycles through, in order: timer expiries, layer 1
// to radio resource indications and log-service indications.
inline constexpr LogRecordKind kLogRecordKinds[] = {
    {4, 0}, {0, 0}, {47, 0}, {4, 1}, {0, 1}, {47, 4}, {4, 2}, {0, 2}, {47, 3},
};

class DlogSource {
public:
    explicit DlogSource(uint64_t seed) : seed_(seed) {}

    // The next DLOG message: one record (identifiers 1, 2, 3, ...) and 1 to 6 noise bytes.
    Bytes NextMessage();
    uint64_t RecordsMade() const { return records_; }

private:
    uint64_t seed_;
    uint64_t records_ = 0;
};

}  // namespace kvtsim
