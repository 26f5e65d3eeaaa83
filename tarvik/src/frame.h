// SPDX-License-Identifier: MIT
// The link frame codec: building frames (with segmentation of long messages), the
// byte-by-byte receive parser and reassembly of two-frame messages. It knows nothing
// about transports or threads, so both ends of a link can use it: the library's
// receive thread and sender, and a peer that plays the terminal.
//
// Frame: type, length byte, payload, check byte, 0x03. Length byte 1..255 is the
// payload size of a frame that ends its message; 0 means 255 payload bytes followed by
// a further frame. The check byte is the XOR of type, length byte (as sent) and payload.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvik::frame {

inline constexpr uint8_t kTypeDlog = 0x01;
inline constexpr uint8_t kTypeTpi = 0x02;
inline constexpr uint8_t kTypeIpBase = 0x80;  // IP interface n (1..7) is 0x80 + n
inline constexpr uint8_t kAck = 0x06;
inline constexpr uint8_t kNak = 0x15;
inline constexpr uint8_t kTrailer = 0x03;

inline constexpr std::size_t kMaxPayload = 255;
inline constexpr std::size_t kMaxFrame = kMaxPayload + 4;
// A receiver puts a message together from at most two frames.
inline constexpr std::size_t kMaxMessage = 2 * kMaxPayload;

// True for 0x01, 0x02 and 0x81..0x87.
bool isFrameType(uint8_t byte);
// Frame type of IP interface 1..7; interface outside that range gives 0.
uint8_t ipFrameType(uint8_t iface);

// XOR of all bytes, seeded with `seed`.
uint8_t checkByte(const uint8_t *bytes, std::size_t count, uint8_t seed = 0);

// Builds the next frame of a message of which `remaining` bytes (at least 1) are still
// to be sent, starting at `bytes`. More than 255 remaining: a continued frame (length
// byte 0) with the next 255 bytes; otherwise the final frame. Writes into `out`
// (kMaxFrame bytes), stores the number of payload bytes taken in `consumed` and
// returns the frame size. Returns 0 (nothing written) when `remaining` is 0.
std::size_t encodeNextFrame(uint8_t type, const uint8_t *bytes, std::size_t remaining,
                            uint8_t *out, std::size_t *consumed);

// What one received byte (or a failed read) means to the owner of the parser.
enum class ParseEvent {
    None,      // byte taken (part of a frame) or ignored between frames
    AckByte,   // an ACK between frames
    NakByte,   // a NAK between frames
    Frame,     // a complete frame with good check byte and trailer: answer ACK if taken
    Damaged,   // a broken or incomplete frame was discarded: answer NAK
};

// The receive state machine. Feed it every byte read, and tell it about every read
// that failed (timeout, closed connection). It keeps the last complete frame until the
// next byte is fed.
class Parser {
public:
    enum class State { Hunt, Length, Payload, Check, Trailer };

    ParseEvent feed(uint8_t byte);
    ParseEvent readFailed();
    void reset() { state_ = State::Hunt; }

    State state() const { return state_; }
    // Valid after ParseEvent::Frame.
    uint8_t type() const { return type_; }
    uint8_t lengthByte() const { return lengthByte_; }
    const uint8_t *payload() const { return payload_; }
    std::size_t payloadSize() const { return count_; }

private:
    ParseEvent fail();

    State state_ = State::Hunt;
    uint8_t type_ = 0;
    uint8_t check_ = 0;
    uint8_t lengthByte_ = 0;
    std::size_t count_ = 0;
    uint8_t payload_[kMaxPayload] = {};
};

// Puts messages back together from accepted frames. A frame with length byte 0 is held
// as the first half; the next frame completes it when it has a non-zero length byte and
// the same type, otherwise the first half is abandoned and the frame stands alone. A
// further length-0 frame replaces a held first half.
class Reassembler {
public:
    struct Message {
        uint8_t type;
        const uint8_t *bytes;  // valid until the next add()
        std::size_t length;    // 1..510
    };

    // Returns true and fills `message` when the frame completes a message.
    bool add(uint8_t type, uint8_t lengthByte, const uint8_t *payload, Message *message);
    bool pending() const { return pending_; }
    uint8_t pendingType() const { return pendingType_; }
    void reset() { pending_ = false; }

private:
    bool pending_ = false;
    uint8_t pendingType_ = 0;
    uint8_t buffer_[kMaxMessage] = {};
};

}  // namespace tarvik::frame
