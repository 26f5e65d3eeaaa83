// SPDX-License-Identifier: MIT
#include "faults.h"

#include "core/tpimessages.h"
#include "seededrandom.h"

namespace kvtsim {

FaultInjector::FaultInjector(const FaultOptions &options, uint64_t seed, uint64_t connection)
    : options_(options), seed_(HashOf(seed, 0xFA017, connection))
{
}

// Each fault draws from a stream of its own, so setting one never shifts another's sequence.
bool FaultInjector::Draw(double probability, uint64_t stream, uint64_t &counter)
{
    return probability > 0.0 && Uniform01(HashOf(seed_, stream, counter++)) < probability;
}

bool FaultInjector::DropAck()
{
    return Draw(options_.dropAck, 1, ackDraws_);
}

bool FaultInjector::Corrupt()
{
    return Draw(options_.corrupt, 2, corruptDraws_);
}

std::optional<Bytes> FaultInjector::Shape(uint8_t commandCode, std::optional<Bytes> reply)
{
    if (HangupDue())
        return std::nullopt;  // the connection ends once its last reply is through
    if (commandCode == kTpiRqvn && options_.noIdentify)
        return std::nullopt;
    if (commandCode == kTpiAnt7) {
        if (options_.silentAfter >= 0 && ant7Answered_ >= options_.silentAfter)
            return std::nullopt;
        ++ant7Answered_;
    }
    if (!reply)
        return std::nullopt;
    ++replies_;
    if (options_.errorEvery > 0 && replies_ % options_.errorEvery == 0)
        return Bytes{kTpiEr01};
    return reply;
}

}  // namespace kvtsim
