// SPDX-License-Identifier: MIT
#include "dlogsource.h"

#include "seededrandom.h"
#include "tarvik.h"

#include <algorithm>
#include <iterator>

namespace kvtsim {
namespace {

constexpr uint8_t kSyncFirstByte = 0x12;
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordOverhead = 6 + kHeaderSize + 5;  // sync, identifier, header, fill
// A separate number for each kind of draw keeps a record's lengths and bytes from sharing hash
// inputs.
enum Stream : uint64_t { kDataLength = 1, kDataBytes, kNoiseLength, kNoiseBytes };

}  // namespace

bool IsDlogNotification(const Bytes &message)
{
    return message.size() == 21 && message[0] == 0x00 && message[1] == 0xA7 && message[2] == 0x13 &&
           std::all_of(message.begin() + 3, message.end(), [](uint8_t b) { return b == 0; });
}

Bytes DlogSource::NextMessage()
{
    const uint64_t n = records_++;
    // n counts from 0, so the tenth record (n = 9) starts the nine kinds again.
    const LogRecordKind kind = kLogRecordKinds[n % std::size(kLogRecordKinds)];
    // 4 plus a remainder of 0 to 36 gives 4 to 40 data bytes, so the high length byte below stays
    // 0.
    const auto dataLength = static_cast<uint16_t>(4 + HashOf(seed_, kDataLength, n) % 37);

    // Message header: interface, primitive, data length (little-endian), 8 bytes of 0.
    Bytes message(kHeaderSize + dataLength, 0);
    message[0] = kind.iface;
    message[1] = kind.primitive;
    message[2] = static_cast<uint8_t>(dataLength & 0xFF);
    message[3] = static_cast<uint8_t>(dataLength >> 8);
    for (uint16_t i = 0; i < dataLength; ++i)
        message[kHeaderSize + i] = static_cast<uint8_t>(HashOf(seed_, kDataBytes, n, i));

    // Room for 23 bytes besides the data, so 63 for 40 data bytes; afterwards cut to the size the
    // call returned.
    Bytes out(kRecordOverhead + dataLength);
    // The identifier is 16 bits wide, so it wraps to 0 at the 65536th record.
    const uint16_t size = Dlog_CreateVarnelMsg(static_cast<uint16_t>(n + 1), message.data(), out.data());
    out.resize(size);

    // Noise never holds the sync word's first byte, so no record seems to start inside it.
    const auto noise = 1 + HashOf(seed_, kNoiseLength, n) % 6;
    for (uint64_t i = 0; i < noise; ++i) {
        auto b = static_cast<uint8_t>(HashOf(seed_, kNoiseBytes, n, i));
        out.push_back(b == kSyncFirstByte ? 0x00 : b);
    }
    return out;
}

}  // namespace kvtsim
