#include "core/rssi.h"

#include "core/sessiontypes.h"

#include <cassert>
#include <cstdio>

cRssi::cRssi() : time(CurrentTime()), channel(0), rssi{}, scan(0) {}

cRssi::cRssi(uint8_t s, int32_t c, const RssiValues &values)
    : cRssi(s, CurrentTime(), c, values)
{
}

cRssi::cRssi(uint8_t s, SampleTime t, int32_t c, const RssiValues &values)
    : time(t), channel(c), rssi(values), scan(s)
{
    assert(c >= kFirstChannel && c <= kLastChannel && "rssi: channel out of range");
}

std::string cRssi::ToCsvLine() const
{
    std::string line = FormatLocalTime(time, "%H:%M:%S");
    char field[400];  // room for any double in %.1f
    std::snprintf(field, sizeof field, ",%d,%d,0", int(scan), int(channel));
    line += field;
    for (double value : rssi) {
        std::snprintf(field, sizeof field, ",%.1f", value);
        line += field;
    }
    return line;
}
