// SPDX-License-Identifier: MIT
#include "core/plainsampleline.h"

#include "core/lenientnumbers.h"
#include "core/sessiontypes.h"
#include "core/surveycsv.h"

namespace {

using lenient_detail::IsDigit;

// Reads the line from its start; every step fails on anything but the plain form.
class PlainCursor {
public:
    explicit PlainCursor(std::string_view line) : p(line.data()), end(line.data() + line.size()) {}

    // 1 to 18 digits (far from the int64 limits).
    bool Digits(int64_t &value)
    {
        const char *const start = p;
        int64_t v = 0;
        for (; p < end && IsDigit(*p) && p - start < int(lenient_detail::kSafeIntDigits); ++p)
            v = v * 10 + (*p - '0');
        value = v;
        return p > start && !(p < end && IsDigit(*p));
    }

    // A decimal in the plain form of ReadPlainDecimal.
    bool Decimal(double &value)
    {
        const char *const next = ReadPlainDecimal(p, end, value);
        if (!next)
            return false;
        p = next;
        return true;
    }

    bool Take(char c)
    {
        if (p == end || *p != c)
            return false;
        ++p;
        return true;
    }

    // A comma, or the line's end (after the last field a sample needs).
    bool FieldEnd() { return p == end || Take(','); }

private:
    const char *p;
    const char *const end;
};

} // namespace

bool ReadPlainSampleLine(std::string_view line, PlainSample &sample)
{
    PlainCursor cursor(line);
    int64_t hour = 0, minute = 0, second = 0, scan = 0, channel = 0, squint = 0;
    const bool plainStart = cursor.Digits(hour) && cursor.Take(':') && cursor.Digits(minute) &&
                            cursor.Take(':') && cursor.Digits(second) && cursor.Take(',') &&
                            cursor.Digits(scan) && cursor.Take(',') && cursor.Digits(channel) &&
                            cursor.Take(',') && cursor.Digits(squint) && cursor.Take(',');
    if (!plainStart || hour > 23 || minute > 59 || second > 59 || channel < kFirstChannel ||
        channel > kLastChannel || squint != kSquint)
        return false;
    for (std::size_t k = 0; k < sample.values.size(); ++k) {
        if (!cursor.Decimal(sample.values[k]))
            return false;
        // Between values a comma; after the last, the line's end or more fields.
        if (k + 1 < sample.values.size() ? !cursor.Take(',') : !cursor.FieldEnd())
            return false;
    }
    sample.time = {int(hour), int(minute), int(second)};
    sample.scan = uint8_t(scan);
    sample.channel = int32_t(channel);
    return true;
}
