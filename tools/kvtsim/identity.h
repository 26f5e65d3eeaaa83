// SPDX-License-Identifier: MIT
// The terminal's identity number as the RSEE reply carries it: a length octet, then the
// digits packed two per octet (mobile identity element layout), digit 1 in the high
// nibble of the first octet next to the odd-count flag and the identity type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvtsim {

// A 15-digit number with a correct check digit.
inline constexpr std::string_view kDefaultImei = "356938035643809";

// True for 1 to 16 decimal digits: what the packing below can carry.
bool IsIdentityText(std::string_view digits);

// True when the last digit is the Luhn check digit of the others.
bool HasValidCheckDigit(std::string_view digits);

// The length octet followed by the packed identity octets. The digits must satisfy
// IsIdentityText.
std::vector<uint8_t> PackIdentity(std::string_view digits);

}  // namespace kvtsim
