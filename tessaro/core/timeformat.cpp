// SPDX-License-Identifier: MIT
#include "core/timeformat.h"

#include <ctime>

namespace {

// Turns time stamps into local-time text, either through strftime or through a formatter that
// converts one time stamp and counts on from it. Write asks InSpan whether the current span covers
// the time stamp; if not, it converts and starts a new span. InSpan confirms a span at its first
// reuse by converting its last second.
int32_t SecondOfDay(const std::tm &local)
{
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

char *WriteTwoDigits(char *out, int value)
{
    out[0] = char('0' + value / 10);
    out[1] = char('0' + value % 10);
    return out + 2;
}

char *WriteClock(char *out, int hour, int minute, int second)
{
    out = WriteTwoDigits(out, hour);
    *out++ = ':';
    out = WriteTwoDigits(out, minute);
    *out++ = ':';
    return WriteTwoDigits(out, second);
}

bool ToLocal(SampleTime t, std::tm &local)
{
    const std::time_t value = std::time_t(t);
    return localtime_r(&value, &local) != nullptr;
}

} // namespace

SampleTime CurrentTime()
{
    return SampleTime(std::time(nullptr));
}

std::string FormatLocalTime(SampleTime t, const char *format)
{
    std::tm local{};
    if (!ToLocal(t, local))
        return {};
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

bool LocalTimeOfDayFormatter::InSpan(SampleTime t)
{
    if (t < spanFirst || t > spanLast)
        return false;
    if (!spanChecked) {
        // Only now that a second time stamp falls in the span is it worth a conversion.
        spanChecked = true;
        std::tm local{};
        // A span begun at 10:15:20 has firstSecondOfDay 36920 and ends 2679 seconds later, so
        // 39599 (10:59:59) is expected.
        const int32_t expected = firstSecondOfDay + int32_t(spanLast - spanFirst);
        if (!ToLocal(spanLast, local) || SecondOfDay(local) != expected) {
            spanLast = spanFirst - 1;  // the offset changes within: convert each one
            return false;
        }
    }
    return true;
}

char *LocalTimeOfDayFormatter::Write(char *first, SampleTime t)
{
    if (InSpan(t)) {
        const int32_t second = firstSecondOfDay + int32_t(t - spanFirst);
        return WriteClock(first, second / 3600, second / 60 % 60, second % 60);
    }
    std::tm local{};
    if (!ToLocal(t, local))
        return first;
    // A leap second (second 60) starts no span.
    const int32_t secondOfHour = local.tm_min * 60 + local.tm_sec;
    spanFirst = t;
    // At minute 59, second 60, secondOfHour is 3600 and t - 1 leaves the span empty, so InSpan
    // rejects whatever comes next.
    spanLast = secondOfHour < 3600 ? t + (3599 - secondOfHour) : t - 1;
    firstSecondOfDay = SecondOfDay(local);
    // A span of one second needs no check: its only second was just converted.
    spanChecked = spanLast == spanFirst;
    return WriteClock(first, local.tm_hour, local.tm_min, local.tm_sec);
}
