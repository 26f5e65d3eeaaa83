// SPDX-License-Identifier: MIT
// One survey sample: the seven element strengths of one channel at one moment.
#pragma once

#include "core/timeformat.h"

#include <array>
#include <cstdint>

using RssiValues = std::array<double, 7>;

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
