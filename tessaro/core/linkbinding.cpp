// SPDX-License-Identifier: MIT
#include "core/linkbinding.h"

#include "core/tpimessageevent.h"

#include <tarvik.h>

#include <QCoreApplication>

#include <array>
#include <cassert>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// The library's callback carries only the link number, so the binding that a message
// belongs to is looked up by it. The lock makes the lookup, the receiver and the post
// one step against a binding that goes or changes its receiver on another thread. Never
// destroyed: the library's threads outlive every static object.
struct Bindings {
    std::mutex lock;
    std::array<TarvikTerminalLink *, 256> byLink{};
};

Bindings &TheBindings()
{
    static Bindings &bindings = *new Bindings;
    return bindings;
}

}  // namespace

TarvikTerminalLink::~TarvikTerminalLink()
{
    Bindings &bindings = TheBindings();
    std::lock_guard guard(bindings.lock);
    if (bindings.byLink[boundLink] == this)
        bindings.byLink[boundLink] = nullptr;
    receiver = nullptr;
}

void TarvikTerminalLink::SetReceiver(QObject *newReceiver)
{
    std::lock_guard guard(TheBindings().lock);
    receiver = newReceiver;
}

bool TarvikTerminalLink::Open(uint8_t link, uint16_t port, const std::string &address)
{
    {
        Bindings &bindings = TheBindings();
        std::lock_guard guard(bindings.lock);
        if (bindings.byLink[boundLink] == this)
            bindings.byLink[boundLink] = nullptr;
        boundLink = link;
        bindings.byLink[link] = this;
    }
    if (Zel_SocketOpen(link, port, address.c_str()) == 0)
        return false;
    Zel_TpiRegisterCallback(link, TpiCallback);
    // Without it the library discards the terminal's TPI messages.
    Zel_TpiSetAckResponse(link, 1);
    return true;
}

void TarvikTerminalLink::Close()
{
    Zel_TpiRegisterCallback(boundLink, nullptr);
    Zel_Close(boundLink);
}

bool TarvikTerminalLink::Send(const std::vector<uint8_t> &bytes)
{
    // The send path takes an 8-bit length; the commands are 1 to 17 bytes.
    assert(bytes.size() <= 255 && "linkbinding: TPI command too long");
    if (bytes.size() > 255)
        return false;
    return Zel_TpiSendMsg(boundLink, uint16_t(bytes.size()), bytes.data()) != 0;
}

LinkEvents TarvikTerminalLink::Events() const
{
    ZelStats stats{};
    Zel_GetStats(boundLink, &stats);
    // The library counts the connections it made again while sending.
    uint32_t reconnections = 0;
    socket_get_reconnects(boundLink, &reconnections);
    return LinkEvents{reconnections, stats.rxErrors};
}

int TarvikTerminalLink::TpiCallback(uint8_t link, uint16_t length, const uint8_t *bytes)
{
    Bindings &bindings = TheBindings();
    std::lock_guard guard(bindings.lock);
    TarvikTerminalLink *binding = bindings.byLink[link];
    return binding ? binding->Receive(length, bytes) : 0;
}

int TarvikTerminalLink::Receive(uint16_t length, const uint8_t *bytes)
{
    // Stamped on arrival, before anything can fail: the session compares stamps with the
    // moment a request went out.
    const uint64_t stamp = lastReceiveStamp.fetch_add(1) + 1;
    std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[length ? length : 1]);
    if (!copy)
        return 0;
    if (length)
        std::memcpy(copy.get(), bytes, length);
    if (!receiver)
        return 0;  // nobody to hand it to: the copy is freed here
    auto *event = new (std::nothrow) TpiMessageEvent(length, std::move(copy), stamp);
    if (!event)
        return 0;
    // postEvent takes the event (and the copy with it) even when it cannot be delivered.
    QCoreApplication::postEvent(receiver, event);
    return 1;
}
