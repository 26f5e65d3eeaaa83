// SPDX-License-Identifier: MIT
// Control characters of outside text shown as escapes: nothing that could end a log row,
// start a new one or drive a terminal survives, and everything else stays as it is.
#include "core/displaytext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(DisplayText, EscapesEveryControlCharacterAndKeepsTheRest)
{
    const struct {
        std::string text, shown;
    } cases[] = {
        {"KVT 2.7.1", "KVT 2.7.1"},
        {"", ""},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"21\0:00:00"s, "21\\x00:00:00"},
        {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
        {"\x01\x07\x08\x0b\x0c\x1f\x7f", "\\x01\\x07\\x08\\x0b\\x0c\\x1f\\x7f"},
        // C1 controls in their UTF-8 form (CSI, NEL); other UTF-8 text is left alone.
        {"\xc2\x9b" "2J \xc2\x85", "\\xc2\\x9b2J \\xc2\\x85"},
        {"Mast \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xc2\xa0", "Mast \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xc2\xa0"},
        {"\xc2", "\xc2"},  // a lead byte at the end stays
        {"C:\\path\\n", "C:\\path\\n"},  // backslashes stay
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(EscapeControlCharacters(c.text), c.shown);
        EXPECT_EQ(EscapeControlCharacters(c.shown), c.shown) << "escaping twice changes nothing";
    }
}

TEST(DisplayText, NoControlByteIsLeftInAnyByteValue)
{
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every += char(byte);
    const std::string shown = EscapeControlCharacters(every);
    for (char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << int(byte);
    }
}

}  // namespace
