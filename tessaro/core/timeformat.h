// Time stamps of samples and parameters: signed whole seconds since 1970-01-01 00:00 UTC,
// shown in local time. Signed, so that a time of day on 1 January 1970 east of UTC
// (before the epoch) is kept as it is.
#pragma once

#include <cstdint>
#include <string>

using SampleTime = int64_t;

// The clock now, in whole seconds.
SampleTime CurrentTime();

// strftime of the local time of t; empty text when the conversion or formatting fails.
std::string FormatLocalTime(SampleTime t, const char *format);
