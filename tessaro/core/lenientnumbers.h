// SPDX-License-Identifier: MIT
// Numbers read the lenient way of the survey CSV reader: leading blanks and one sign
// allowed, reading stops at the first character that does not fit, and a text without
// digits gives zero. Independent of the process locale.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

struct LeadingInt {
    int64_t value = 0;       // saturated at the int64 limits
    std::size_t length = 0;  // characters taken, blanks and sign included; 0 without digits
};

namespace lenient_detail {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Integers below 10^18 never come near the int64 limits.
inline constexpr std::size_t kSafeIntDigits = 18;
// Digits that a uint64_t always holds (10^19 < 2^64), and the largest integer from which
// every smaller one is exact in a double.
inline constexpr std::size_t kWholeDigits = 19;
inline constexpr uint64_t kExactMantissa = uint64_t(1) << 53;
// The most digits ReadPlainDecimal takes.
inline constexpr std::size_t kPlainDigits = 40;
// Powers of ten that a double holds exactly.
inline constexpr int kExactPowers = 22;
inline constexpr double kPowersOfTen[kExactPowers + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Appends the digits from `p` on to `value` and returns where they end. The first few
// one by one (most runs end there), then eight at a time while eight are there (long
// mantissas), the rest one by one.
inline const char *AppendDigits(const char *p, const char *end, uint64_t &value)
{
    constexpr std::ptrdiff_t kFewDigits = 4;
    const char *const fewEnd = end - p > kFewDigits ? p + kFewDigits : end;
    for (; p < fewEnd && IsDigit(*p); ++p)
        value = value * 10 + uint64_t(*p - '0');
    if (p < fewEnd || p == end || !IsDigit(*p))
        return p;
    while (end - p >= 8) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, p, sizeof chunk);
        // Every byte is '0'..'9': its high half is 3 and adding 6 does not carry out of it.
        constexpr uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0ull;
        const bool allDigits =
            ((chunk & kHighHalves) | (((chunk + 0x0606060606060606ull) & kHighHalves) >> 4)) == 0x3333333333333333ull;
        if (!allDigits || std::endian::native != std::endian::little)
            break;
        // Pairs, then quads, then the eight: each step multiplies the first of two
        // neighbours by its power of ten and adds the second.
        chunk -= 0x3030303030303030ull;
        chunk = (chunk * 10 + (chunk >> 8)) & 0x00FF00FF00FF00FFull;
        chunk = (chunk * 100 + (chunk >> 16)) & 0x0000FFFF0000FFFFull;
        chunk = (chunk * 10000 + (chunk >> 32)) & 0xFFFFFFFFull;
        value = value * 100'000'000 + chunk;
        p += 8;
    }
    for (; p < end && IsDigit(*p); ++p)
        value = value * 10 + uint64_t(*p - '0');
    return p;
}

// The plain decimal [numberStart, end) whose mantissa a double does not hold exactly
// (`mantissa` is its digits as an integer when there are at most 19 of them), correctly
// rounded into `magnitude`; false when it has more than kPlainDigits digits.
bool ReadLongMantissa(const char *numberStart, const char *end, uint64_t mantissa, std::size_t digits,
                      std::size_t fractionDigits, double &magnitude);

// The complete rules of the two readers below, for every form.
LeadingInt ReadLeadingIntInFull(std::string_view text);
double ReadLenientDoubleInFull(std::string_view text);

} // namespace lenient_detail

// The decimal integer at the start of `text`. A field of a sample line is usually a few
// digits with no blank before them: that form is read here, anything else out of line.
inline LeadingInt ReadLeadingInt(std::string_view text)
{
    using namespace lenient_detail;
    std::size_t p = 0;
    int64_t value = 0;
    for (; p < text.size() && p < kSafeIntDigits && IsDigit(text[p]); ++p)
        value = value * 10 + (text[p] - '0');
    if (p == 0 || (p < text.size() && IsDigit(text[p])))
        return ReadLeadingIntInFull(text);
    return {value, p};
}

// The plain form of a decimal from `p` on: an optional sign, digits and an optional
// point with more digits, at most 40 digits and no exponent. Returns where it ends, with
// its correctly rounded value in `value`, or null when the text there has another form
// (it may still be a number: ReadLenientDouble reads every form). When the digits and
// hence the mantissa are few enough for a double to hold exactly, one division by an
// exact power of ten rounds once and gives the correctly rounded value; longer mantissas
// are read by from_chars.
inline const char *ReadPlainDecimal(const char *p, const char *end, double &value)
{
    using namespace lenient_detail;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    const char *const numberStart = p;
    uint64_t mantissa = 0;  // wraps beyond 19 digits, and is then not used
    p = AppendDigits(p, end, mantissa);
    std::size_t digits = std::size_t(p - numberStart);
    std::size_t fractionDigits = 0;
    if (p < end && *p == '.') {
        const char *const fractionStart = ++p;
        p = AppendDigits(p, end, mantissa);
        fractionDigits = std::size_t(p - fractionStart);
        digits += fractionDigits;
    }
    if (digits == 0 || (p < end && (*p == 'e' || *p == 'E')))
        return nullptr;
    double magnitude = 0.0;
    if (digits <= kWholeDigits && mantissa <= kExactMantissa)
        magnitude = double(mantissa) / kPowersOfTen[fractionDigits];
    else if (!ReadLongMantissa(numberStart, p, mantissa, digits, fractionDigits, magnitude))
        return nullptr;
    value = negative ? -magnitude : magnitude;
    return p;
}

// Sign, digits, decimal point and exponent at the start of `text`; 0.0 without a number.
// A number beyond the range of double gives an infinity, a tiny one zero. The plain form
// is read inline, anything else out of line.
inline double ReadLenientDouble(std::string_view text)
{
    double value = 0.0;
    if (ReadPlainDecimal(text.data(), text.data() + text.size(), value))
        return value;
    return lenient_detail::ReadLenientDoubleInFull(text);
}
