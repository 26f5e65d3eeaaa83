// SPDX-License-Identifier: MIT
// Numbers read the lenient way of the survey CSV reader: leading blanks and one sign
// allowed, reading stops at the first character that does not fit, and a text without
// digits gives zero. Independent of the process locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct LeadingInt {
    int64_t value = 0;       // saturated at the int64 limits
    std::size_t length = 0;  // characters taken, blanks and sign included; 0 without digits
};

// The decimal integer at the start of `text`.
LeadingInt ReadLeadingInt(std::string_view text);

// Sign, digits, decimal point and exponent at the start of `text`; 0.0 without a number.
// A number beyond the range of double gives an infinity, a tiny one zero.
double ReadLenientDouble(std::string_view text);
