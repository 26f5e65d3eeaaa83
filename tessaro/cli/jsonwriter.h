// SPDX-License-Identifier: MIT
// One JSON document built value by value, for tessaro-cli's --json output: numbers as
// numbers (the shortest text that reads back as the same double), texts as valid UTF-8
// (a byte that is not part of a UTF-8 character becomes U+FFFD), commas where they belong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    JsonWriter &BeginObject();
    JsonWriter &EndObject();
    JsonWriter &BeginArray();
    JsonWriter &EndArray();
    // The next member's name; a value must follow.
    JsonWriter &Key(std::string_view name);

    JsonWriter &String(std::string_view text);
    // A number that is not finite has no JSON form and is written as null.
    JsonWriter &Number(double value);
    JsonWriter &Integer(long long value);
    // The integer, or null when there is none.
    JsonWriter &Integer(std::optional<long long> value);
    JsonWriter &Bool(bool value);
    JsonWriter &Null();

    // The document with a line end, once every object and array is closed.
    std::string Text() const { return text + "\n"; }

private:
    // Before a value or a key: the comma after an earlier one at the same level.
    void Separate();
    JsonWriter &Open(char bracket);
    JsonWriter &Close(char bracket);

    std::string text;
    // Per open object or array: whether it has a member or an element yet.
    std::vector<bool> started;
    bool afterKey = false;
};
