// SPDX-License-Identifier: MIT
#include "core/ipv4text.h"

// Converts between a 32-bit address and its dotted text, taking one octet at a time from the most
// significant down, so text from the formatter parses back to the same number.
std::string FormatIpv4(uint32_t address)
{
    return std::to_string((address >> 24) & 0xFF) + "." + std::to_string((address >> 16) & 0xFF)
        + "." + std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

bool ParseIpv4(const std::string &text, uint32_t &address)
{
    uint32_t value = 0;
    size_t at = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (at >= text.size() || text[at] != '.')
                return false;
            ++at;
        }
        unsigned number = 0;
        size_t digits = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 4; ++at, ++digits)
            number = number * 10 + unsigned(text[at] - '0');
        // The digit loop takes up to four digits, so "0001" is refused for its length although its
        // value is 1.
        if (digits == 0 || digits > 3 || number > 255)
            return false;
        value = (value << 8) | number;
    }
    if (at != text.size())
        return false;
    address = value;
    return true;
}
