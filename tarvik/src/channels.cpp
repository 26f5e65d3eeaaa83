// SPDX-License-Identifier: MIT
#include "channels.h"

#include "callbackslot.h"
#include "export.h"
#include "frame.h"
#include "link.h"
#include "sender.h"
#include "tarvik.h"

#include <mutex>
#include <thread>

namespace tarvik {
namespace {

using frame::kTypeDlog;
using frame::kTypeIpBase;
using frame::kTypeTpi;

bool isIpType(uint8_t type) { return type >= 0x81 && type <= 0x87; }

std::atomic<uint32_t> *overflowCounter(ZelLink &link, uint8_t type)
{
    if (type == kTypeDlog)
        return &link.counters.dlogOverflows;
    if (type == kTypeTpi)
        return &link.counters.tpiOverflows;
    return isIpType(type) ? &link.counters.ipOverflows : nullptr;
}

// Queue state of the channel of `type`, under the queue lock.
bool queueFull(ZelLink &link, uint8_t type)
{
    if (type == kTypeDlog)
        return link.dlogQueue.full();
    return type == kTypeTpi ? link.tpiQueue.full() : link.ipQueue.full();
}

bool queuePush(ZelLink &link, uint8_t type, const uint8_t *bytes, std::size_t length)
{
    if (type == kTypeDlog)
        return link.dlogQueue.push(bytes, length);
    if (type == kTypeTpi)
        return link.tpiQueue.push(bytes, length);
    return link.ipQueue.push(bytes, length, static_cast<uint8_t>(type - kTypeIpBase));
}

enum class Channel { None, Dlog, Tpi, Ip };

}  // namespace

bool receptionOn(const ZelLink &link, uint8_t type)
{
    if (type == kTypeDlog)
        return link.dlogReception != 0;
    if (type == kTypeTpi)
        return link.tpiReception != 0;
    return isIpType(type) && (link.ipReceptionMask & (1u << (type - kTypeIpBase - 1)));
}

bool storeFrame(ZelLink &link, uint8_t type, uint8_t lengthByte, const uint8_t *payload)
{
    std::atomic<uint32_t> *overflows = overflowCounter(link, type);
    if (!link.open || overflows == nullptr)
        return true;  // discarded
    std::lock_guard lock(link.queueLock);
    // Only the dispatch thread and the poll functions empty a queue, so a first half taken
    // while there is room still finds room when its second half comes.
    if (queueFull(link, type)) {
        ++*overflows;
        return false;
    }
    frame::Reassembler::Message message{};
    if (link.reassembler.add(type, lengthByte, payload, &message))
        queuePush(link, message.type, message.bytes, message.length);
    return true;
}

namespace {

void deliverQueued(ZelLink &link)
{
    // Bounded: each pass takes one message out of a queue, and the queues hold 117.
    // New arrivals end up in the next round after the next wait.
    for (int pass = 0; pass < 1000; ++pass) {
        Channel picked = Channel::None;
        uint16_t length = 0;
        uint8_t iface = 0;
        const ZelMsgCallback dlog = link.dlogCallback;
        const ZelMsgCallback tpi = link.tpiCallback;
        const ZelIpCallback ip = link.ipCallback;
        {
            std::lock_guard lock(link.queueLock);
            if (dlog && link.dlogQueue.pop(link.dispatchBuffer, &length))
                picked = Channel::Dlog;
            else if (tpi && link.tpiQueue.pop(link.dispatchBuffer, &length))
                picked = Channel::Tpi;
            else if (ip && link.ipQueue.pop(link.dispatchBuffer, &length, &iface))
                picked = Channel::Ip;
        }
        switch (picked) {
        case Channel::None: return;
        case Channel::Dlog: dlog(link.number, length, link.dispatchBuffer); break;
        case Channel::Tpi: tpi(link.number, length, link.dispatchBuffer); break;
        case Channel::Ip: ip(link.number, iface, length, link.dispatchBuffer); break;
        }
    }
}

}  // namespace

void deliverPending(ZelLink &link)
{
    {
        std::lock_guard lock(link.deliveryMutex);
        ++link.deliveryRoundsStarted;
    }
    deliverQueued(link);
    {
        std::lock_guard lock(link.deliveryMutex);
        ++link.deliveryRoundsFinished;
    }
    link.deliveryDone.notify_all();
}

namespace {

// Whether a message stored so far may not have reached its callback yet: one waits in a
// queue that has a callback, or a delivery round is under way. The queues are looked at
// first: a message taken out before that belongs to a round that has started by then.
bool deliveriesOutstanding(ZelLink &link)
{
    {
        std::lock_guard lock(link.queueLock);
        if ((link.dlogCallback && !link.dlogQueue.empty()) || (link.tpiCallback && !link.tpiQueue.empty()) ||
            (link.ipCallback && !link.ipQueue.empty()))
            return true;
    }
    std::lock_guard lock(link.deliveryMutex);
    return link.deliveryRoundsStarted != link.deliveryRoundsFinished;
}

}  // namespace

void awaitEarlierDeliveries(ZelLink &link)
{
    // A callback that sends on its own link would wait for itself. With nothing
    // outstanding there is no round to wait for (a command without a reply, usually).
    if (std::this_thread::get_id() == link.dispatchThreadId || !deliveriesOutstanding(link))
        return;
    std::unique_lock lock(link.deliveryMutex);
    // The next round starts after this point, so it finds every message stored so far.
    const uint64_t round = link.deliveryRoundsStarted + 1;
    lock.unlock();
    link.messageAvailable.set();
    lock.lock();
    link.deliveryDone.wait_for(lock, kEarlierDeliveriesLimit,
                               [&] { return link.deliveryRoundsFinished >= round || !link.open; });
}

}  // namespace tarvik

