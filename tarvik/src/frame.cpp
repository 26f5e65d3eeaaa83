// SPDX-License-Identifier: MIT
#include "frame.h"

#include <cstring>

namespace tarvik::frame {

bool isFrameType(uint8_t byte)
{
    return byte == kTypeDlog || byte == kTypeTpi || (byte >= 0x81 && byte <= 0x87);
}

uint8_t ipFrameType(uint8_t iface)
{
    // 0 is no frame type to isFrameType, so it can stand for a refused interface.
    return iface >= 1 && iface <= 7 ? static_cast<uint8_t>(kTypeIpBase + iface) : 0;
}

uint8_t checkByte(const uint8_t *bytes, std::size_t count, uint8_t seed)
{
    for (std::size_t i = 0; i < count; ++i)
        seed ^= bytes[i];
    return seed;
}

std::size_t encodeNextFrame(uint8_t type, const uint8_t *bytes, std::size_t remaining,
                            uint8_t *out, std::size_t *consumed)
{
    if (remaining == 0) {
        *consumed = 0;
        return 0;
    }
    // With 300 bytes remaining, the first call takes 255 and sends length byte 0, the next takes
    // 45 and sends 45. Exactly 255 remaining go out as a final frame with length byte 255.
    const std::size_t n = remaining > kMaxPayload ? kMaxPayload : remaining;
    const uint8_t lengthByte = remaining > kMaxPayload ? 0 : static_cast<uint8_t>(n);
    out[0] = type;
    out[1] = lengthByte;
    std::memcpy(out + 2, bytes, n);
    // The seed holds the length byte as sent, 0 for a continued frame, because Parser::feed folds
    // in the byte it receives.
    out[2 + n] = checkByte(bytes, n, static_cast<uint8_t>(type ^ lengthByte));
    out[3 + n] = kTrailer;
    *consumed = n;
    return n + 4;
}

ParseEvent Parser::fail()
{
    // The byte that broke the frame is dropped, not tried as the start of a new one.
    state_ = State::Hunt;
    return ParseEvent::Damaged;
}

ParseEvent Parser::readFailed()
{
    // A timeout between frames is just a quiet line; only one inside a frame loses data.
    return state_ == State::Hunt ? ParseEvent::None : fail();
}

ParseEvent Parser::feed(uint8_t byte)
{
    switch (state_) {
    case State::Hunt:
        // ACK and NAK count only in this state; within a frame the same values are ordinary bytes.
        if (isFrameType(byte)) {
            type_ = byte;
            check_ = byte;
            count_ = 0;
            state_ = State::Length;
        } else if (byte == kAck) {
            return ParseEvent::AckByte;
        } else if (byte == kNak) {
            return ParseEvent::NakByte;
        }
        return ParseEvent::None;
    case State::Length:
        lengthByte_ = byte;
        check_ ^= byte;
        state_ = State::Payload;
        return ParseEvent::None;
    case State::Payload: {
        check_ ^= byte;
        payload_[count_++] = byte;
        // Between 1 and 255, so at least one payload byte is taken and count_ stays within
        // payload_.
        const std::size_t wanted = lengthByte_ == 0 ? kMaxPayload : lengthByte_;
        if (count_ >= wanted)
            state_ = State::Check;
        return ParseEvent::None;
    }
    case State::Check:
        if (byte != check_)
            return fail();
        state_ = State::Trailer;
        return ParseEvent::None;
    case State::Trailer:
        if (byte != kTrailer)
            return fail();
        state_ = State::Hunt;
        return ParseEvent::Frame;
    }
    return ParseEvent::None;
}

bool Reassembler::add(uint8_t type, uint8_t lengthByte, const uint8_t *payload,
                      Message *message)
{
    if (lengthByte == 0) {
        std::memcpy(buffer_, payload, kMaxPayload);
        pending_ = true;
        pendingType_ = type;
        return false;
    }
    std::size_t offset = 0;
    // A 45-byte frame after a held half of the same type lands at offset 255 and makes 300 bytes;
    // with another type it overwrites the half from offset 0.
    if (pending_ && pendingType_ == type)
        offset = kMaxPayload;
    pending_ = false;
    // At most 255 + 255 = 510 bytes, exactly kMaxMessage.
    std::memcpy(buffer_ + offset, payload, lengthByte);
    *message = Message{type, buffer_, offset + lengthByte};
    return true;
}

}  // namespace tarvik::frame
