// SPDX-License-Identifier: MIT
#include "dlogrecord.h"

#include <cstring>

namespace tarvik::dlog {
namespace {

// Writes sync word, identifier bytes, header and data, then pads; shared by both forms.
uint16_t buildRecord(uint8_t idFirst, uint8_t idSecond, const uint8_t *message,
                     std::size_t headerSize, std::size_t dataLength, uint8_t *out) {
    // The 16-bit length can claim up to 65535 data bytes, so the check comes before any write to
    // out.
    if (dataLength > kMaxDataLength) return 0;
    std::memcpy(out, kSyncWord, sizeof kSyncWord);
    out[kIdOffset] = idFirst;
    out[kIdOffset + 1] = idSecond;
    const std::size_t bodySize = headerSize + dataLength;
    // When building in place, message equals out + kHeaderOffset; the six bytes written above end
    // just before it, so the header is still intact here.
    std::memmove(out + kHeaderOffset, message, bodySize);  // may build in place
    // A Varnel message with 5 data bytes gives 6 + 12 + 5 = 23, so one fill byte follows; a
    // multiple of 6 gets none.
    std::size_t total = kHeaderOffset + bodySize;
    while (total % kRecordAlignment != 0) out[total++] = kFillByte;
    return static_cast<uint16_t>(total);
}

}  // namespace

uint16_t varnelDataLength(const uint8_t *header) {
    return static_cast<uint16_t>(header[2] | (header[3] << 8));
}

uint16_t buildVarnelRecord(uint16_t id, const uint8_t *message, uint8_t *out) {
    // Low byte first, the order in which DlogStream::cut puts the identifier back together.
    return buildRecord(static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8), message,
                       kVarnelHeaderSize, varnelDataLength(message), out);
}

uint16_t buildOskaryRecord(uint16_t id, const uint8_t *message, uint8_t *out) {
    // Bytes 01 02 mean 258 here, but 513 to varnelDataLength.
    const std::size_t length = static_cast<std::size_t>((message[2] << 8) | message[3]);
    return buildRecord(static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id & 0xFF), message,
                       kOskaryHeaderSize, length, out);
}

}  // namespace tarvik::dlog
