// The session's view of the link to the terminal, so that the session can run against
// the link library or against a fake in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the link saw besides the messages, counted over the life of the link object; the
// session tells from it why a command or a reply went missing.
struct LinkEvents {
    uint64_t reconnections = 0;  // broken connections replaced by a new one while sending
    uint64_t damagedFrames = 0;  // received frames refused as damaged (answered with NAK)
};

class TerminalLink {
public:
    virtual ~TerminalLink() = default;
    // true when the link is open; received TPI messages then reach the document.
    virtual bool Open(uint8_t link, uint16_t port, const std::string &address) = 0;
    virtual void Close() = 0;
    // Blocks until the terminal acknowledged the message (true) or the library gave up
    // (false).
    virtual bool Send(const std::vector<uint8_t> &bytes) = 0;
    // Every received message reaches the document with a receive stamp: 1, 2, 3, ... in
    // the order the messages reached the program. This is the stamp of the latest one so
    // far (0 before the first), so a message stamped higher came after this call.
    virtual uint64_t LastReceiveStamp() const = 0;
    // Nothing counted by a link that cannot tell.
    virtual LinkEvents Events() const { return {}; }
};

// The link through the link binding (and so the link library).
class TarvikTerminalLink : public TerminalLink {
public:
    bool Open(uint8_t link, uint16_t port, const std::string &address) override;
    void Close() override;
    bool Send(const std::vector<uint8_t> &bytes) override;
    uint64_t LastReceiveStamp() const override;
    LinkEvents Events() const override;

private:
    uint8_t number = 0;
    uint64_t reconnections = 0;
};
