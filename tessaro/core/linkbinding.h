// SPDX-License-Identifier: MIT
// The link binding: the thin layer between the program and the link library. It opens and
// closes the terminal's link, sends TPI messages on it, and hands every received TPI
// message from the library's dispatch thread to its receiver's thread as a posted
// TpiMessageEvent, stamped in the order of arrival so that the session can tell a reply
// from one that came before its request went out. The document it is given to sets
// itself as the receiver, so no front end wires replies.
#pragma once

#include "core/terminallink.h"

#include <atomic>
#include <cstdint>

class TarvikTerminalLink : public TerminalLink {
public:
    TarvikTerminalLink() = default;
    // Stops the delivery; the link itself is left as it is (the library owns it).
    ~TarvikTerminalLink() override;
    TarvikTerminalLink(const TarvikTerminalLink &) = delete;
    TarvikTerminalLink &operator=(const TarvikTerminalLink &) = delete;

    // Once this returns, nothing more is posted to the previous receiver.
    void SetReceiver(QObject *receiver) override;
    // Remembers link as the bound link (also when the open fails), opens the TCP link and,
    // on success, registers TpiCallback and turns on acknowledging TPI messages.
    bool Open(uint8_t link, uint16_t port, const std::string &address) override;
    // Unregisters the callback and closes the bound link. Messages already posted still
    // reach the receiver.
    void Close() override;
    // Sends one TPI message (at most 255 bytes) on the bound link.
    bool Send(const std::vector<uint8_t> &bytes) override;
    uint64_t LastReceiveStamp() const override { return lastReceiveStamp.load(); }
    // Reconnections seen by Send, and the bound link's damaged received frames.
    LinkEvents Events() const override;

    // The library's TPI callback (its dispatch thread), for the binding whose bound link
    // this is: stamps the message with the binding's next receive stamp, copies it and
    // posts it to the receiver. 0 when no binding holds the link, the copy cannot be made
    // or there is no receiver; the copy is freed then.
    static int TpiCallback(uint8_t link, uint16_t length, const uint8_t *bytes);

private:
    // Called with the bindings' lock held.
    int Receive(uint16_t length, const uint8_t *bytes);

    uint8_t boundLink = 0;
    QObject *receiver = nullptr;  // under the bindings' lock
    std::atomic<uint64_t> lastReceiveStamp{0};
};
