// SPDX-License-Identifier: MIT
#include "core/lenientnumbers.h"

#include "core/csvfield.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>

namespace lenient_detail {
namespace {

std::size_t SkipBlanks(std::string_view text, std::size_t p)
{
    while (p < text.size() && IsBlank(text[p]))
        ++p;
    return p;
}

// Moves past leading blanks and one sign; true for a minus.
bool SkipBlanksAndSign(std::string_view text, std::size_t &p)
{
    p = SkipBlanks(text, p);
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        return text[p++] == '-';
    return false;
}

std::size_t SkipDigits(std::string_view text, std::size_t p)
{
    while (p < text.size() && IsDigit(text[p]))
        ++p;
    return p;
}

// The same, also appending the digits to `value` (which wraps after 19 digits; callers
// only use it for up to kExactDigits of them).
std::size_t SkipDigits(std::string_view text, std::size_t p, uint64_t &value)
{
    for (; p < text.size() && IsDigit(text[p]); ++p)
        value = value * 10 + uint64_t(text[p] - '0');
    return p;
}

// The exponent after an "e" (sign and digits), clamped far beyond any double's range.
int64_t ReadExponent(std::string_view digits, bool negative)
{
    constexpr int64_t kLimit = 1'000'000'000;
    int64_t value = 0;
    for (char c : digits)
        value = std::min(value * 10 + (c - '0'), kLimit);
    return negative ? -value : value;
}

// mantissa / 10^k correctly rounded to a double, through the 64-bit significand of the
// x87 extended type: the quotient there is rounded once (off by at most half of its last
// bit), then rounded to a double. That second rounding is the correct one unless the
// quotient lies within one of its last bits of a midpoint between two doubles; such rare
// cases, and machines without that type, return false.
bool DivideByPowerOfTen(uint64_t mantissa, std::size_t k, double &value)
{
#if defined(__x86_64__) || defined(__i386__)
    static_assert(std::numeric_limits<long double>::digits == 64);
    // Powers of ten that the extended type holds exactly (5^27 < 2^64).
    static constexpr long double kExtendedPowers[] = {
        1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
        1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    if (k >= std::size(kExtendedPowers))
        return false;
    const long double quotient = static_cast<long double>(mantissa) / kExtendedPowers[k];
    uint64_t significand = 0;  // the first eight bytes, with the integer bit on top
    std::memcpy(&significand, &quotient, sizeof significand);
    constexpr unsigned kDroppedBits = 64 - std::numeric_limits<double>::digits;  // 11
    const uint64_t dropped = significand & ((uint64_t(1) << kDroppedBits) - 1);
    const uint64_t midpoint = uint64_t(1) << (kDroppedBits - 1);
    if (dropped + 1 >= midpoint && dropped <= midpoint + 1)
        return false;
    value = static_cast<double>(quotient);
    return true;
#else
    (void)mantissa;
    (void)k;
    (void)value;
    return false;
#endif
}

} // namespace

bool ReadLongMantissa(const char *numberStart, const char *end, uint64_t mantissa, std::size_t digits,
                      std::size_t fractionDigits, double &magnitude)
{
    if (digits <= kWholeDigits && DivideByPowerOfTen(mantissa, fractionDigits, magnitude))
        return true;
    // Forty digits keep the value far inside the range of normal doubles.
    if (digits > kPlainDigits)
        return false;
    const auto result = std::from_chars(numberStart, end, magnitude);
    return result.ec == std::errc() && result.ptr == end;
}

LeadingInt ReadLeadingIntInFull(std::string_view text)
{
    std::size_t p = 0;
    const bool negative = SkipBlanksAndSign(text, p);
    const std::size_t digitsStart = p;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t magnitude = 0;
    for (; p < text.size() && IsDigit(text[p]); ++p) {
        // magnitude * 10 + digit <= kMax, tested without a division per digit.
        const int digit = text[p] - '0';
        const bool fits = magnitude < kMax / 10 || (magnitude == kMax / 10 && digit <= kMax % 10);
        magnitude = fits ? magnitude * 10 + digit : kMax;
    }
    if (p == digitsStart)
        return {};
    return {negative ? -magnitude : magnitude, p};
}

double ReadLenientDoubleInFull(std::string_view text)
{
    std::size_t p = 0;
    const bool negative = SkipBlanksAndSign(text, p);
    const std::size_t numberStart = p;
    uint64_t mantissa = 0;  // the digits as one integer, while they are few enough
    p = SkipDigits(text, p, mantissa);
    std::size_t mantissaDigits = p - numberStart;
    std::size_t fractionDigits = 0;
    if (p < text.size() && text[p] == '.') {
        const std::size_t fractionStart = p + 1;
        p = SkipDigits(text, fractionStart, mantissa);
        fractionDigits = p - fractionStart;
        mantissaDigits += fractionDigits;
    }
    if (mantissaDigits == 0)
        return 0.0;
    int64_t exponent = 0;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        std::size_t q = p + 1;
        const bool negativeExponent = q < text.size() && text[q] == '-';
        if (q < text.size() && (text[q] == '+' || text[q] == '-'))
            ++q;
        const std::size_t exponentEnd = SkipDigits(text, q);
        if (exponentEnd > q) {
            exponent = ReadExponent(text.substr(q, exponentEnd - q), negativeExponent);
            p = exponentEnd;
        }
    }
    // A mantissa and a power of ten that are both exact in a double: one multiplication
    // or division rounds once, so it gives the correctly rounded value, the same one
    // from_chars gives. This covers the common forms ("-95.3", "-95.312500").
    const int64_t powerOfTen = exponent - int64_t(fractionDigits);
    if (mantissaDigits <= kWholeDigits && mantissa <= kExactMantissa && powerOfTen >= -kExactPowers &&
        powerOfTen <= kExactPowers) {
        const double whole = double(mantissa);
        const double value = powerOfTen < 0 ? whole / kPowersOfTen[-powerOfTen] : whole * kPowersOfTen[powerOfTen];
        return negative ? -value : value;
    }

    const std::string_view number = text.substr(numberStart, p - numberStart);
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the decimal exponent of the leading
        // significant digit tells which (digits before the point count up, zeros after
        // it count down).
        const std::size_t exponentMark = number.find_first_of("eE");
        const std::string_view significand = number.substr(0, exponentMark);
        const std::size_t point = std::min(significand.find('.'), significand.size());
        const std::size_t firstSignificant = significand.find_first_not_of("0.");
        int64_t scale = firstSignificant < point ? int64_t(point - firstSignificant)
                                                 : -int64_t(firstSignificant - point - 1);
        if (exponentMark != std::string_view::npos) {
            constexpr int64_t kLimit = 1'000'000'000;
            scale += std::clamp(ReadLeadingInt(number.substr(exponentMark + 1)).value, -kLimit, kLimit);
        }
        value = scale > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

} // namespace lenient_detail
