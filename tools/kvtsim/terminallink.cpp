// SPDX-License-Identifier: MIT
#include "terminallink.h"

#include "timedsend.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace kvtsim {

namespace fr = tarvik::frame;

TerminalLink::TerminalLink(int fd, LinkTiming timing, FaultInjector &faults, const Trace &trace)
    : fd_(fd), timing_(timing), faults_(faults), trace_(trace)
{
}

void TerminalLink::Queue(uint8_t type, Bytes message, Clock::time_point due)
{
    if (!message.empty())
        outbox_.push_back(Outgoing{type, std::move(message), due});
}

bool TerminalLink::Pump(Clock::time_point until, std::vector<ReceivedMessage> &received)
{
    if (!RunSender(Clock::now()))
        return false;
    Clock::time_point wake = until;
    if (!outbox_.empty())
        wake = std::min(wake, inFlight_ ? deadline_ : outbox_.front().due);
    // One wait of at most a second, whatever `until` says.
    const auto wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()),
                                 std::chrono::milliseconds(0), std::chrono::milliseconds(1000));
    pollfd pfd{fd_, POLLIN, 0};
    const int ready = poll(&pfd, 1, static_cast<int>(wait.count()));
    if (ready < 0 && errno != EINTR)
        return false;
    if (ready > 0 && !ReadAvailable(received))
        return false;
    return RunSender(Clock::now());
}

bool TerminalLink::ReadAvailable(std::vector<ReceivedMessage> &received)
{
    uint8_t buffer[512];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n == 0)
        return false;  // the client closed the connection
    if (n < 0)
        return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
    // Acknowledge at the TCP level at once: a client that writes its ACK byte and its next
    // frame back to back would otherwise wait for the delayed TCP acknowledgement.
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
    for (ssize_t i = 0; i < n; ++i) {
        switch (parser_.feed(buffer[i])) {
        case fr::ParseEvent::AckByte:
            OnAck();
            break;
        case fr::ParseEvent::NakByte:
            ++counters_.naksReceived;
            trace_.Line("NAK received");
            break;
        case fr::ParseEvent::Frame:
            if (!OnFrame(received))
                return false;
            break;
        case fr::ParseEvent::Damaged:
            ++counters_.naksSent;
            trace_.Line("damaged frame, answering NAK");
            if (!WriteAll(&fr::kNak, 1))
                return false;
            break;
        case fr::ParseEvent::None:
            break;
        }
    }
    return true;
}

bool TerminalLink::OnFrame(std::vector<ReceivedMessage> &received)
{
    ++counters_.framesReceived;
    if (faults_.DropAck()) {
        // As if the frame had been lost on the way: no answer, no action.
        ++counters_.acksWithheld;
        trace_.Line("frame dropped without ACK");
        return true;
    }
    if (!WriteAll(&fr::kAck, 1))
        return false;
    fr::Reassembler::Message message{};
    if (reassembler_.add(parser_.type(), parser_.lengthByte(), parser_.payload(), &message))
        received.push_back(ReceivedMessage{message.type, Bytes(message.bytes, message.bytes + message.length)});
    return true;
}

void TerminalLink::OnAck()
{
    if (!inFlight_)
        return;  // a stray ACK: nothing is waiting for it
    inFlight_ = false;
    Outgoing &out = outbox_.front();
    out.sent += inFlightPayload_;
    if (out.sent >= out.bytes.size()) {
        ++counters_.messagesDelivered;
        Finish(true);
    }
}

void TerminalLink::Finish(bool acknowledged)
{
    const Outgoing done = std::move(outbox_.front());
    outbox_.pop_front();
    if (finished_)
        finished_(done.type, done.bytes, acknowledged);
}

std::size_t TerminalLink::Queued(uint8_t type) const
{
    return static_cast<std::size_t>(
        std::count_if(outbox_.begin(), outbox_.end(), [type](const Outgoing &out) { return out.type == type; }));
}

bool TerminalLink::RunSender(Clock::time_point now)
{
    if (inFlight_) {
        if (now < deadline_)
            return true;
        if (triesLeft_ > 0)
            return Transmit(now);
        // Out of tries: the rest of the message is not sent.
        ++counters_.messagesFailed;
        trace_.Line("no ACK for a frame, giving up");
        inFlight_ = false;
        Finish(false);
    }
    if (outbox_.empty() || outbox_.front().due > now)
        return true;
    triesLeft_ = timing_.tries;
    return Transmit(now);
}

bool TerminalLink::Transmit(Clock::time_point now)
{
    const Outgoing &out = outbox_.front();
    uint8_t frame[fr::kMaxFrame];
    const std::size_t size = fr::encodeNextFrame(out.type, out.bytes.data() + out.sent,
                                                 out.bytes.size() - out.sent, frame, &inFlightPayload_);
    if (faults_.Corrupt()) {
        frame[size - 2] ^= 0x5A;  // a wrong check byte: the client answers NAK
        ++counters_.corrupted;
        trace_.Line("sending a damaged frame");
    }
    ++counters_.transmissions;
    --triesLeft_;
    inFlight_ = true;
    deadline_ = now + timing_.ackWait;
    return WriteAll(frame, size);
}

bool TerminalLink::WriteAll(const uint8_t *bytes, std::size_t count)
{
    // A client that stops reading ends the connection rather than hold up the terminal.
    return tarvik::sendWithStallLimit(fd_, bytes, count, kStallLimit) == tarvik::SendResult::Sent;
}

}  // namespace kvtsim
