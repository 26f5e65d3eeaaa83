// SPDX-License-Identifier: MIT
#include "identity.h"

#include <gtest/gtest.h>

namespace kvtsim {
namespace {

// The survey program's reading of an RSEE body, written out independently: length
// octet, odd flag in the first identity octet, digits high-then-low as it reads them.
std::string ReadIdentity(const std::vector<uint8_t> &packed)
{
    const int length = packed.at(0) & 0x0F;
    const int odd = (packed.at(1) & 0x08) ? 1 : 0;
    const int count = 2 * length + odd - 2;
    std::string digits;
    std::size_t pos = 1;
    for (int i = 1; i <= count; ++i) {
        int nibble;
        if (i % 2 == 1)
            nibble = packed.at(pos++) >> 4;
        else
            nibble = packed.at(pos) & 0x0F;
        digits += nibble <= 9 ? static_cast<char>('0' + nibble) : '?';
    }
    return digits;
}

TEST(Identity, PacksDigitsSoThatTheProgramReadsThemBack)
{
    const struct {
        const char *digits;
        uint8_t lengthOctet;
        uint8_t firstOctet;
    } cases[] = {
        {"356938035643809", 0x08, 0x3A},   // the usual 15 digits: odd flag set, type 2
        {"49015420323751", 0x08, 0x42},    // even count: odd flag clear, filler nibble
        {"7", 0x01, 0x7A},
        {"1234567890123456", 0x09, 0x12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.digits);
        const auto packed = PackIdentity(c.digits);
        EXPECT_EQ(packed[0], c.lengthOctet);
        EXPECT_EQ(packed[1], c.firstOctet);
        EXPECT_EQ(packed.size(), 1u + c.lengthOctet);  // the length counts the identity octets
        EXPECT_EQ(ReadIdentity(packed), c.digits);
    }
}

TEST(Identity, EvenCountEndsWithFillerInTheUncountedNibble)
{
    const auto packed = PackIdentity("12");
    ASSERT_EQ(packed.size(), 3u);
    EXPECT_EQ(packed[2], 0xF2);
}

TEST(Identity, ChecksTextAndCheckDigit)
{
    EXPECT_TRUE(IsIdentityText(kDefaultImei));
    EXPECT_EQ(kDefaultImei.size(), 15u);
    EXPECT_TRUE(HasValidCheckDigit(kDefaultImei));
    EXPECT_FALSE(HasValidCheckDigit("356938035643808"));
    EXPECT_TRUE(HasValidCheckDigit("79927398713"));
    for (const char *bad : {"", "12a4", "12345678901234567", "-1"})
        EXPECT_FALSE(IsIdentityText(bad)) << bad;
}

}  // namespace
}  // namespace kvtsim
