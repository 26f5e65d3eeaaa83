// SPDX-License-Identifier: MIT
// The session's view of the link to the terminal, so that the session can run against
// the link library or against a fake in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QObject;

// What the link saw besides the messages, counted over the life of the link object; the
// session tells from it why a command or a reply went missing.
struct LinkEvents {
    uint64_t reconnections = 0;  // broken connections replaced by a new one while sending
    uint64_t damagedFrames = 0;  // received frames refused as damaged (answered with NAK)
};

class TerminalLink {
public:
    virtual ~TerminalLink() = default;
    // Where every received TPI message goes: posted to `receiver`, on the receiver's
    // thread, as a TpiMessageEvent. The document sets itself while it lives; null stops
    // the delivery (a message that arrives then is dropped).
    virtual void SetReceiver(QObject *receiver) = 0;
    // true when the link is open; received TPI messages then reach the receiver.
    virtual bool Open(uint8_t link, uint16_t port, const std::string &address) = 0;
    virtual void Close() = 0;
    // Blocks until the terminal acknowledged the message (true) or the library gave up
    // (false).
    virtual bool Send(const std::vector<uint8_t> &bytes) = 0;
    // Every received message reaches the receiver with a receive stamp: 1, 2, 3, ... in
    // the order the messages reached the program. This is the stamp of the latest one so
    // far (0 before the first), so a message stamped higher came after this call.
    virtual uint64_t LastReceiveStamp() const = 0;
    // Nothing counted by a link that cannot tell.
    virtual LinkEvents Events() const { return {}; }
};
