// SPDX-License-Identifier: MIT
#include "frame.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using namespace tarvik::frame;
using Bytes = std::vector<uint8_t>;

// All frames of a message, as the sender puts them on the wire.
std::vector<Bytes> encodeMessage(uint8_t type, const Bytes &message)
{
    std::vector<Bytes> frames;
    std::size_t offset = 0;
    // The guard bounds the loop: if the encoder ever reported no bytes used, offset would stand
    // still and the test would hang instead of failing.
    for (int guard = 0; offset < message.size() && guard < 1000; ++guard) {
        uint8_t out[kMaxFrame];
        std::size_t used = 0;
        // Each call is offered the whole rest of the message and takes only what fits in one
        // frame, so 600 bytes are consumed as 255, 255 and 90.
        const std::size_t size =
            encodeNextFrame(type, message.data() + offset, message.size() - offset, out, &used);
        // The frame is copied because out is declared inside the loop and ends with each round.
        frames.emplace_back(out, out + size);
        offset += used;
    }
    return frames;
}

// The values wrap after 255, so positions 0 and 256 both hold 0 while position 255 holds 0xFF.
// Data shifted by a full 255-byte frame therefore compares unequal.
Bytes counting(std::size_t n)
{
    Bytes b(n);
    std::iota(b.begin(), b.end(), uint8_t{0});
    return b;
}

struct Fed {
    std::vector<ParseEvent> events;
    std::vector<Bytes> payloads;
};

// Feeds one byte at a time and keeps every event but None. The payload is copied at the Frame
// event, before the next byte reaches the parser, so payloads holds one entry per Frame event and
// none for the others.
Fed feedAll(Parser &p, const Bytes &bytes)
{
    Fed fed;
    for (uint8_t b : bytes) {
        const ParseEvent e = p.feed(b);
        if (e == ParseEvent::None)
            continue;
        fed.events.push_back(e);
        if (e == ParseEvent::Frame)
            fed.payloads.emplace_back(p.payload(), p.payload() + p.payloadSize());
    }
    return fed;
}

TEST(FrameEncode, ATpiAndAnIpMessageGiveTypeLengthPayloadCheckAndTrailer)
{
    // The check byte is the XOR of what precedes it: 0x02 ^ 0x03 ^ 0x10 ^ 0x20 ^ 0x30 = 0x01. For
    // the IP frame below, 0x83 ^ 0x01 ^ 0x41 = 0xC3.
    EXPECT_EQ(encodeMessage(kTypeTpi, {0x10, 0x20, 0x30}),
              (std::vector<Bytes>{{0x02, 0x03, 0x10, 0x20, 0x30, 0x01, 0x03}}));
    EXPECT_EQ(encodeMessage(ipFrameType(3), {0x41}),
              (std::vector<Bytes>{{0x83, 0x01, 0x41, 0xC3, 0x03}}));
}

