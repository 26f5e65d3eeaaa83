// SPDX-License-Identifier: MIT
// A received TPI message on its way from the link library's dispatch thread to the
// user-interface thread: a posted Qt event carrying the length, a heap copy and the
// message's receive stamp (see TerminalLink::LastReceiveStamp).
#pragma once

#include <QEvent>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

// The event type of a received TPI message (the first private window message plus one).
inline constexpr int WM_TPI_MESSAGE = 1025;

// The receiver takes the copy with TakeBytes; a copy still inside is freed with the event
// (also when the event is never delivered).
class TpiMessageEvent : public QEvent {
public:
    TpiMessageEvent(uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp);

    static QEvent::Type EventType() { return QEvent::Type(WM_TPI_MESSAGE); }

    uint16_t Length() const { return length; }
    const uint8_t *Bytes() const { return bytes.get(); }
    std::unique_ptr<uint8_t[]> TakeBytes() { return std::move(bytes); }
    uint64_t Stamp() const { return stamp; }

private:
    uint16_t length;
    std::unique_ptr<uint8_t[]> bytes;
    uint64_t stamp;
};

// Hands every TpiMessageEvent it receives to a handler, in the order they were posted, on
// the thread it was made on: the document's receiver of the terminal's messages.
class TpiMessageReceiver : public QObject {
public:
    using Handler = std::function<void(uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp)>;
    explicit TpiMessageReceiver(Handler handler) : handler(std::move(handler)) {}

    bool event(QEvent *event) override;

private:
    Handler handler;
};
