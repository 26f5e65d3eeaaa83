// SPDX-License-Identifier: MIT
// The JSON writer of tessaro-cli's --json output: what any JSON reader takes back as the
// same values, whatever bytes a file name or a terminal's text holds.
#include "cli/jsonwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the writer's text in two ways: character by character where the layout matters, and by
// reading it back with Qt's parser where only the values count. The parsing helper reports a
// syntax error together with the offending text but still returns the document, which is then
// null, so the size assertions in its callers stop the test before anything is looked up in it.
// The texts are built by chained calls on a fresh writer, with the outermost array or object
// closed before the text is asked for.
QJsonDocument Parse(const std::string &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << ": " << text;
    return document;
}

TEST(JsonWriter, NestsWithCommasOnlyBetweenMembers)
{
    JsonWriter json;
    json.BeginObject()
        .Key("a")
        .BeginArray()
        .Integer(1)
        .BeginObject()
        .EndObject()
        .BeginArray()
        .EndArray()
        .Null()
        .EndArray()
        .Key("b")
        .Bool(false)
        .Key("c")
        .BeginObject()
        .Key("d")
        .String("e")
        .EndObject()
        .EndObject();
    // The empty object and array inside "a" show that closing a level brings back the comma state
    // of the one around it. The text ends with a line feed after the last brace.
    EXPECT_EQ(json.Text(), "{\"a\":[1,{},[],null],\"b\":false,\"c\":{\"d\":\"e\"}}\n");
}

TEST(JsonWriter, NumbersReadBackAsTheSameDoubleAndNonFiniteOnesAreNull)
{
    const double values[] = {-77.71428571428571, -50.0, 0.1, -0.0, 1e300, 5e-324, 330.0000000001};
    JsonWriter json;
    json.BeginArray();
    for (double value : values)
        json.Number(value);
    json.Number(std::numeric_limits<double>::infinity())
        .Number(std::nan(""))
        .Integer(-9007199254740991LL);
    json.EndArray();
    // The 25 characters end at the first digit of 0.1, so this pins -50.0 being written as -50,
    // without a fraction.
    EXPECT_EQ(json.Text().substr(0, 25), "[-77.71428571428571,-50,0");
    const QJsonArray array = Parse(json.Text()).array();
    ASSERT_EQ(array.size(), 10);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(array[qsizetype(i)].toDouble(), values[i]) << i;
    EXPECT_TRUE(array[7].isNull());
    EXPECT_TRUE(array[8].isNull());
    // This is -(2^53 - 1); integers up to that size are exact in a double, so a reader that keeps
    // numbers as doubles loses nothing.
    EXPECT_EQ(array[9].toInteger(), -9007199254740991LL);
}

TEST(JsonWriter, TextsAreEscapedAndAlwaysValidUtf8)
{
    // The size is passed along with this array because a plain C string would end at the NUL after
    // "nul"; sizeof - 1 drops only the terminator.
    static const char kControls[] = "tab\tline\nnul\0bell\x07";
    const struct {
        std::string bytes;
        QString read;
    } cases[] = {
        {"plain", "plain"},
        {"quote \" backslash \\ slash /", "quote \" backslash \\ slash /"},
        {std::string(kControls, sizeof kControls - 1),
         QString::fromUtf8(kControls, sizeof kControls - 1)},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xa1",
         QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xa1")},
        // Stray, cut short, overlong, surrogate and beyond U+10FFFF: each byte replaced.
        {"a\xff"
         "b",
         QString::fromUtf8("a\xef\xbf\xbd"
                           "b")},
        {"end\xe2\x82", QString::fromUtf8("end\xef\xbf\xbd\xef\xbf\xbd")},
        {"\xc0\xaf", QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd")},
        {"\xed\xa0\x80", QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd")},
        {"\xf4\x90\x80\x80", QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd")},
    };
    for (const auto &c : cases) {
        JsonWriter json;
        // The same bytes serve as key and value, so both paths through the writer are held to the
        // same escaping.
        json.BeginObject().Key(c.bytes).String(c.bytes).EndObject();
        const QJsonObject object = Parse(json.Text()).object();
        ASSERT_EQ(object.size(), 1) << json.Text();
        EXPECT_EQ(object.begin().key(), c.read) << json.Text();
        EXPECT_EQ(object.begin().value().toString(), c.read) << json.Text();
    }
}

}  // namespace
