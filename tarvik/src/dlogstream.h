// SPDX-License-Identifier: MIT
// The stream buffer of one diagnostic-log capture: keeps the bytes not yet cut into
// records and cuts complete records out of them.
#pragma once

#include "dlogrecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarvik::dlog {

class DlogStream {
public:
    static constexpr std::size_t kCapacity = 205868;

    // Moves the unparsed bytes to the front and appends count new bytes. The unparsed
    // rest is never longer than one record, so any 16-bit feed fits; should a larger
    // feed ever arrive, the oldest bytes make room and the buffer never overflows.
    void append(const uint8_t *bytes, std::size_t count);

    // Cuts every complete record that has at least one byte after it. onRecord(id,
    // header) gets the identifier and a pointer to the message header (the data follows);
    // it returns false to stop cutting (for example when the capture was closed).
    template <typename OnRecord>
    void cut(OnRecord &&onRecord);

    std::size_t unparsed() const { return write_ - read_; }
    void clear() { read_ = write_ = 0; }

private:
    uint8_t buffer_[kCapacity];
    std::size_t read_ = 0;
    std::size_t write_ = 0;
};

template <typename OnRecord>
void DlogStream::cut(OnRecord &&onRecord) {
    while (write_ - read_ > kRecordOverhead) {
        const uint8_t *record = buffer_ + read_;
        if (std::memcmp(record, kSyncWord, sizeof kSyncWord) != 0) {
            // Fill or noise: go on at the next byte that could start a sync word, but no
            // further than a byte-by-byte search would (it keeps the last 18 bytes).
            const void *next = std::memchr(record + 1, kSyncWord[0], write_ - read_ - 1);
            const std::size_t candidate =
                next != nullptr ? static_cast<std::size_t>(static_cast<const uint8_t *>(next) - buffer_) : write_;
            read_ = std::min(candidate, write_ - kRecordOverhead);
            continue;
        }
        const std::size_t length = varnelDataLength(record + kHeaderOffset);
        if (length > kMaxDataLength) {
            ++read_;  // a sync word inside noise, not a record
            continue;
        }
        const std::size_t end = read_ + kRecordOverhead + length;
        if (end >= write_) return;  // wait for the rest and one byte beyond
        const uint16_t id = static_cast<uint16_t>(record[kIdOffset] | (record[kIdOffset + 1] << 8));
        read_ = end;
        if (!onRecord(id, record + kHeaderOffset)) return;
    }
}

}  // namespace tarvik::dlog
