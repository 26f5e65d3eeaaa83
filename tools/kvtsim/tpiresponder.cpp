// SPDX-License-Identifier: MIT
#include "tpiresponder.h"

#include "core/tpimessages.h"
#include "identity.h"

#include <utility>

namespace kvtsim {
namespace {

constexpr std::size_t kL1rxMinLength = 5;  // code and the first channel field
constexpr int kLastChannel = 251;

// Needs at least four bytes. Widening before the shift matters: a plain uint8_t is promoted to a
// signed int, which a first byte of 0x80 or more would overflow.
uint32_t BigEndian32(std::span<const uint8_t> bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

void AppendBigEndian32(Bytes &out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendCString(Bytes &out, const std::string &text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

}  // namespace

// The sky is held by reference and must outlive the responder.
TpiResponder::TpiResponder(TerminalIdentity identity, const SkyModel &sky)
    : identity_(std::move(identity)), sky_(sky)
{
}

// EXST leaves the tuned channel alone, so a later ETST or UIFT can be followed by ANT7 without
// tuning again. Refused commands change no state.
std::optional<Bytes> TpiResponder::Respond(std::span<const uint8_t> command)
{
    if (command.empty())
        return Bytes{kTpiEr01};
    switch (command[0]) {
    case kTpiExst:
        testMode_ = false;
        return std::nullopt;
    case kTpiEtst:
    case kTpiUift:
        testMode_ = true;
        return std::nullopt;
    case kTpiRqvn: {
        Bytes reply{kTpiRsvn};
        AppendCString(reply, identity_.cpVersion);
        AppendCString(reply, identity_.dspVersion);
        return reply;
    }
    case kTpiRqee: {
        Bytes reply{kTpiRsee};
        const Bytes packed = PackIdentity(identity_.imei);
        reply.insert(reply.end(), packed.begin(), packed.end());
        return reply;
    }
    case kTpiL1rx: {
        if (command.size() < kL1rxMinLength)
            return Bytes{kTpiEr02};
        // Only the first channel field is read; any fields after it are ignored.
        const uint32_t channel = BigEndian32(command.subspan(1, 4));
        // The range is checked on the unsigned value, before the conversion to int, so 0xFFFFFFFF
        // is refused as too large instead of turning into -1.
        if (channel < 1 || channel > kLastChannel)
            return Bytes{kTpiEr02};
        channel_ = static_cast<int>(channel);
        return std::nullopt;
    }
    case kTpiAnt7:
        // Channel 0 cannot be tuned, so it serves as the mark for "none yet".
        if (!testMode_ || channel_ == 0)
            return Bytes{kTpiEr02};
        return Rssi7Reply();
    default:
        return Bytes{kTpiEr01};
    }
}

Bytes TpiResponder::Rssi7Reply()
{
    Bytes reply{kTpiRssi7};
    // The count is raised once per reply, so all seven values share one moment: 0 for the first
    // report, 1 for the second.
    for (double db : sky_.ElementRssiDb(channel_, reports_++))
        AppendBigEndian32(reply, RssiToRaw(db));
    return reply;
}

}  // namespace kvtsim
