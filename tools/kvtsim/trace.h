// SPDX-License-Identifier: MIT
// The --verbose output: one line per command, reply and link event on standard error.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kvtsim {

class Trace {
public:
    explicit Trace(bool on) : on_(on) {}
    bool On() const { return on_; }
    void Line(const std::string &text) const;
    // text, then " %02X" for every byte.
    void Bytes(const std::string &text, std::span<const uint8_t> bytes) const;

private:
    bool on_;
};

// A short name for a TPI message code, such as "ANT7" or "RSSI7"; "?" when unknown.
const char *TpiName(uint8_t code);

}  // namespace kvtsim
