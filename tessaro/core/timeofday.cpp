// SPDX-License-Identifier: MIT
#include "core/timeofday.h"

#include "core/lenientnumbers.h"

#include <ctime>

namespace {

// One number of a time of day; `pos` moves past it. False without digits.
bool ReadTimeNumber(std::string_view text, std::size_t &pos, int64_t &value)
{
    // ReadColon steps only over an existing character, so pos can at most equal text.size(), where
    // substr gives an empty view instead of throwing.
    const LeadingInt number = ReadLeadingInt(text.substr(pos));
    if (number.length == 0)
        return false;
    value = number.value;
    pos += number.length;
    return true;
}

bool ReadColon(std::string_view text, std::size_t &pos)
{
    if (pos >= text.size() || text[pos] != ':')
        return false;
    ++pos;
    return true;
}

int SecondsOfDay(const TimeOfDay &time)
{
    return time.hour * 3600 + time.minute * 60 + time.second;
}

} // namespace

bool ReadTimeOfDay(std::string_view text, TimeOfDay &time)
{
    std::size_t pos = 0;
    int64_t hour = 0, minute = 0, second = 0;
    // The chain stops at the first missing part: "12:30" fails at the second colon.
    const bool threeNumbers = ReadTimeNumber(text, pos, hour) && ReadColon(text, pos) &&
                              ReadTimeNumber(text, pos, minute) && ReadColon(text, pos) &&
                              ReadTimeNumber(text, pos, second);
    // The ranges are tested on the 64-bit values, before narrowing to int could make a huge number
    // look valid.
    if (!threeNumbers || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    time = {int(hour), int(minute), int(second)};
    return true;
}

SampleTime LocalTimeOn1970(const TimeOfDay &time)
{
    std::tm local{};
    local.tm_year = 70;
    local.tm_mon = 0;
    local.tm_mday = 1;
    local.tm_hour = time.hour;
    local.tm_min = time.minute;
    local.tm_sec = time.second;
    local.tm_isdst = -1;
    local.tm_wday = -1;  // set by a successful conversion, even one whose answer is -1
    const std::time_t converted = std::mktime(&local);
    // One hour east of UTC, 00:59:59 converts to -1, a valid time stamp, so the weekday and not
    // the result tells a failure.
    if (local.tm_wday != -1)
        return converted;
    return SecondsOfDay(time);  // not convertible: taken as UTC
}

SampleTime ParseTimeOfDay(std::string_view text, bool &ok)
{
    TimeOfDay time;
    ok = ReadTimeOfDay(text, time);
    return LocalTimeOn1970(ok ? time : TimeOfDay{});
}

Jan1970Clock::Jan1970Clock()
{
    midnight = LocalTimeOn1970({0, 0, 0});
    // With a constant offset 23:59:59 lies 86399 seconds after midnight. A change of one hour
    // makes it 82799 or 89999, and At then converts each time separately.
    uniformDay = LocalTimeOn1970({23, 59, 59}) - midnight == 86399;
}

SampleTime Jan1970Clock::At(const TimeOfDay &time) const
{
    return uniformDay ? midnight + SecondsOfDay(time) : LocalTimeOn1970(time);
}