using namespace tarvik;

namespace {

bool validLink(uint8_t link) { return link <= kHighestLink; }

// Poll: only while no callback takes the channel's messages.
template <typename Callback, typename Queue>
int pollQueue(uint8_t linkNumber, std::atomic<Callback> ZelLink::*callback, Queue ZelLink::*queue,
              uint16_t *length, uint8_t *buffer, uint8_t *iface = nullptr)
{
    if (!validLink(linkNumber) || length == nullptr || buffer == nullptr)
        return 0;
    ZelLink &link = linkAt(linkNumber);
    if ((link.*callback).load() != nullptr)
        return 0;
    std::lock_guard lock(link.queueLock);
    return (link.*queue).pop(buffer, length, iface) ? 1 : 0;
}

}  // namespace

TARVIK_EXPORT int Zel_TpiSendMsg(uint8_t link, uint16_t length, const uint8_t *bytes)
{
    return sendMessage(link, kTypeTpi, bytes, length);
}

TARVIK_EXPORT int Zel_DlogSendMsg(uint8_t link, uint16_t length, const uint8_t *bytes)
{
    return sendMessage(link, kTypeDlog, bytes, length);
}

TARVIK_EXPORT int Zel_IpSendMsg(uint8_t link, uint8_t iface, uint16_t length, const uint8_t *bytes)
{
    const uint8_t type = frame::ipFrameType(iface);
    return type == 0 ? 0 : sendMessage(link, type, bytes, length);
}

TARVIK_EXPORT int Zel_TpiRegisterCallback(uint8_t link, ZelMsgCallback callback)
{
    return validLink(link) ? registerCallback(linkAt(link).tpiCallback, callback) : 0;
}

TARVIK_EXPORT int Zel_DlogRegisterCallback(uint8_t link, ZelMsgCallback callback)
{
    return validLink(link) ? registerCallback(linkAt(link).dlogCallback, callback) : 0;
}

TARVIK_EXPORT int Zel_IpRegisterCallback(uint8_t link, ZelIpCallback callback)
{
    return validLink(link) ? registerCallback(linkAt(link).ipCallback, callback) : 0;
}

TARVIK_EXPORT int Zel_TpiPollMsg(uint8_t link, uint16_t *length, uint8_t *buffer)
{
    return pollQueue(link, &ZelLink::tpiCallback, &ZelLink::tpiQueue, length, buffer);
}

TARVIK_EXPORT int Zel_DlogPollMsg(uint8_t link, uint16_t *length, uint8_t *buffer)
{
    return pollQueue(link, &ZelLink::dlogCallback, &ZelLink::dlogQueue, length, buffer);
}

TARVIK_EXPORT int Zel_IpPollMsg(uint8_t link, uint8_t *iface, uint16_t *length, uint8_t *buffer)
{
    if (iface == nullptr)
        return 0;
    return pollQueue(link, &ZelLink::ipCallback, &ZelLink::ipQueue, length, buffer, iface);
}

TARVIK_EXPORT int Zel_TpiSetAckResponse(uint8_t link, int on)
{
    if (!validLink(link))
        return 0;
    linkAt(link).tpiReception = on;
    return 1;
}

TARVIK_EXPORT int Zel_DlogSetAckResponse(uint8_t link, int on)
{
    if (!validLink(link))
        return 0;
    linkAt(link).dlogReception = on;
    return 1;
}

TARVIK_EXPORT int Zel_IpSetAckResponse(uint8_t link, uint8_t mask, int on)
{
    if (!validLink(link))
        return 0;
    if (on)
        linkAt(link).ipReceptionMask.fetch_or(mask);
    else
        linkAt(link).ipReceptionMask.fetch_and(static_cast<uint8_t>(~mask));
    return 1;
}
