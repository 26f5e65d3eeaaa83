// SPDX-License-Identifier: MIT
#include "core/plainsampleline.h"

#include "core/lenientnumbers.h"
#include "core/sessiontypes.h"
#include "core/surveycsv.h"

namespace {

using lenient_detail::IsDigit;

// Eight whole digits and one decimal fit an int32 as tenths.
constexpr std::ptrdiff_t kMostWholeDigits = 8;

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

    // A decimal of at most eight digits before the point and one after it, as whole
    // tenths (within an int32); not -0, whose sign the tenths would lose, and nothing that
    // goes on as a longer number.
    bool Tenths(int32_t &tenths)
    {
        const char *q = p;
        const bool negative = q < end && *q == '-';
        if (q < end && (*q == '-' || *q == '+'))
            ++q;
        const char *const wholeStart = q;
        int32_t t = 0;
        for (; q < end && IsDigit(*q) && q - wholeStart < kMostWholeDigits; ++q)
            t = t * 10 + (*q - '0');
        bool hasDigits = q > wholeStart;
        t *= 10;
        if (q < end && *q == '.') {
            ++q;
            if (q < end && IsDigit(*q)) {
                t += *q++ - '0';
                hasDigits = true;
            }
        }
        if (!hasDigits || (q < end && (IsDigit(*q) || *q == '.' || *q == 'e' || *q == 'E')) ||
            (negative && t == 0))
            return false;
        tenths = negative ? -t : t;
        p = q;
        return true;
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

    const char *Position() const { return p; }
    void MoveTo(const char *position) { p = position; }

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
    // Between values a comma; after the last, the line's end or more fields.
    const auto separator = [&](std::size_t k) {
        return k + 1 < sample.values.size() ? cursor.Take(',') : cursor.FieldEnd();
    };
    const char *const valuesStart = cursor.Position();
    sample.inTenths = true;
    for (std::size_t k = 0; k < sample.tenths.size() && sample.inTenths; ++k)
        sample.inTenths = cursor.Tenths(sample.tenths[k]) && separator(k);
    if (!sample.inTenths) {
        cursor.MoveTo(valuesStart);
        for (std::size_t k = 0; k < sample.values.size(); ++k) {
            if (!cursor.Decimal(sample.values[k]) || !separator(k))
                return false;
        }
    }
    sample.time = {int(hour), int(minute), int(second)};
    sample.scan = uint8_t(scan);
    sample.channel = int32_t(channel);
    return true;
}
