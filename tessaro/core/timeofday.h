// SPDX-License-Identifier: MIT
// Times of day read from a survey file. A sample read from a file carries the time of day
// of its line on 1 January 1970, local time; east of UTC that lies before the epoch and
// is a negative time stamp.
#pragma once

#include "core/timeformat.h"

#include <string_view>

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Three decimal numbers separated by ":" (blanks and a sign before each number allowed,
// anything after the third ignored), in 0..23, 0..59 and 0..59. False otherwise.
bool ReadTimeOfDay(std::string_view text, TimeOfDay &time);

// The time stamp of `time` on 1 January 1970 in the local time zone.
SampleTime LocalTimeOn1970(const TimeOfDay &time);

// The text's time of day on 1 January 1970, local time. On failure ok is false and the
// result is 00:00:00 of that day.
SampleTime ParseTimeOfDay(std::string_view text, bool &ok);

// LocalTimeOn1970 for many lines: converts midnight once and adds the seconds of the day,
// unless the zone changed its offset during that day. Reads the time zone when built.
class Jan1970Clock {
public:
    Jan1970Clock();
    SampleTime At(const TimeOfDay &time) const;

private:
    SampleTime midnight = 0;
    bool uniformDay = false;
};
