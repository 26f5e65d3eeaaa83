// SPDX-License-Identifier: MIT
#include "identity.h"

#include <algorithm>

namespace kvtsim {
namespace {

// Checks an identity number and packs its ASCII digits into nibbles. PackIdentity does no checking
// of its own, so its callers must have run IsIdentityText; HasValidCheckDigit makes that test
// itself.
constexpr uint8_t kOddFlag = 0x08;
constexpr uint8_t kTypeImei = 0x02;
constexpr uint8_t kFiller = 0x0F;

uint8_t DigitAt(std::string_view digits, std::size_t index)
{
    // The filler takes the last octet's high nibble when the digit count is even.
    return index < digits.size() ? static_cast<uint8_t>(digits[index] - '0') : kFiller;
}

}  // namespace

bool IsIdentityText(std::string_view digits)
{
    return !digits.empty() && digits.size() <= 16 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool HasValidCheckDigit(std::string_view digits)
{
    // Without this an empty text would sum to 0 and pass.
    if (!IsIdentityText(digits))
        return false;
    int sum = 0;
    bool doubled = false;  // every second digit from the right, check digit excluded
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, doubled = !doubled) {
        int d = *it - '0';
        // A 6 doubles to 12 and counts as 1 + 2 = 3, which is 12 - 9.
        if (doubled && (d *= 2) > 9)
            d -= 9;
        sum += d;
    }
    return sum % 10 == 0;
}

std::vector<uint8_t> PackIdentity(std::string_view digits)
{
    // 15 digits give length 8, 16 digits give 9.
    const bool odd = digits.size() % 2 == 1;
    // digit count = 2 * length + odd - 2
    const auto length = static_cast<uint8_t>((digits.size() + 2 - (odd ? 1 : 0)) / 2);
    std::vector<uint8_t> out{length};
    out.push_back(static_cast<uint8_t>(DigitAt(digits, 0) << 4 | (odd ? kOddFlag : 0) | kTypeImei));
    // Then digits 2 and 3, 4 and 5, ...: the even-numbered digit in the low nibble.
    for (std::size_t i = 1; i < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(DigitAt(digits, i + 1) << 4 | DigitAt(digits, i)));
    return out;
}

}  // namespace kvtsim
