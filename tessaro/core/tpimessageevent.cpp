// SPDX-License-Identifier: MIT
#include "core/tpimessageevent.h"

// Carries a received message through Qt's event queue and hands its length, bytes and stamp to the
// handler; events of other types go to QObject.
TpiMessageEvent::TpiMessageEvent(uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp)
    : QEvent(EventType()), length(length), bytes(std::move(bytes)), stamp(stamp)
{
}

bool TpiMessageReceiver::event(QEvent *event)
{
    if (event->type() != TpiMessageEvent::EventType())
        return QObject::event(event);
    auto *message = static_cast<TpiMessageEvent *>(event);
    handler(message->Length(), message->TakeBytes(), message->Stamp());
    return true;
}
