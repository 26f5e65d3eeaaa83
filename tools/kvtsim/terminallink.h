// SPDX-License-Identifier: MIT
// The terminal's end of the link on one connected socket: it parses incoming frames,
// answers them with ACK or NAK, puts two-frame messages together, and sends its own
// messages as frames, one frame at a time, each waiting for the client's ACK and
// retransmitted when the wait runs out while tries remain. A NAK does not end the
// wait. Single-threaded: the owner calls Pump in a loop.
#pragma once

#include "faults.h"
#include "frame.h"
#include "trace.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace kvtsim {

using Clock = std::chrono::steady_clock;

// How long a write may make no progress before the client counts as gone.
inline constexpr std::chrono::milliseconds kStallLimit{2000};

struct LinkTiming {
    int tries = 1;
    std::chrono::milliseconds ackWait{1000};
};

struct ReceivedMessage {
    uint8_t type;  // frame type: 0x01 DLOG, 0x02 TPI, 0x81..0x87 IP
    Bytes bytes;
};

struct LinkCounters {
    uint64_t framesReceived = 0;    // good frames, acknowledged or not
    uint64_t acksWithheld = 0;      // good frames left unanswered (--drop-ack)
    uint64_t naksSent = 0;          // damaged frames answered with NAK
    uint64_t transmissions = 0;     // frames written, retransmissions included
    uint64_t corrupted = 0;         // transmissions damaged on purpose (--corrupt)
    uint64_t naksReceived = 0;
    uint64_t messagesDelivered = 0; // every frame acknowledged
    uint64_t messagesFailed = 0;    // a frame ran out of tries
};

class TerminalLink {
public:
    TerminalLink(int fd, LinkTiming timing, FaultInjector &faults, const Trace &trace);

    // Queues a message to be sent once `due` has come and the messages queued before it
    // are done. Empty messages are not sent.
    void Queue(uint8_t type, Bytes message, Clock::time_point due);
    // Waits for bytes until `until` at the latest (less when a send is due earlier),
    // handles what arrived and runs the sending. Complete messages are appended to
    // `received`. Returns false once the connection is closed or broken.
    bool Pump(Clock::time_point until, std::vector<ReceivedMessage> &received);
    // Nothing queued and nothing waiting for an ACK.
    bool Idle() const { return outbox_.empty(); }
    // Messages of one frame type queued or waiting for an ACK.
    std::size_t Queued(uint8_t type) const;
    // Called when a message is done with: every frame acknowledged, or one out of tries.
    using FinishedHandler = std::function<void(uint8_t type, const Bytes &message, bool acknowledged)>;
    void OnFinished(FinishedHandler handler) { finished_ = std::move(handler); }
    const LinkCounters &Counters() const { return counters_; }

private:
    struct Outgoing {
        uint8_t type;
        Bytes bytes;
        Clock::time_point due;
        std::size_t sent = 0;  // payload bytes acknowledged so far
    };

    bool ReadAvailable(std::vector<ReceivedMessage> &received);
    bool OnFrame(std::vector<ReceivedMessage> &received);
    void OnAck();
    void Finish(bool acknowledged);
    bool RunSender(Clock::time_point now);
    bool Transmit(Clock::time_point now);
    bool WriteAll(const uint8_t *bytes, std::size_t count);

    int fd_;
    LinkTiming timing_;
    FaultInjector &faults_;
    const Trace &trace_;
    tarvik::frame::Parser parser_;
    tarvik::frame::Reassembler reassembler_;
    std::deque<Outgoing> outbox_;
    bool inFlight_ = false;
    int triesLeft_ = 0;
    std::size_t inFlightPayload_ = 0;
    Clock::time_point deadline_{};
    LinkCounters counters_;
    FinishedHandler finished_;
};

}  // namespace kvtsim
