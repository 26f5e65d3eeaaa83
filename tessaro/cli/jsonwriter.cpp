// SPDX-License-Identifier: MIT
#include "jsonwriter.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// The length of the UTF-8 character at the start of `text`, 0 when it does not start
// with a whole, shortest-form character of at most U+10FFFF that is no surrogate.
std::size_t Utf8Length(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs a non-empty text; the loop in String calls it only while bytes remain.
    const unsigned char first = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (first < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms and F5 upwards only codes above U+10FFFF, so they
    // fall through to 0, as does a stray continuation byte.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Catches overlong forms that the first byte lets through: E0 80 80 decodes to 0, below 0x800.
    const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

void JsonWriter::Separate()
{
    // The key has already placed the comma for this member, so its value only uses up the flag.
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!started.empty()) {
        if (started.back())
            text += ',';
        started.back() = true;
    }
}

JsonWriter &JsonWriter::Open(char bracket)
{
    Separate();
    text += bracket;
    // Pushed after Separate, which has to mark the enclosing level and not the new, still empty
    // one.
    started.push_back(false);
    return *this;
}

JsonWriter &JsonWriter::Close(char bracket)
{
    assert(!started.empty() && !afterKey && "jsonwriter: nothing open to close");
    started.pop_back();
    text += bracket;
    return *this;
}

JsonWriter &JsonWriter::BeginObject() { return Open('{'); }
JsonWriter &JsonWriter::EndObject() { return Close('}'); }
JsonWriter &JsonWriter::BeginArray() { return Open('['); }
JsonWriter &JsonWriter::EndArray() { return Close(']'); }

JsonWriter &JsonWriter::Key(std::string_view name)
{
    // Must come before afterKey is set, since String calls Separate, which would otherwise take
    // the name for a value and leave out the comma.
    String(name);
    text += ':';
    afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::String(std::string_view value)
{
    Separate();
    text += '"';
    for (std::size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            text += escaped;
        } else if (const std::size_t length = Utf8Length(value.substr(i)); length > 0) {
            text.append(value, i, length);
            i += length;
            continue;
        } else {
            // Replaces one byte and moves on by one, so the next byte gets its own chance to start
            // a character: E2 82 followed by x gives two replacements, then x.
            text += "\\ufffd";
        }
        ++i;
    }
    text += '"';
    return *this;
}

JsonWriter &JsonWriter::Number(double value)
{
    // Returns before Separate because Null calls it itself; a second call could add a stray comma.
    if (!std::isfinite(value))
        return Null();
    Separate();
    char digits[32];
    // The longest shortest-form double takes 24 characters, so 32 are enough; to_chars writes no
    // terminating zero, hence the append up to end.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
    return *this;
}

JsonWriter &JsonWriter::Integer(long long value)
{
    Separate();
    text += std::to_string(value);
    return *this;
}

JsonWriter &JsonWriter::Integer(std::optional<long long> value)
{
    return value ? Integer(*value) : Null();
}

JsonWriter &JsonWriter::Bool(bool value)
{
    Separate();
    text += value ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::Null()
{
    Separate();
    text += "null";
    return *this;
}
