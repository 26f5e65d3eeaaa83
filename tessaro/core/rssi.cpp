// SPDX-License-Identifier: MIT
#include "core/rssi.h"

#include "core/sessiontypes.h"

#include <cassert>

// Builds samples, checking the channel by assertion except in the default constructor, whose
// channel 0 would fail it.
cRssi::cRssi() : time(CurrentTime()), rssi{}, channel(0), scan(0) {}

cRssi::cRssi(uint8_t s, int32_t c, const RssiValues &values)
    : cRssi(s, CurrentTime(), c, values)
{
}

cRssi::cRssi(uint8_t s, SampleTime t, int32_t c, const RssiValues &values)
    : time(t), rssi(values), channel(c), scan(s)
{
    assert(c >= kFirstChannel && c <= kLastChannel && "rssi: channel out of range");
}

// A single division rounds once, so -953 gives the double nearest to -95.3.
RssiValues ValuesOfTenths(const RssiTenths &tenths)
{
    RssiValues values;
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = double(tenths[k]) / 10.0;
    return values;
}
