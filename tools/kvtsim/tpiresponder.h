// SPDX-License-Identifier: MIT
// The terminal's answer to each TPI command: test mode, the tuned channel, the version
// texts and the identity, and RSSI7 reports from the sky model.
#pragma once

#include "identity.h"
#include "sky.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kvtsim {

using Bytes = std::vector<uint8_t>;

struct TerminalIdentity {
    std::string cpVersion = "KVTSIM-CP 2.7.1";
    std::string dspVersion = "KVTSIM-DSP 1.12";
    std::string imei{kDefaultImei};
};

class TpiResponder {
public:
    TpiResponder(TerminalIdentity identity, const SkyModel &sky);

    // The reply to one received TPI message, or nothing when the terminal answers that
    // command with silence (EXST, ETST, UIFT, a good L1RX).
    std::optional<Bytes> Respond(std::span<const uint8_t> command);

    bool InTestMode() const { return testMode_; }
    int TunedChannel() const { return channel_; }  // 0 until the first good L1RX
    // RSSI7 reports made so far; the latest one is report number ReportsMade().
    uint64_t ReportsMade() const { return reports_; }

private:
    Bytes Rssi7Reply();

    TerminalIdentity identity_;
    const SkyModel &sky_;
    bool testMode_ = false;
    int channel_ = 0;
    uint64_t reports_ = 0;  // the sky's clock: one tick per RSSI7
};

}  // namespace kvtsim
