// SPDX-License-Identifier: MIT
#include "core/displaytext.h"

namespace {

// Copies a text byte by byte, replacing control characters with visible escapes; AppendHexEscape
// writes the high half of a byte first, so 0x1B comes out as \x1b.
void AppendHexEscape(std::string &out, unsigned char byte)
{
    static const char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

bool IsC0OrDelete(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

bool StartsC1Control(std::string_view text, std::size_t at)
{
    // A 0xC2 at the very end of the text has no second byte to test and counts as ordinary.
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size()
        && static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

} // namespace

std::string EscapeControlCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Tested first because 0xC2 by itself is no C0 character and would be copied unchanged;
        // the increment below consumes the pair's second byte.
        if (StartsC1Control(text, at)) {
            AppendHexEscape(out, byte);
            AppendHexEscape(out, static_cast<unsigned char>(text[++at]));
        } else if (!IsC0OrDelete(byte)) {
            out += text[at];
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else {
            AppendHexEscape(out, byte);
        }
    }
    return out;
}
