// SPDX-License-Identifier: MIT
#include "core/tpimessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TpiReply Decode(const Bytes &bytes)
{
    return DecodeTpiReply(bytes.size(), bytes.data());
}

// An RSSI7 reply with the given raw values, element 1 first.
Bytes Rssi7Reply(const std::array<uint32_t, 7> &raw)
{
    Bytes bytes{kTpiRssi7};
    for (uint32_t value : raw)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(value >> shift));
    return bytes;
}

} // namespace

TEST(TpiCommands, AreBuiltByteForByteWithTheirLogLines)
{
    const struct { TpiCommand command; Bytes bytes; const char *log; } cases[] = {
        {BuildExst(), {0xC9}, "Sending TPI EXST"},
        {BuildRqvn(), {0xD7}, "Sending TPI RQVN"},
        {BuildRqee(), {0xD9, 0x00, 0x00, 0x01, 0x06, 0x01}, "Sending TPI RQEE (requesting IMEI)"},
        {BuildEtst(), {0xC8}, "Sending TPI ETST"},
        {BuildUift(0), {0x9D, 0x00}, "Sending TPI UIFT"},
        {BuildUift(0x1234), {0x9D, 0x34}, "Sending TPI UIFT"},
        {BuildAnt7(), {0x1E, 0x00}, "Sending TPI ANT7"},
        {BuildL1rx(37), {0x19, 0, 0, 0, 0x25, 0, 0, 0, 0x25, 0, 0, 0, 0x25, 0, 0, 0, 0x25},
         "Sending TPI L1RX channel 37"},
        {BuildL1rx(251), {0x19, 0, 0, 0, 0xFB, 0, 0, 0, 0xFB, 0, 0, 0, 0xFB, 0, 0, 0, 0xFB},
         "Sending TPI L1RX channel 251"},
        // A negative channel is written as its unsigned bit pattern.
        {BuildL1rx(-1), {0x19, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0xFF, 0xFF, 0xFF, 0xFF},
         "Sending TPI L1RX channel -1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.command.bytes, c.bytes) << c.log;
        EXPECT_EQ(c.command.logText, c.log);
        EXPECT_LE(c.command.bytes.size(), 17u);
    }
}

TEST(TpiReplies, Rssi7RawValuesAreUnsignedSixtyFourthsAbove240dBDown)
{
    const TpiReply reply = Decode(Rssi7Reply({0x2400, 0, 0xFFFFFFFF, 0x80000000, 1, 0x3C00, 0x2401}));
    ASSERT_EQ(reply.kind, TpiReplyKind::Rssi7);
    const std::array<double, 7> expected{-96.0, -240.0, 67108623.984375, 33554192.0, -239.984375,
                                         0.0, -95.984375};
    EXPECT_EQ(reply.rssi, expected);
}

TEST(TpiReplies, Rssi7TextShowsOneDecimalAndEndsWithASpace)
{
    EXPECT_EQ(Rssi7Text({-96.0, -101.04, -99.96, 0.0, -240.0, 12.25, -88.44}),
              "TPI RSSI7: ant1:-96.0 ant2:-101.0 ant3:-100.0 ant4:0.0 ant5:-240.0 ant6:12.2 "
              "ant7:-88.4 ");
    // The largest raw value still fits.
    EXPECT_EQ(Rssi7Text({67108623.984375, 0, 0, 0, 0, 0, 0}).substr(0, 26),
              "TPI RSSI7: ant1:67108624.0");
}

// The program takes its locale from the environment; where numbers are written with a
// decimal comma the log text must still show a point.
TEST(TpiReplies, Rssi7TextKeepsTheDecimalPointInAnyLocale)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool commaLocale = false;
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
            commaLocale = true;
            break;
        }
    }
    const std::string text = Rssi7Text({-96.0, -101.04, 0.0, 12.25, -88.44, -240.0, 7.5});
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!commaLocale)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(text, "TPI RSSI7: ant1:-96.0 ant2:-101.0 ant3:0.0 ant4:12.2 ant5:-88.4 ant6:-240.0 "
                    "ant7:7.5 ");
}

TEST(TpiReplies, RsvnCarriesTwoNulTerminatedVersions)
{
    const struct { Bytes bytes; const char *cp; const char *dsp; } cases[] = {
        {{0xD8, 'C', 'P', '1', 0, 'D', '2', 0}, "CP1", "D2"},
        {{0xD8, 0, 'D', 'S', 'P', 0}, "", "DSP"},       // empty CP: DSP starts at byte 2
        {{0xD8, 'A', 0, 0}, "A", ""},
        {{0xD8, 'A', 0, 'B', 0, 0xEE, 0xEE}, "A", "B"},  // trailing bytes are not read
    };
    for (const auto &c : cases) {
        const TpiReply reply = Decode(c.bytes);
        ASSERT_EQ(reply.kind, TpiReplyKind::Rsvn) << c.cp;
        EXPECT_EQ(reply.cpVersion, c.cp);
        EXPECT_EQ(reply.dspVersion, c.dsp);
    }
    EXPECT_EQ(CpVersionText("1.2.3"), "Halvane CP 1.2.3");
    EXPECT_EQ(DspVersionText("4.5"), "Halvane DSP 4.5");
}

