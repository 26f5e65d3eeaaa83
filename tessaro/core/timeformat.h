// SPDX-License-Identifier: MIT
// Time stamps of samples and parameters: signed whole seconds since 1970-01-01 00:00 UTC,
// shown in local time. Signed, so that a time of day on 1 January 1970 east of UTC
// (before the epoch) is kept as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using SampleTime = int64_t;

// The clock now, in whole seconds.
SampleTime CurrentTime();

// strftime of the local time of t; empty text when the conversion or formatting fails.
std::string FormatLocalTime(SampleTime t, const char *format);

// "%H:%M:%S" of the local time of one time stamp after another, the same text as
// FormatLocalTime gives, for writing many samples. A local-time conversion costs far more
// than the line it is written into, so after converting one time stamp the formatter
// counts on from it to the end of that local hour, once the hour's last second has been
// converted too and reads as the count says. A change of the UTC offset within the hour
// (summer time, also one at half past) makes it read otherwise, and then each time stamp
// of that hour is converted; no zone changes its offset twice within one hour. Reads the
// time zone as the conversions do; keep one formatter for one piece of text.
class LocalTimeOfDayFormatter {
public:
    static constexpr std::size_t kChars = 8;

    // Writes "HH:MM:SS" at `first` (room for kChars) and returns its end; writes nothing
    // and returns `first` when the conversion fails.
    char *Write(char *first, SampleTime t);

private:
    bool InSpan(SampleTime t);

    // Seconds counted on from spanFirst, whose local time is the second of the day
    // firstSecondOfDay, up to spanLast, the last second of that local hour.
    SampleTime spanFirst = 0;
    SampleTime spanLast = -1;
    int32_t firstSecondOfDay = 0;
    bool spanChecked = false;
};
