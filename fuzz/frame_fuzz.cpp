// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the link's receive parser and reassembler, and checks that
// every message built by the frame encoder parses back to the same bytes.
#include "frame.h"

#include <cstdlib>
#include <cstring>

using namespace tarvik::frame;

// Encodes the message one frame at a time and feeds each frame's bytes straight to a fresh parser;
// aborts unless the reassembler hands back the same type, length and bytes.
static void roundTrip(uint8_t type, const uint8_t *data, std::size_t size)
{
    if (size == 0 || size > kMaxMessage)
        return;
    Parser parser;
    // Lives across all frames of the message, since a message split over several frames is
    // complete only after the last.
    Reassembler reassembler;
    uint8_t frameBytes[kMaxFrame];
    std::size_t sent = 0;
    bool delivered = false;
    while (sent < size) {
        std::size_t consumed = 0;
        const std::size_t frameSize = encodeNextFrame(type, data + sent, size - sent, frameBytes, &consumed);
        // Without progress in consumed the loop would never end.
        if (frameSize == 0 || consumed == 0)
            std::abort();
        sent += consumed;
        for (std::size_t i = 0; i < frameSize; ++i) {
            if (parser.feed(frameBytes[i]) != ParseEvent::Frame)
                continue;
            Reassembler::Message message{};
            if (reassembler.add(parser.type(), parser.lengthByte(), parser.payload(), &message)) {
                // Comparing with the full size also catches a message delivered before its last
                // frame.
                if (message.type != type || message.length != size ||
                    std::memcmp(message.bytes, data, size) != 0)
                    std::abort();
                delivered = true;
            }
        }
    }
    if (!delivered)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    Parser parser;
    Reassembler reassembler;
    for (std::size_t i = 0; i < size; ++i) {
        // A 0xFF at index 0, 7, 14 and so on stands for a failed read and is not fed; at index 8
        // it is ordinary data.
        const ParseEvent event = (data[i] == 0xFF && i % 7 == 0) ? parser.readFailed() : parser.feed(data[i]);
        if (event == ParseEvent::Frame) {
            if (parser.payloadSize() > kMaxPayload)
                std::abort();
            Reassembler::Message message{};
            if (reassembler.add(parser.type(), parser.lengthByte(), parser.payload(), &message) &&
                (message.length == 0 || message.length > kMaxMessage))
                std::abort();
        }
    }
    // The first byte picks the type, so 5 input bytes give a 4-byte message.
    if (size > 1)
        roundTrip(isFrameType(data[0]) ? data[0] : kTypeTpi, data + 1, size - 1);
    return 0;
}
