// SPDX-License-Identifier: MIT
// The link table and the lifecycle of links: open, close, statistics, version.
#include "link.h"

#include "export.h"
#include "receiver.h"
#include "tarvik.h"
#include "transport.h"

#include <system_error>

namespace tarvik {
namespace {

using namespace std::chrono_literals;

// How long closing waits for the receive thread to stop using the transport.
constexpr auto kParkLimit = 5100ms;
constexpr auto kParkPoll = 100ms;

// Starts the two threads of a link on its first open. They live as long as the process.
bool startThreads(ZelLink &link)
{
    if (link.threadsStarted)
        return true;
    try {
        std::thread dispatch([&link] { runDispatchThread(link); });
        link.dispatchThreadId = dispatch.get_id();
        dispatch.detach();
        std::thread receive([&link] { runReceiveThread(link); });
        link.receiveThreadId = receive.get_id();
        receive.detach();
    } catch (const std::system_error &) {
        return false;
    }
    link.threadsStarted = true;
    return true;
}

int finishOpen(ZelLink &link)
{
    if (!startThreads(link)) {
        transportClose(link.number);
        return 0;
    }
    {
        std::lock_guard lock(link.parkMutex);
        link.open = true;
    }
    link.parkChanged.notify_all();
    return 1;
}

// Waits until both threads have parked. A close called from one of the link's own
// threads (a callback) does not wait for that thread.
void waitForThreadsToPark(ZelLink &link)
{
    const auto self = std::this_thread::get_id();
    const bool skipDispatch = self == link.dispatchThreadId;
    const bool skipReceive = self == link.receiveThreadId;
    std::unique_lock lock(link.parkMutex);
    // The receive thread was woken from its read and parks within one write; should it
    // not, the transport is closed regardless, which ends whatever it still waits for.
    link.parkChanged.wait_for(lock, kParkLimit, [&] { return link.receiveParked || skipReceive; });
    // The dispatch thread parks once the callback it runs has returned. The caller may
    // free what its callbacks use as soon as Close returns, so this wait has no limit.
    link.parkChanged.wait(lock, [&] { return link.dispatchParked || skipDispatch; });
}

// Claims the link for one open or close; fails while another open or close of the link
// runs, so that of several at the same time exactly one does the work.
class LinkChange {
public:
    explicit LinkChange(ZelLink &link) : link_(link), claimed_(!link.changing.exchange(true)) {}
    ~LinkChange()
    {
        if (claimed_)
            link_.changing = false;
    }
    LinkChange(const LinkChange &) = delete;
    LinkChange &operator=(const LinkChange &) = delete;
    explicit operator bool() const { return claimed_; }

private:
    ZelLink &link_;
    const bool claimed_;
};

}  // namespace

ZelLink::ZelLink(uint8_t number)
    : number(number),
      triesPerFrame(number < 32 ? 3 : 1),
      ackWait(number < 32 ? 100ms : 1000ms)
{
}

ZelLink &linkAt(uint8_t link)
{
    // Built once, kept for the life of the process (threads refer to the entries).
    static ZelLink *const table = [] {
        auto *storage = static_cast<ZelLink *>(::operator new(sizeof(ZelLink) * (kHighestLink + 1)));
        for (int i = 0; i <= kHighestLink; ++i)
            new (&storage[i]) ZelLink(static_cast<uint8_t>(i));
        return storage;
    }();
    return table[link];
}

void parkWhileClosed(ZelLink &link, bool ZelLink::*parkedFlag)
{
    std::unique_lock lock(link.parkMutex);
    // Bounded per pass; the thread re-checks and parks again as long as the link is closed.
    for (int pass = 0; pass < 100 && !link.open; ++pass) {
        // Announce parking once: both threads share the condition, and notifying on
        // every pass would let them wake each other without end.
        if (!(link.*parkedFlag)) {
            link.*parkedFlag = true;
            link.parkChanged.notify_all();
        }
        link.parkChanged.wait_for(lock, kParkPoll);
    }
}

}  // namespace tarvik

using namespace tarvik;

TARVIK_EXPORT int Zel_Open(uint8_t link, uint32_t baud)
{
    if (link > kHighestSerialLink)
        return 0;
    ZelLink &entry = linkAt(link);
    const LinkChange change(entry);
    if (!change || entry.open || !Com_Open(link, baud))
        return 0;
    return finishOpen(entry);
}

TARVIK_EXPORT uint16_t Zel_SocketOpen(uint8_t link, uint16_t port, const char *address)
{
    if (!isSocketLink(link))
        return 0;
    ZelLink &entry = linkAt(link);
    const LinkChange change(entry);
    if (!change || entry.open || !socket_connect(link, port, address))
        return 0;
    return static_cast<uint16_t>(finishOpen(entry));
}

TARVIK_EXPORT int Zel_IsOpen(uint8_t link)
{
    return link <= kHighestLink && linkAt(link).open ? 1 : 0;
}

TARVIK_EXPORT int Zel_Close(uint8_t link)
{
    if (link > kHighestLink)
        return 0;
    ZelLink &entry = linkAt(link);
    const LinkChange change(entry);
    if (!change)
        return 0;
    {
        std::lock_guard lock(entry.parkMutex);
        if (!entry.open)
            return 0;
        entry.open = false;
        entry.receiveParked = false;
        entry.dispatchParked = false;
    }
    {
        // A sender waiting for deliveries holds the send lock; let it go on.
        std::lock_guard lock(entry.deliveryMutex);
    }
    entry.deliveryDone.notify_all();
    // A message being sent is finished (or fails) before the transport goes.
    std::lock_guard send(entry.sendLock);
    // Wake both threads from their waits (a read on a quiet peer, the wait for
    // messages), so that they park at once.
    transportWakeReader(link);
    entry.messageAvailable.set();
    waitForThreadsToPark(entry);
    transportClose(link);
    entry.tpiCallback = nullptr;
    entry.dlogCallback = nullptr;
    entry.ipCallback = nullptr;
    entry.ipReceptionMask = 0;
    entry.tpiReception = 0;
    entry.dlogReception = 0;
    entry.logRequestDue = false;
    return 1;
}

TARVIK_EXPORT int Zel_GetStats(uint8_t link, ZelStats *stats)
{
    if (link > kHighestLink || stats == nullptr)
        return 0;
    const LinkCounters &c = linkAt(link).counters;
    *stats = ZelStats{c.dlogOverflows, c.tpiOverflows, c.ipOverflows, c.framesAcked, c.retries,
                      c.framesFailed, c.framesReceived, c.rxErrors, c.naksReceived};
    return 1;
}

TARVIK_EXPORT void Tarvik_GetVer(uint16_t *major, uint16_t *minor)
{
    if (major)
        *major = TARVIK_VERSION_MAJOR;
    if (minor)
        *minor = TARVIK_VERSION_MINOR;
}
