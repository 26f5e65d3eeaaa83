// SPDX-License-Identifier: MIT
#include "dlogstream.h"

namespace tarvik::dlog {

static_assert(kMaxRecordSize + UINT16_MAX <= DlogStream::kCapacity,
              "a partial record plus the largest feed must fit the stream buffer");

void DlogStream::append(const uint8_t *bytes, std::size_t count) {
    if (count >= kCapacity) {  // keep only the newest bytes
        bytes += count - kCapacity;
        count = kCapacity;
        read_ = write_ = 0;
    }
    std::size_t kept = write_ - read_;
    if (kept + count > kCapacity) {
        read_ += kept + count - kCapacity;
        kept = write_ - read_;
    }
    std::memmove(buffer_, buffer_ + read_, kept);
    if (count > 0) std::memcpy(buffer_ + kept, bytes, count);  // an empty feed may carry no pointer
    read_ = 0;
    write_ = kept + count;
}

}  // namespace tarvik::dlog
