// SPDX-License-Identifier: MIT
#include "core/csvfield.h"
#include "core/lenientnumbers.h"
#include "core/timeofday.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

using Fields = std::vector<std::string>;

TEST(SplitCsvLine, DropsEmptyFieldsAndTrimsTheRest)
{
    const struct {
        std::string line;
        Fields fields;
    } cases[] = {
        {"", {}},
        {",,,", {}},
        {"a,b", {"a", "b"}},
        {"Site , Mast", {"Site", "Mast"}},
        {",a,,b,", {"a", "b"}},
        {"12:00:00,,1", {"12:00:00", "1"}},
        {"a, ,b", {"a", "", "b"}},  // a field of blanks stays, empty
        {"\ta\t,\tb\r", {"a", "b"}},
        {std::string("a\0b,c", 5), {std::string("a\0b", 3), "c"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitCsvLine(c.line), c.fields) << "line: " << c.line;
}

TEST(SplitCsvLine, ReadsQuotedFields)
{
    const struct {
        std::string line;
        Fields fields;
    } cases[] = {
        {R"(Path,"C:\a,b.csv")", {"Path", R"(C:\a,b.csv)"}},
        {R"(k,"say ""hi""")", {"k", R"(say "hi")"}},
        {R"(k,"")", {"k", ""}},                    // an empty quoted field is kept
        {R"(k,"  padded  ")", {"k", "  padded  "}},  // blanks inside quotes are kept
        {R"(k , "x" )", {"k", "x"}},
        {R"(k,"ab"cd,e)", {"k", "abcd", "e"}},     // text after the closing quote joins
        // A quote without a closing partner, or inside a field, is an ordinary character.
        {R"(k,"open,b)", {"k", "\"open", "b"}},
        {R"(k,it"s,b)", {"k", "it\"s", "b"}},
        {R"("a"",b)", {"\"a\"\"", "b"}},
        {R"("a""",b)", {"a\"", "b"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitCsvLine(c.line), c.fields) << "line: " << c.line;
}

// A line that ends inside a quoted field names that field, so that a reader can go on with
// the next line and split again from there.
TEST(SplitCsvLine, ReportsAQuoteLeftOpen)
{
    const struct {
        std::string line;
        std::size_t keptFields;
        std::optional<std::size_t> offset, index;
    } cases[] = {
        {R"(k,"closed")", 0, {}, {}},
        {R"(k,"open)", 0, 2, 1},
        {R"(k, "open,b)", 0, 2, 1},         // the field begins after the comma, blanks and all
        {R"("a"",b)", 0, 0, 0},             // a doubled quote does not close
        {R"(k,"x""")", 0, {}, {}},
        {R"(a,b,"c",d,"e)", 0, 10, 4},      // the closed quote before it counts as one field
        {R"(k,it"s)", 0, {}, {}},           // a quote inside a field opens nothing
        {R"("open)", 2, 0, 2},              // fields kept from earlier in the record count
    };
    for (const auto &c : cases) {
        Fields fields = {"kept 1", "kept 2"};
        const std::optional<OpenQuotedField> open = SplitCsvLineInto(c.line, fields, c.keptFields);
        EXPECT_EQ(open.has_value(), c.offset.has_value()) << c.line;
        if (open && c.offset) {
            EXPECT_EQ(open->offset, *c.offset) << c.line;
            EXPECT_EQ(open->index, *c.index) << c.line;
        }
        if (c.keptFields == 2) {
            EXPECT_EQ(fields, (Fields{"kept 1", "kept 2", "\"open"})) << c.line;
        }
    }
}

TEST(QuoteCsvField, QuotesOnlyWhatTheSplitterWouldChange)
{
    EXPECT_EQ(QuoteCsvField("1426 [DEBUG]"), "1426 [DEBUG]");
    EXPECT_EQ(QuoteCsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(QuoteCsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(QuoteCsvField(""), "\"\"");
    EXPECT_EQ(QuoteCsvField(" x"), "\" x\"");
    EXPECT_EQ(QuoteCsvField("a\nb"), "\"a\nb\"");
    EXPECT_EQ(QuoteCsvField("a\rb"), "\"a\rb\"");

    const std::string values[] = {"plain", "a,b", ",,", "\"", "\"\"", " lead", "trail\t", "",
                                  "x\"y,z", "\"quoted\"", "  ", "a\r\nb", "\n\n", "x\n\"y\",z"};
    for (const std::string &value : values) {
        const Fields fields = SplitCsvLine("Key," + QuoteCsvField(value));
        EXPECT_EQ(fields, (Fields{"Key", value})) << "value: [" << value << "]";
    }
}

TEST(ReadLeadingInt, ReadsLikeTheLenientReader)
{
    const struct {
        const char *text;
        int64_t value;
        std::size_t length;
    } cases[] = {
        {"42", 42, 2},   {"  -7x", -7, 4}, {"+3", 3, 2},  {"abc", 0, 0}, {"", 0, 0},
        {"-", 0, 0},     {"--1", 0, 0},    {"1.9", 1, 1}, {"300", 300, 3},
        {"99999999999999999999999", INT64_MAX, 23},
        {"-99999999999999999999999", -INT64_MAX, 24},
    };
    for (const auto &c : cases) {
        const LeadingInt number = ReadLeadingInt(c.text);
        EXPECT_EQ(number.value, c.value) << c.text;
        EXPECT_EQ(number.length, c.length) << c.text;
    }
}

TEST(ReadLenientDouble, ReadsSignDigitsPointAndExponent)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"-96.5", -96.5}, {" +1.25", 1.25}, {"7", 7.0},      {".5", 0.5},      {"5.", 5.0},
        {"1e2", 100.0},   {"1E-1x", 0.1},   {"2e", 2.0},     {"3e+", 3.0},     {"-4.5dB", -4.5},
        {"abc", 0.0},     {"", 0.0},        {"-", 0.0},      {".", 0.0},       {"nan", 0.0},
        {"inf", 0.0},     {"0x10", 0.0},    {"1e-400", 0.0}, {"0.0001e-320", 0.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ReadLenientDouble(c.text), c.value) << c.text;
    EXPECT_EQ(ReadLenientDouble("1e400"), HUGE_VAL);
    EXPECT_EQ(ReadLenientDouble("-123456e99999"), -HUGE_VAL);
    EXPECT_EQ(ReadLenientDouble("0.000001e310"), 1e304);
}

// Every decimal, short or long, reads to the double nearest to it: the same bits as
// from_chars gives, whichever way the reader takes.
TEST(ReadLenientDouble, ReadsDecimalsToTheNearestDouble)
{
    const char *texts[] = {
        "0.1",   "-95.3", "0.3",  "-0.0",  "123456789012345", "1234567890123456", "0.000000000000001",
        "9007199254740993", "2.2250738585072014", "999999999999999.9", "0.1234567890123456789",
        "12345678901234567890.5", "-100.05", "42.", "00000000000000000000.7",
        // Exponents and powers of ten at the edge of exactness, and mantissas at 2^53.
        "1e22", "1e23", "-1e-22", "1e-23", "9007199254740992e22", "9007199254740992e-22", "9007199254740993e-1",
        "0.9007199254740992e16", "123456789e-22", "4.9e-324", "2.2250738585072011e-308", "1.7976931348623157e308",
        "0e999", "-0.0e-5", "3.0000000000000004", "-95.29999999999999716", "-95.300000", "1.5e+0", "8.5E-01",
    };
    for (const char *text : texts) {
        const std::string_view number = text[0] == '-' ? text + 1 : text;
        double expected = 0.0;
        std::from_chars(number.data(), number.data() + number.size(), expected);
        if (text[0] == '-')
            expected = -expected;
        const double value = ReadLenientDouble(text);
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text << " read as " << value;
    }
}

// Random decimals with blanks, signs, many digits, exponents and text after them: each
// reads to the bits from_chars (and strtod) give for its number.
TEST(ReadLenientDouble, MatchesFromCharsOnRandomDecimals)
{
    std::mt19937 random(20261218);
    const auto pick = [&](int count) { return int(random() % unsigned(count)); };
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += char('0' + (pick(4) == 0 ? 0 : pick(10)));  // zeros more often
        return text;
    };
    const char *blanks[] = {"", " ", "\t", "  "};
    const char *after[] = {"", "dB", "x", ";", " 5", "e", "E+", ",7", "."};
    for (int i = 0; i < 200'000; ++i) {
        std::string number = digits(pick(21));
        if (pick(3) != 0)
            number += "." + digits(pick(21));
        if (number.find_first_of("0123456789") == std::string::npos)
            number.insert(0, 1, char('1' + pick(9)));
        if (pick(3) == 0)
            number += std::string(pick(2) ? "e" : "E") + (pick(3) == 0 ? "-" : pick(2) ? "+" : "") +
                      std::to_string(pick(250));
        const int sign = pick(3);
        const std::string text =
            std::string(blanks[pick(4)]) + (sign == 1 ? "-" : sign == 2 ? "+" : "") + number + after[pick(9)];

        double expected = 0.0;
        const auto result = std::from_chars(number.data(), number.data() + number.size(), expected);
        ASSERT_EQ(result.ec, std::errc()) << number;
        ASSERT_EQ(result.ptr, number.data() + number.size()) << number;
        if (sign == 1)
            expected = -expected;
        const double fromStrtod = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(std::memcmp(&fromStrtod, &expected, sizeof expected), 0) << text;
        const double value = ReadLenientDouble(text);
        ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << "'" << text << "' read as " << value;
    }
}

// Mantissas of 16 to 19 digits, too long for a double to hold exactly: the values of
// full-precision files ("%.17g"), including those that lie close to a midpoint between
// two doubles, where a careless division rounds twice.
TEST(ReadLenientDouble, MatchesFromCharsOnLongMantissas)
{
    std::mt19937_64 random(5318008);
    for (int i = 0; i < 300'000; ++i) {
        const uint64_t mantissa = (uint64_t(1) << 53) + random() % (10'000'000'000'000'000'000ull - (uint64_t(1) << 53));
        std::string number = std::to_string(mantissa);
        const std::size_t point = random() % (number.size() + 1);
        if (point < number.size())
            number.insert(number.size() - point, ".");
        double expected = 0.0;
        std::from_chars(number.data(), number.data() + number.size(), expected);
        const double value = ReadLenientDouble(number);
        ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << number << " read as " << value;
    }
}

TEST(ReadTimeOfDay, AcceptsThreeNumbersInRange)
{
    const struct {
        const char *text;
        bool ok;
        TimeOfDay time;
    } cases[] = {
        {"18:35:17", true, {18, 35, 17}},
        {"7:5:3", true, {7, 5, 3}},
        {" 7: 5: 3", true, {7, 5, 3}},
        {"23:59:59.999 trailing", true, {23, 59, 59}},
        {"+1:-0:2", true, {1, 0, 2}},
        {"00:00:00", true, {0, 0, 0}},
        {"24:00:00", false, {}},
        {"12:60:00", false, {}},
        {"12:00:60", false, {}},
        {"-1:00:00", false, {}},
        {"12:00", false, {}},
        {"12 :00:00", false, {}},
        {"12::00", false, {}},
        {"Time", false, {}},
        {"", false, {}},
        {"99999999999999999999:0:0", false, {}},
    };
    for (const auto &c : cases) {
        TimeOfDay time{-1, -1, -1};
        EXPECT_EQ(ReadTimeOfDay(c.text, time), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(time.hour, c.time.hour) << c.text;
            EXPECT_EQ(time.minute, c.time.minute) << c.text;
            EXPECT_EQ(time.second, c.time.second) << c.text;
        }
    }
}
