#include "core/timeformat.h"

#include <ctime>

SampleTime CurrentTime()
{
    return SampleTime(std::time(nullptr));
}

std::string FormatLocalTime(SampleTime t, const char *format)
{
    const std::time_t value = std::time_t(t);
    std::tm local{};
    if (!localtime_r(&value, &local))
        return {};
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}