TEST(FrameEncode, SegmentsLongMessagesIntoLengthBytes)
{
    // A length byte of 0 stands for 255 payload bytes with more to follow, while 255 marks a full
    // last frame. That is why 510 gives {0, 255} with no empty third frame, and 256 gives {0, 1}.
    const struct {
        std::size_t size;
        Bytes lengthBytes;
    } cases[] = {
        {1, {1}}, {255, {255}}, {256, {0, 1}}, {510, {0, 255}}, {600, {0, 0, 90}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const auto frames = encodeMessage(kTypeDlog, counting(c.size));
        Bytes lengths;
        for (const auto &f : frames) {
            lengths.push_back(f[1]);
            const std::size_t n = f[1] == 0 ? 255 : f[1];
            // The four bytes around the payload are type, length, check and trailer, so the check
            // sits at index n + 2.
            ASSERT_EQ(f.size(), n + 4);
            EXPECT_EQ(f.back(), kTrailer);
            // The check covers type, the length byte as sent (0 for a continued frame)
            // and the payload.
            EXPECT_EQ(checkByte(f.data(), n + 2), f[n + 2]);
        }
        EXPECT_EQ(lengths, c.lengthBytes);
    }
}

TEST(FrameEncode, NothingToSendWritesNothing)
{
    uint8_t out[kMaxFrame] = {};
    // Starting at 99 shows that the encoder itself sets used to 0 and does not merely leave it
    // alone.
    std::size_t used = 99;
    EXPECT_EQ(encodeNextFrame(kTypeTpi, nullptr, 0, out, &used), 0u);
    EXPECT_EQ(used, 0u);
}

TEST(FrameTypes, OnlyTheNineChannelTypes)
{
    int count = 0;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        count += isFrameType(static_cast<uint8_t>(b));
    EXPECT_EQ(count, 9);
    EXPECT_TRUE(isFrameType(0x81));
    EXPECT_TRUE(isFrameType(0x87));
    EXPECT_FALSE(isFrameType(0x80));
    EXPECT_FALSE(isFrameType(0x88));
    // Interfaces run from 1 to 7. The numbers just outside give 0, which callers can tell from a
    // real type because those start at 0x81.
    EXPECT_EQ(ipFrameType(0), 0);
    EXPECT_EQ(ipFrameType(8), 0);
    EXPECT_EQ(ipFrameType(7), 0x87);
}

TEST(FrameParser, ParsesEncodedFramesAndControlBytes)
{
    Parser p;
    Bytes stream = {0x03, 0xFF, kAck, kNak};  // noise is skipped, controls reported
    // 300 bytes travel as a continued frame of 255 and a last one of 45, so the length byte and
    // type read at the end belong to the second frame.
    for (const auto &f : encodeMessage(kTypeTpi, counting(300)))
        stream.insert(stream.end(), f.begin(), f.end());
    const Fed fed = feedAll(p, stream);
    EXPECT_EQ(fed.events, (std::vector<ParseEvent>{ParseEvent::AckByte, ParseEvent::NakByte,
                                                    ParseEvent::Frame, ParseEvent::Frame}));
    ASSERT_EQ(fed.payloads.size(), 2u);
    EXPECT_EQ(fed.payloads[0].size(), 255u);
    EXPECT_EQ(fed.payloads[1].size(), 45u);
    EXPECT_EQ(p.lengthByte(), 45);
    EXPECT_EQ(p.type(), kTypeTpi);
    EXPECT_EQ(p.state(), Parser::State::Hunt);
}

TEST(FrameParser, DamagedFramesAreReportedAndHuntingResumes)
{
    const Bytes good = {0x02, 0x03, 0x10, 0x20, 0x30, 0x01, 0x03};
    // Each bad frame differs from the good one in a single byte. The whole event list is compared,
    // so bytes left over from the bad frame must not raise a second Damaged event or swallow the
    // start of the good frame behind it.
    const struct {
        const char *what;
        Bytes bytes;
    } cases[] = {
        {"wrong check byte", {0x02, 0x03, 0x10, 0x20, 0x30, 0x02, 0x03}},
        {"wrong trailer", {0x02, 0x03, 0x10, 0x20, 0x30, 0x01, 0x04}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Parser p;
        Bytes stream = c.bytes;
        stream.insert(stream.end(), good.begin(), good.end());
        const Fed fed = feedAll(p, stream);
        EXPECT_EQ(fed.events, (std::vector<ParseEvent>{ParseEvent::Damaged, ParseEvent::Frame}));
    }
}

TEST(FrameParser, FailedReadIsSilenceInHuntAndDamageInsideAFrame)
{
    // One parser serves all the prefixes on purpose: each round works only if the failed read
    // before it really put the parser back into Hunt.
    Parser p;
    EXPECT_EQ(p.readFailed(), ParseEvent::None);
    // The prefixes stop after the type, the length, part of the payload, the whole payload and the
    // check byte, so a read fails once in each stage of a frame.
    const Bytes prefixes[] = {{0x02}, {0x02, 0x03}, {0x02, 0x03, 0x10}, {0x02, 0x03, 0x10, 0x20, 0x30},
                              {0x02, 0x03, 0x10, 0x20, 0x30, 0x01}};
    for (const auto &prefix : prefixes) {
        SCOPED_TRACE(prefix.size());
        feedAll(p, prefix);
        EXPECT_EQ(p.readFailed(), ParseEvent::Damaged);
        EXPECT_EQ(p.state(), Parser::State::Hunt);
    }
}

TEST(FrameParser, LengthByteZeroReadsExactly255Bytes)
{
    Parser p;
    // 256 is the smallest size whose first frame is a continued one.
    const auto frames = encodeMessage(kTypeDlog, counting(256));
    const Fed fed = feedAll(p, frames[0]);
    ASSERT_EQ(fed.events, std::vector<ParseEvent>{ParseEvent::Frame});
    EXPECT_EQ(p.lengthByte(), 0);
    EXPECT_EQ(fed.payloads[0], counting(255));
}

TEST(Reassembly, JoinsTwoFramesAndKeepsOnlyTheLastTwoOfLonger)
{
    const struct {
        std::size_t size;
        // For 600 bytes the frames carry 255, 255 and 90. Only the last two are joined, so 255 +
        // 90 = 345 bytes arrive, starting at offset 255 of the message.
        std::size_t deliveredLength;
        std::size_t firstByteOffset;  // where in the message the delivered bytes start
    } cases[] = {{200, 200, 0}, {510, 510, 0}, {600, 345, 255}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const Bytes message = counting(c.size);
        Reassembler r;
        Parser p;
        std::vector<Bytes> delivered;
        for (const auto &f : encodeMessage(kTypeTpi, message)) {
            ASSERT_EQ(feedAll(p, f).events, std::vector<ParseEvent>{ParseEvent::Frame});
            Reassembler::Message m{};
            // A continued frame makes add return false; the frame with a nonzero length byte
            // completes the message. The bytes are copied at once, before the next frame is added.
            if (r.add(p.type(), p.lengthByte(), p.payload(), &m))
                delivered.emplace_back(m.bytes, m.bytes + m.length);
        }
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0], Bytes(message.begin() + c.firstByteOffset, message.end()));
        EXPECT_EQ(delivered[0].size(), c.deliveredLength);
        EXPECT_FALSE(r.pending());
    }
}

TEST(Reassembly, AnotherTypeAbandonsThePendingFirstHalf)
{
    Reassembler r;
    // A length byte of 0 tells the reassembler to expect 255 bytes, so the buffer must be that
    // long.
    const Bytes first(255, 0xAA);
    const Bytes other = {1, 2, 3};
    Reassembler::Message m{};
    EXPECT_FALSE(r.add(kTypeTpi, 0, first.data(), &m));
    EXPECT_TRUE(r.pending());
    EXPECT_EQ(r.pendingType(), kTypeTpi);
    // The frame of the other type is complete in itself and is delivered alone, with none of the
    // 0xAA bytes in front. The waiting half is gone afterwards.
    ASSERT_TRUE(r.add(kTypeDlog, 3, other.data(), &m));
    EXPECT_EQ(m.type, kTypeDlog);
    EXPECT_EQ(Bytes(m.bytes, m.bytes + m.length), other);
    EXPECT_FALSE(r.pending());
}

}  // namespace
