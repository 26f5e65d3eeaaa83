#include "core/linkbinding.h"

#include <tarvik.h>

#include <QCoreApplication>
#include <QObject>

#include <atomic>
#include <cstring>
#include <new>

namespace {
// Written on the user-interface thread, read by the callback on the library's dispatch
// thread; atomics make that crossing well defined.
std::atomic<uint8_t> boundLink{0};
std::atomic<QObject *> notifyWindow{nullptr};
std::atomic<uint64_t> lastReceiveStamp{0};
}

void LinkSetWindow(QObject *window)
{
    notifyWindow.store(window);
}

int LinkOpenSocket(uint8_t link, uint16_t port, const char *address)
{
    boundLink.store(link);
    if (Zel_SocketOpen(link, port, address) == 0)
        return 0;
    Zel_TpiRegisterCallback(link, LinkTpiCallback);
    Zel_TpiSetAckResponse(link, 1);
    return 1;
}

void LinkClose()
{
    const uint8_t link = boundLink.load();
    Zel_TpiRegisterCallback(link, nullptr);
    Zel_Close(link);
}

int LinkSendTpi(uint8_t length, const uint8_t *bytes)
{
    return Zel_TpiSendMsg(boundLink.load(), uint16_t(length), bytes);
}

uint64_t LinkLastReceiveStamp()
{
    return lastReceiveStamp.load();
}

int LinkTpiCallback(uint8_t, uint16_t length, const uint8_t *bytes)
{
    // Stamped on arrival, before anything can fail: the session compares stamps with the
    // moment a request went out.
    const uint64_t stamp = lastReceiveStamp.fetch_add(1) + 1;
    std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[length ? length : 1]);
    if (!copy)
        return 0;
    if (length)
        std::memcpy(copy.get(), bytes, length);
    QObject *window = notifyWindow.load();
    if (!window)
        return 0;  // nobody to hand it to: the copy is freed here
    auto *event = new (std::nothrow) TpiMessageEvent(length, std::move(copy), stamp);
    if (!event)
        return 0;
    // postEvent takes the event (and the copy with it) even when it cannot be delivered.
    QCoreApplication::postEvent(window, event);
    return 1;
}
