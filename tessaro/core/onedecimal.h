// SPDX-License-Identifier: MIT
// Signal strengths as survey files show them: one decimal, the same text as printf's
// "%.1f" gives (rounded from the exact binary value, half to even; "-0.0" for small
// negative values; "inf", "nan" and their negative forms), without printf's cost.
#pragma once

#include <cstddef>

// Room for the longest text: a sign, the 309 integer digits of the largest double, ".0".
inline constexpr std::size_t kOneDecimalMaxChars = 1 + 309 + 2;

// Writes the value at `first`, which must have room for kOneDecimalMaxChars, and returns
// the end of the text.
char *WriteOneDecimal(char *first, double value);