TEST(TpiReplies, RseeUnpacksTheIdentityDigits)
{
    const struct { Bytes bytes; const char *imei; } cases[] = {
        // L = 8, odd flag set: 15 digits, high nibble of byte 2 then low/high of bytes 3..9.
        {{0xDA, 0x08, 0x3A, 0x21, 0x43, 0x65, 0x87, 0x09, 0x21, 0x43}, "312345678901234"},
        // Odd flag clear: 14 digits, the high nibble of the last byte is ignored.
        {{0xDA, 0x08, 0x32, 0x21, 0x43, 0x65, 0x87, 0x09, 0x21, 0xF3}, "31234567890123"},
        // A counted nibble above 9 becomes "?"; the upper bits of L are not used.
        {{0xDA, 0xF2, 0xFA, 0xC1}, "?1?"},
        // No digits at all.
        {{0xDA, 0x01, 0x30}, ""},
        {{0xDA, 0x00, 0x38}, ""},
    };
    for (const auto &c : cases) {
        const TpiReply reply = Decode(c.bytes);
        ASSERT_EQ(reply.kind, TpiReplyKind::Rsee) << c.imei;
        EXPECT_EQ(reply.imei, c.imei);
    }
    EXPECT_EQ(ImeiText("35"), "Halvane IMEI: 35");
}

TEST(TpiReplies, ErrorReportsHaveTheirTexts)
{
    const struct { uint8_t code; TpiReplyKind kind; const char *text; } cases[] = {
        {0xF0, TpiReplyKind::Er00, "TPI Error ER00 - Internal Malfunction Detected"},
        {0xF1, TpiReplyKind::Er01, "TPI Error ER01 - L3 Message Not Recognized"},
        {0xF2, TpiReplyKind::Er02, "TPI Error ER02 - L3 Message Not Performed"},
        {0xF3, TpiReplyKind::Er03, "TPI Error ER03 - L3 Message Obsolete"},
        {0xF4, TpiReplyKind::Fcie, "TPI Error FCIE - Failed Code Integrity Error"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Decode({c.code}).kind, c.kind) << c.text;
        EXPECT_EQ(Decode({c.code, 1, 2, 3}).kind, c.kind) << c.text;
        EXPECT_EQ(TpiErrorText(c.kind), c.text);
        EXPECT_TRUE(IsTpiError(c.kind));
    }
    for (TpiReplyKind kind : {TpiReplyKind::Rssi7, TpiReplyKind::Rsvn, TpiReplyKind::Rsee,
                              TpiReplyKind::Unknown}) {
        EXPECT_EQ(TpiErrorText(kind), "");
        EXPECT_FALSE(IsTpiError(kind));
    }
}

// Replies cut short are never read past their end (the sanitizer build checks that too,
// since each case lives in a buffer of exactly its length) and decode as unknown.
TEST(TpiReplies, ShortOrMalformedRepliesAreUnknown)
{
    Bytes fullRssi7 = Rssi7Reply({1, 2, 3, 4, 5, 6, 7});
    fullRssi7.pop_back();
    const Bytes cases[] = {
        {},
        fullRssi7,                                       // 28 bytes
        {kTpiRssi7},
        {0xD8},                                          // no CP version at all
        {0xD8, 'C', 'P'},                                // CP without its NUL
        {0xD8, 'C', 'P', 0},                             // DSP missing
        {0xD8, 'C', 'P', 0, 'D'},                        // DSP without its NUL
        {0xDA},                                          // no length octet
        {0xDA, 0x01},                                    // no identity octet
        {0xDA, 0x08, 0x3A, 0x21, 0x43},                  // 15 digits announced, 5 present
        {0xDA, 0x02, 0x38},                              // 3 digits, the second needs byte 3
        {0x42},                                          // not a reply code at all
        {0xC9, 0x00},
    };
    for (const Bytes &bytes : cases) {
        auto heap = std::make_unique<uint8_t[]>(bytes.size() + (bytes.empty() ? 1 : 0));
        std::copy(bytes.begin(), bytes.end(), heap.get());
        const TpiReply reply = DecodeTpiReply(bytes.size(), heap.get());
        EXPECT_EQ(reply.kind, TpiReplyKind::Unknown) << FormatTpiBytes("reply:", bytes.size(), bytes.data());
        EXPECT_TRUE(reply.imei.empty() && reply.cpVersion.empty() && reply.dspVersion.empty());
    }
    EXPECT_EQ(DecodeTpiReply(0, nullptr).kind, TpiReplyKind::Unknown);
}

TEST(TpiReplies, FormatTpiBytesDumpsEveryByteInUpperCaseHex)
{
    const Bytes one{0x42};
    EXPECT_EQ(FormatTpiBytes(kUnknownTpiPrefix, one.size(), one.data()), "Unknown TPI message:  42");
    const Bytes several{0x00, 0xAB, 0x0F, 0xFF};
    EXPECT_EQ(FormatTpiBytes("x", several.size(), several.data()), "x 00 AB 0F FF");
    EXPECT_EQ(FormatTpiBytes("empty", 0, nullptr), "empty");
}
