// SPDX-License-Identifier: MIT
#include "core/onedecimal.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace {

// Below this, ten times the value stays under 2^52, where a double holds every half
// integer, and the tenths fit a 64-bit integer.
constexpr double kFastLimit = 1e14;

// The value in whole tenths, rounded as printf rounds: from the exact binary value, an
// exact half to even. Ten times the value is rounded to a double, but that rounding
// never crosses a half integer (the half is itself a double, so it would have been the
// nearer result); fma gives what the rounding dropped, which decides a seeming tie.
uint64_t RoundedTenths(double magnitude)
{
    const double tenfold = magnitude * 10.0;
    const auto tenths = uint64_t(tenfold);  // rounded down
    const double fraction = tenfold - double(tenths);
    if (fraction != 0.5)
        return fraction > 0.5 ? tenths + 1 : tenths;
    const double dropped = std::fma(magnitude, 10.0, -tenfold);
    const bool up = dropped > 0.0 || (dropped == 0.0 && tenths % 2 == 1);
    return up ? tenths + 1 : tenths;
}

} // namespace

char *WriteOneDecimal(char *first, double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < kFastLimit)) {
        // Large values, infinities and NaN: to_chars with a precision formats as printf
        // does in the C locale, only more slowly.
        const std::to_chars_result result =
            std::to_chars(first, first + kOneDecimalMaxChars, value, std::chars_format::fixed, 1);
        assert(result.ec == std::errc() && "onedecimal: buffer too small");
        return result.ptr;
    }
    const uint64_t tenths = RoundedTenths(magnitude);
    if (std::signbit(value))
        *first++ = '-';  // also for values that round to zero, as printf writes "-0.0"
    first = std::to_chars(first, first + 20, tenths / 10).ptr;
    *first++ = '.';
    *first++ = char('0' + tenths % 10);
    return first;
}
