// The session's view of the link to the terminal, so that the session can run against
// the link library or against a fake in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TerminalLink {
public:
    virtual ~TerminalLink() = default;
    // true when the link is open; received TPI messages then reach the document.
    virtual bool Open(uint8_t link, uint16_t port, const std::string &address) = 0;
    virtual void Close() = 0;
    // Blocks until the terminal acknowledged the message or the library gave up; the
    // result is not checked by the session.
    virtual void Send(const std::vector<uint8_t> &bytes) = 0;
};

// The link through the link binding (and so the link library).
class TarvikTerminalLink : public TerminalLink {
public:
    bool Open(uint8_t link, uint16_t port, const std::string &address) override;
    void Close() override;
    void Send(const std::vector<uint8_t> &bytes) override;
};
