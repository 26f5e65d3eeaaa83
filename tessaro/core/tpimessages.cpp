// SPDX-License-Identifier: MIT
#include "core/tpimessages.h"

#include "core/onedecimal.h"

#include <cstring>

namespace {

// Builds outgoing commands as exact bytes with their log texts, and decodes replies.
// DecodeTpiReply picks the kind from byte 0 and, for the kinds that carry fields, calls a decoder
// that checks the length before it reads and returns false when the message is too short. The text
// functions turn decoded fields or raw bytes into log lines.
void AppendBigEndian32(std::vector<uint8_t> &bytes, uint32_t value)
{
    bytes.push_back(uint8_t(value >> 24));
    bytes.push_back(uint8_t(value >> 16));
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
}

uint32_t ReadBigEndian32(const uint8_t *p)
{
    // Each byte is widened before the shift, because a promoted signed int could not hold a byte
    // of 0x80 or more shifted by 24.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool DecodeRssi7(std::size_t length, const uint8_t *bytes, TpiReply &reply)
{
    if (length < kRssi7Length)
        return false;
    // Value k starts at byte 1 + 4k, after the code, so the seventh ends at byte 28. Raw values
    // count steps of 1/64 from -240: 9216 gives 144 - 240 = -96.0.
    for (std::size_t k = 0; k < reply.rssi.size(); ++k)
        reply.rssi[k] = double(ReadBigEndian32(bytes + 1 + 4 * k)) * 0.015625 - 240.0;
    return true;
}

// The NUL-terminated string at bytes[start..length); false when no NUL ends it in time.
bool ReadTerminatedString(std::size_t length, const uint8_t *bytes, std::size_t start,
                          std::string &text, std::size_t &next)
{
    // start equals length when the previous string's NUL was the last byte; that is a missing
    // string, not an empty one.
    if (start >= length)
        return false;
    const void *nul = std::memchr(bytes + start, 0, length - start);
    if (!nul)
        return false;
    const std::size_t end = std::size_t(static_cast<const uint8_t *>(nul) - bytes);
    text.assign(reinterpret_cast<const char *>(bytes + start), end - start);
    next = end + 1;
    return true;
}

bool DecodeRsvn(std::size_t length, const uint8_t *bytes, TpiReply &reply)
{
    std::size_t next = 0;
    // The first string follows the code byte, and next carries the start of the second. After the
    // code, 41 00 42 00 gives "A" and "B".
    return ReadTerminatedString(length, bytes, 1, reply.cpVersion, next) &&
           ReadTerminatedString(length, bytes, next, reply.dspVersion, next);
}

// The digit packing of a mobile identity, starting at its length octet (byte 1).
bool DecodeRsee(std::size_t length, const uint8_t *bytes, TpiReply &reply)
{
    if (length < 3)
        return false;
    const int odd = (bytes[2] & 0x08) ? 1 : 0;
    // Each counted octet holds two nibbles, but the low one of byte 2 is no digit, and with an
    // even number of digits the last high nibble is unused. A count of 8 gives 15 digits with the
    // odd bit set and 14 without. A count of 0 gives none and leaves the IMEI empty.
    const int digits = 2 * (bytes[1] & 0x0F) + odd - 2;
    std::string imei;
    std::size_t pos = 2;
    for (int i = 1; i <= digits; ++i) {
        if (pos >= length)
            return false;
        // Odd digits come from a high nibble and then move pos on; even digits come from the low
        // nibble of the byte reached. With 1A 32 from byte 2 on, the digits are 1, 2, 3.
        const int nibble = (i % 2 == 1) ? bytes[pos++] >> 4 : bytes[pos] & 0x0F;
        // A nibble above 9 becomes '?' so that the digits after it keep their places.
        imei += nibble <= 9 ? char('0' + nibble) : '?';
    }
    reply.imei = std::move(imei);
    return true;
}

// The log line is "Sending TPI " + name + detail.
TpiCommand Command(std::vector<uint8_t> bytes, const std::string &name,
                   const std::string &detail = "")
{
    return TpiCommand{std::move(bytes), "Sending TPI " + name + detail, name};
}

} // namespace

TpiCommand BuildExst() { return Command({kTpiExst}, "EXST"); }
TpiCommand BuildRqvn() { return Command({kTpiRqvn}, "RQVN"); }
TpiCommand BuildRqee()
{
    return Command({kTpiRqee, 0x00, 0x00, 0x01, 0x06, 0x01}, "RQEE", " (requesting IMEI)");
}
TpiCommand BuildEtst() { return Command({kTpiEtst}, "ETST"); }
TpiCommand BuildUift(int value) { return Command({kTpiUift, uint8_t(value)}, "UIFT"); }
TpiCommand BuildAnt7() { return Command({kTpiAnt7, 0x00}, "ANT7"); }

TpiCommand BuildL1rx(int32_t channel)
{
    std::vector<uint8_t> bytes{kTpiL1rx};
    // Four fields of four bytes after the code make 17 bytes; channel 40 is 00 00 00 28 in each.
    for (int field = 0; field < 4; ++field)
        AppendBigEndian32(bytes, uint32_t(channel));
    return Command(std::move(bytes), "L1RX channel " + std::to_string(channel));
}

TpiReply DecodeTpiReply(std::size_t length, const uint8_t *bytes)
{
    TpiReply reply;
    if (length == 0 || !bytes)
        return reply;
    // Stays true for the kinds without a field decoder. The others set their kind before decoding,
    // so a failure has to discard the whole reply, including fields already filled.
    bool complete = true;
    switch (bytes[0]) {
    case kTpiRssi7: reply.kind = TpiReplyKind::Rssi7; complete = DecodeRssi7(length, bytes, reply); break;
    case kTpiRsvn: reply.kind = TpiReplyKind::Rsvn; complete = DecodeRsvn(length, bytes, reply); break;
    case kTpiRsee: reply.kind = TpiReplyKind::Rsee; complete = DecodeRsee(length, bytes, reply); break;
    case kTpiEr00: reply.kind = TpiReplyKind::Er00; break;
    case kTpiEr01: reply.kind = TpiReplyKind::Er01; break;
    case kTpiEr02: reply.kind = TpiReplyKind::Er02; break;
    case kTpiEr03: reply.kind = TpiReplyKind::Er03; break;
    case kTpiFcie: reply.kind = TpiReplyKind::Fcie; break;
    default: break;
    }
    // A reply cut short is reported as unknown, so that its bytes get logged.
    return complete ? reply : TpiReply{};
}

std::string FormatTpiBytes(const std::string &prefix, std::size_t length, const uint8_t *bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string text = prefix;
    // Each byte adds three characters, a blank and two hex digits.
    text.reserve(prefix.size() + 3 * length);
    for (std::size_t i = 0; i < length; ++i) {
        text += ' ';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

std::string Rssi7Text(const std::array<double, 7> &rssi)
{
    // "ant%d:%.1f " as printf writes it in the C locale: the program takes its locale
    // from the environment, where printf could write a decimal comma.
    std::string text = "TPI RSSI7: ";
    char value[kOneDecimalMaxChars];
    for (std::size_t k = 0; k < rssi.size(); ++k) {
        text += "ant" + std::to_string(k + 1) + ':';
        text.append(value, WriteOneDecimal(value, rssi[k]));
        text += ' ';
    }
    return text;
}

std::string CpVersionText(const std::string &cpVersion) { return "Halvane CP " + cpVersion; }
std::string DspVersionText(const std::string &dspVersion) { return "Halvane DSP " + dspVersion; }
std::string ImeiText(const std::string &imei) { return "Halvane IMEI: " + imei; }

std::string TpiErrorText(TpiReplyKind kind)
{
    switch (kind) {
    case TpiReplyKind::Er00: return "TPI Error ER00 - Internal Malfunction Detected";
    case TpiReplyKind::Er01: return "TPI Error ER01 - L3 Message Not Recognized";
    case TpiReplyKind::Er02: return "TPI Error ER02 - L3 Message Not Performed";
    case TpiReplyKind::Er03: return "TPI Error ER03 - L3 Message Obsolete";
    case TpiReplyKind::Fcie: return "TPI Error FCIE - Failed Code Integrity Error";
    default: return {};
    }
}

// The empty text of the default case is what marks a kind as no error, so a new error kind needs
// its own text in TpiErrorText.
bool IsTpiError(TpiReplyKind kind) { return !TpiErrorText(kind).empty(); }
