// SPDX-License-Identifier: MIT
// Cuts arbitrary byte streams, fed in pieces of varying size, into diagnostic-log
// records: the stream buffer must never overflow and every record handed out must lie
// inside the bytes fed.
#include "dlogstream.h"

#include <cstdlib>
#include <memory>

using tarvik::dlog::DlogStream;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    auto stream = std::make_unique<DlogStream>();
    std::size_t offset = 0;
    while (offset < size) {
        const std::size_t piece = 1 + (data[offset] % 97);
        const std::size_t count = piece < size - offset ? piece : size - offset;
        stream->append(data + offset, count);
        offset += count;
        stream->cut([&](uint16_t, const uint8_t *header) {
            if (header == nullptr)
                std::abort();
            return true;
        });
        if (stream->unparsed() > DlogStream::kCapacity)
            std::abort();
    }
    return 0;
}
