// SPDX-License-Identifier: MIT
// The sample line as the program writes it ("12:00:07,3,17,0,-95.3,...", no blanks, no
// quotes, plain numbers), read in one pass without splitting it first. Any line that
// differs in the least is left to the general reader, which gives the same values for
// the lines taken here and the error texts for the others.
#pragma once

#include "core/rssi.h"
#include "core/timeofday.h"

#include <cstdint>
#include <string_view>

struct PlainSample {
    TimeOfDay time;
    uint8_t scan = 0;  // the low eight bits of the scan field
    int32_t channel = 0;
    // Values written with at most one decimal are kept as whole tenths, which the store
    // takes without a division; any other line has its values as doubles.
    bool inTenths = false;
    RssiTenths tenths{};
    RssiValues values{};

    // The values as doubles, whichever form they were read in.
    RssiValues Values() const { return inTenths ? ValuesOfTenths(tenths) : values; }
};

// True when `line` (trimmed) is such a line with a valid time, a channel in 1..251 and a
// squint of 0; `sample` then holds it. Fields after the seventh value are ignored.
bool ReadPlainSampleLine(std::string_view line, PlainSample &sample);
