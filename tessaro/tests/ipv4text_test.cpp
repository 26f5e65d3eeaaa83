// SPDX-License-Identifier: MIT
#include "core/ipv4text.h"

#include <gtest/gtest.h>

// Checks both directions between a 32-bit address and its dotted text. Formatting prints the top
// byte first, so 0xC0A80001 becomes 192.168.0.1. Parsing takes exactly four decimal fields and
// refuses blanks or signs around them.
TEST(Ipv4Text, FormatsMostSignificantByteFirst)
{
    EXPECT_EQ(FormatIpv4(0xC0A80001u), "192.168.0.1");
    EXPECT_EQ(FormatIpv4(0u), "0.0.0.0");
    EXPECT_EQ(FormatIpv4(0xFFFFFFFFu), "255.255.255.255");
}

TEST(Ipv4Text, ParsesFourDecimalOctetsOnly)
{
    // A leading zero does not mean octal: "010" is ten, 0x0A. Three digits are the limit, so
    // "0001" is refused although its value would fit.
    const struct { const char *text; bool ok; uint32_t address; } cases[] = {
        {"127.0.0.1", true, 0x7F000001u},
        {"192.168.0.1", true, 0xC0A80001u},
        {"0.0.0.0", true, 0u},
        {"255.255.255.255", true, 0xFFFFFFFFu},
        {"010.0.0.1", true, 0x0A000001u},
        {"127.0.0.256", false, 0},
        {"127.0.0", false, 0},
        {"127.0.0.1.5", false, 0},
        {"127..0.1", false, 0},
        {" 127.0.0.1", false, 0},
        {"127.0.0.1 ", false, 0},
        {"+1.0.0.1", false, 0},
        {"0001.0.0.1", false, 0},
        {"localhost", false, 0},
        {"", false, 0},
    };
    for (const auto &c : cases) {
        // The odd start value shows that a refused text leaves the output untouched.
        uint32_t address = 0x12345678u;
        EXPECT_EQ(ParseIpv4(c.text, address), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(address, c.ok ? c.address : 0x12345678u) << '"' << c.text << '"';
    }
}
