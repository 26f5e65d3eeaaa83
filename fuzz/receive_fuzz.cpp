// SPDX-License-Identifier: MIT
// The link's bulk receive path against a byte-by-byte feed. The input is a byte stream in
// bursts, as a transport delivers it: each burst is a control byte (bits 0-6: its length,
// 127 for the rest of the input; bit 7: a read fails after it, as a serial timeout or a
// closed connection does) followed by its bytes. The first byte picks a serial link (a
// NAK between frames purges what has arrived) or a socket link. Reading through the
// per-link buffer, whatever a read returns, must produce exactly the frames, ACK/NAK
// answers and received control bytes of reading one byte per call.
#include "frame.h"
#include "receivebuffer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tarvik;
using namespace tarvik::frame;

namespace {

struct Burst {
    std::size_t begin, end;
    bool failsAfter;
};

// The transport: hands out each burst in reads of at most the capacity asked for, then
// a failed read where the burst says so. A purge drops what is left of the current burst.
// Every burst has bytes or a failure after it, so a read that brings nothing has failed.
class FakeTransport {
public:
    FakeTransport(const uint8_t *data, const std::vector<Burst> &bursts) : data_(data), bursts_(bursts) {}

    // Nothing more to read, not even a failure.
    bool exhausted() const
    {
        return burst_ >= bursts_.size() ||
               (burst_ + 1 == bursts_.size() && left() == 0 && !bursts_[burst_].failsAfter);
    }

    std::size_t read(uint8_t *out, std::size_t capacity)
    {
        // The current burst stays current until a read finds it used up, so that a purge
        // never reaches a burst that has not arrived yet.
        while (burst_ < bursts_.size() && left() == 0) {
            const bool fails = bursts_[burst_].failsAfter;
            ++burst_;
            taken_ = 0;
            if (fails)
                return 0;
        }
        if (burst_ >= bursts_.size())
            return 0;
        const std::size_t count = std::min(capacity, left());
        const std::size_t from = bursts_[burst_].begin + taken_;
        for (std::size_t i = 0; i < count; ++i)
            out[i] = data_[from + i];
        taken_ += count;
        return count;
    }

    void purge()
    {
        if (burst_ < bursts_.size())
            taken_ = bursts_[burst_].end - bursts_[burst_].begin;
    }

private:
    std::size_t left() const { return bursts_[burst_].end - bursts_[burst_].begin - taken_; }

    const uint8_t *data_;
    const std::vector<Burst> &bursts_;
    std::size_t burst_ = 0;
    std::size_t taken_ = 0;  // bytes of the current burst handed out
};

// What the receive thread does on each parser event, written down instead of sent.
void record(std::string &log, const Parser &parser, ParseEvent event)
{
    switch (event) {
    case ParseEvent::None:
        break;
    case ParseEvent::AckByte:
        log += 'a';
        break;
    case ParseEvent::NakByte:
        log += 'n';
        break;
    case ParseEvent::Damaged:
        log += 'N';
        break;
    case ParseEvent::Frame:
        log += 'F';
        log += char(parser.type());
        log += char(parser.lengthByte());
        log.append(reinterpret_cast<const char *>(parser.payload()), parser.payloadSize());
        log += 'A';
        break;
    }
}

std::string byteByByte(const uint8_t *data, const std::vector<Burst> &bursts, bool serial)
{
    Parser parser;
    std::string log;
    for (const Burst &b : bursts) {
        for (std::size_t i = b.begin; i < b.end; ++i) {
            const ParseEvent event = parser.feed(data[i]);
            record(log, parser, event);
            if (event == ParseEvent::NakByte && serial)
                break;  // the purge empties what the port holds: the rest of this burst
        }
        if (b.failsAfter)
            record(log, parser, parser.readFailed());
    }
    return log;
}

std::string throughTheBuffer(const uint8_t *data, const std::vector<Burst> &bursts, bool serial)
{
    FakeTransport transport(data, bursts);
    Parser parser;
    ReceiveBuffer buffer;
    std::string log;
    const auto read = [&transport](uint8_t *out, std::size_t capacity) { return transport.read(out, capacity); };
    // Each pass takes a byte or a failed read, and the input holds fewer than a million.
    for (int pass = 0; pass < 1'000'000 && !(transport.exhausted() && buffer.buffered() == 0); ++pass) {
        uint8_t byte = 0;
        if (!buffer.next(read, &byte)) {
            record(log, parser, parser.readFailed());
            continue;
        }
        const ParseEvent event = parser.feed(byte);
        record(log, parser, event);
        if (event == ParseEvent::NakByte && serial) {
            transport.purge();
            buffer.discard();
        }
    }
    return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool serial = data[0] & 1;
    std::vector<Burst> bursts;
    for (std::size_t at = 1; at < size;) {
        const uint8_t control = data[at++];
        const std::size_t wanted = (control & 0x7F) == 0x7F ? size - at : control & 0x7F;
        const std::size_t end = std::min(size, at + wanted);
        const bool failsAfter = (control & 0x80) != 0;
        if (end > at || failsAfter)
            bursts.push_back({at, end, failsAfter});
        at = end;
    }
    if (byteByByte(data, bursts, serial) != throughTheBuffer(data, bursts, serial))
        std::abort();
    return 0;
}
