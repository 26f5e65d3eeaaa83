#include "core/rssi.h"

#include "core/sessiontypes.h"

#include <cassert>
#include <charconv>

namespace {

// "," and the number in decimal, as "%d" gives it.
char *WriteCsvInteger(char *out, int32_t value)
{
    *out++ = ',';
    return std::to_chars(out, out + 11, value).ptr;
}

} // namespace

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
    std::string line;
    LocalTimeOfDayFormatter times;
    AppendCsvLine(line, times);
    return line;
}

void cRssi::AppendCsvLine(std::string &out, LocalTimeOfDayFormatter &times) const
{
    char line[kMaxCsvLineChars];
    char *end = times.Write(line, time);
    end = WriteCsvInteger(end, scan);
    end = WriteCsvInteger(end, channel);
    end = WriteCsvInteger(end, 0);  // the squint column
    for (double value : rssi) {
        *end++ = ',';
        end = WriteOneDecimal(end, value);
    }
    out.append(line, std::size_t(end - line));
}
