// SPDX-License-Identifier: MIT
// One survey sample: the seven element strengths of one channel at one moment.
#pragma once

#include "core/timeformat.h"

#include <array>
#include <cstdint>

using RssiValues = std::array<double, 7>;
// The seven values in whole tenths of a dB, as a file written with one decimal holds them.
using RssiTenths = std::array<int32_t, 7>;

// The values that the texts of `tenths` read as ("-95.3" as -953 / 10, correctly rounded).
RssiValues ValuesOfTenths(const RssiTenths &tenths);

class cRssi {
public:
    // time = now, channel 0, all values 0.0; only fills new slots of an array.
    cRssi();
    // Both require 1 <= channel <= 251 (a programming error otherwise).
    cRssi(uint8_t scan, int32_t channel, const RssiValues &values);
    cRssi(uint8_t scan, SampleTime time, int32_t channel, const RssiValues &values);

    // In this order the small members share the last eight bytes: 72 bytes, not 80.
    SampleTime time;
    RssiValues rssi;
    int32_t channel;
    uint8_t scan;
};
