// One survey sample: the seven element strengths of one channel at one moment.
#pragma once

#include "core/onedecimal.h"
#include "core/timeformat.h"

#include <array>
#include <cstdint>
#include <string>

using RssiValues = std::array<double, 7>;

class cRssi {
public:
    // time = now, channel 0, all values 0.0; only fills new slots of an array.
    cRssi();
    // Both require 1 <= channel <= 251 (a programming error otherwise).
    cRssi(uint8_t scan, int32_t channel, const RssiValues &values);
    cRssi(uint8_t scan, SampleTime time, int32_t channel, const RssiValues &values);

    // "%H:%M:%S,scan,channel,0,v1,...,v7" with one decimal per value, no line end.
    std::string ToCsvLine() const;
    // The same line appended to `out`; `times` carries local-time conversions over from
    // the lines before, so a whole file needs few of them.
    void AppendCsvLine(std::string &out, LocalTimeOfDayFormatter &times) const;

    // The longest line: the time, two numbers of up to 11 characters, the squint and the
    // seven values, each after its comma.
    static constexpr std::size_t kMaxCsvLineChars =
        LocalTimeOfDayFormatter::kChars + 2 * (1 + 11) + 2 + 7 * (1 + kOneDecimalMaxChars);

    SampleTime time;
    int32_t channel;
    RssiValues rssi;
    uint8_t scan;
};
