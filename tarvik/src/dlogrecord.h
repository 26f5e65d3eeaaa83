// SPDX-License-Identifier: MIT
// Layout of one diagnostic-log record and the two record builders.
//
// A record is: sync word 12 34 56 78, identifier, then a 12-byte message header
// (interface, primitive, data length, 8 further bytes) and the data. Records built
// here are padded with 0xFF up to a multiple of 6 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvik::dlog {

inline constexpr uint8_t kSyncWord[4] = {0x12, 0x34, 0x56, 0x78};
inline constexpr std::size_t kIdOffset = 4;
inline constexpr std::size_t kHeaderOffset = 6;        // the message header starts here
inline constexpr std::size_t kVarnelHeaderSize = 12;   // interface .. further header bytes
inline constexpr std::size_t kOskaryHeaderSize = 10;
inline constexpr std::size_t kRecordOverhead = kHeaderOffset + kVarnelHeaderSize;  // 18
inline constexpr std::size_t kMaxDataLength = 51200;
inline constexpr std::size_t kRecordAlignment = 6;
inline constexpr uint8_t kFillByte = 0xFF;

// Largest record either builder can write, fill included (18 + 51200 rounded up to 6).
inline constexpr std::size_t kMaxRecordSize =
    (kRecordOverhead + kMaxDataLength + kRecordAlignment - 1) / kRecordAlignment * kRecordAlignment;

// The information record the library writes at the top of each new log file.
inline constexpr uint8_t kInfoInterface = 0x2F;  // OS_DLOG_INTER
inline constexpr uint8_t kInfoPrimitive = 0x05;  // OSLOG_DLOG_INFO_IND_PID

// The message that tells the terminal a log client is listening.
inline constexpr std::size_t kNotificationSize = 21;
inline constexpr uint8_t kNotification[kNotificationSize] = {0x00, 0xA7, 0x13};

// Data length from a Varnel-form message header (bytes 2 and 3, little-endian).
uint16_t varnelDataLength(const uint8_t *header);

// Wrap a Varnel-form message (12-byte header + data) into a record at out, which must
// hold kMaxRecordSize bytes. Returns the record length, or 0 when the header's data
// length exceeds kMaxDataLength (nothing is written then). The message may already sit
// at out + kHeaderOffset, so a record can be built in place.
uint16_t buildVarnelRecord(uint16_t id, const uint8_t *message, uint8_t *out);

// The same for the Oskary form: identifier big-endian, 10-byte header whose length
// (bytes 2 and 3) is big-endian, 16 + L bytes before the fill.
uint16_t buildOskaryRecord(uint16_t id, const uint8_t *message, uint8_t *out);

}  // namespace tarvik::dlog
