// SPDX-License-Identifier: MIT
#include "sender.h"

#include "channels.h"
#include "dlogrecord.h"
#include "frame.h"
#include "link.h"
#include "transport.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace tarvik {
namespace {

using namespace std::chrono_literals;

// How often a send waiting for the send lock tries it again and looks at the open flag,
// and for how long it waits in all (another send holds the lock for a few seconds at
// most). The lock is tried rather than waited for with a time limit: the timed wait
// (pthread_mutex_clocklock) is invisible to ThreadSanitizer, which then takes the unlock
// for an error.
constexpr auto kLockPoll = 1ms;
constexpr int kLockPolls = 60000;

// While waiting for an ACK, how often the sender looks whether the connection that
// took its frame has ended.
constexpr auto kLossPoll = 20ms;

enum class AckWait { Acked, TimedOut, ConnectionLost };

// Waits the link's ACK wait for the acknowledgement of a frame written to the connection
// `origin`, or until that connection ends: a peer that hung up will never answer it.
AckWait waitForAck(ZelLink &link, uint32_t origin)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + link.ackWait;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (link.ack.waitFor(std::min(left, std::chrono::milliseconds(kLossPoll))))
            return AckWait::Acked;
        if (Clock::now() >= deadline)
            return AckWait::TimedOut;
        if (transportLost(link.number, origin))
            return AckWait::ConnectionLost;
    }
}

// One frame, up to the link's number of tries. The ACK wait is armed before each write
// so that an ACK arriving before the wait begins is not lost. A frame whose connection
// ends before its ACK comes is written once more at once, on the connection that the
// write makes anew, without counting a try (as a write that finds the connection broken
// reconnects and sends again).
bool sendFrame(ZelLink &link, const uint8_t *frameBytes, std::size_t size)
{
    bool rewritten = false;
    for (unsigned attempt = 0; attempt < link.triesPerFrame;) {
        link.ack.arm();
        if (!transportWrite(link.number, frameBytes, static_cast<uint16_t>(size))) {
            link.ack.disarm();
            return false;
        }
        const AckWait result = waitForAck(link, transportOrigin(link.number));
        link.ack.disarm();
        if (result == AckWait::Acked) {
            ++link.counters.framesAcked;
            return true;
        }
        if (result == AckWait::ConnectionLost && !rewritten) {
            rewritten = true;
            continue;
        }
        ++link.counters.retries;
        ++attempt;
    }
    ++link.counters.framesFailed;
    return false;
}

}  // namespace

int sendMessage(uint8_t linkNumber, uint8_t type, const uint8_t *bytes, uint16_t length)
{
    // An empty message has no frame form: a length byte of 0 means "continued".
    if (linkNumber > kHighestLink || bytes == nullptr || length == 0)
        return 0;
    ZelLink &link = linkAt(linkNumber);
    if (!link.open)
        return 0;
    // Closing holds the send lock while the link's threads park, and the receive thread
    // can be waiting here (the notification after a reconnection): a send that is still
    // waiting for the lock when the link closes gives up.
    std::unique_lock lock(link.sendLock, std::defer_lock);
    for (int pass = 0; !lock.try_lock(); ++pass) {
        if (!link.open || pass >= kLockPolls)
            return 0;
        std::this_thread::sleep_for(kLockPoll);
    }
    uint8_t frameBytes[frame::kMaxFrame];
    std::size_t offset = 0;
    while (offset < length) {
        std::size_t used = 0;
        const std::size_t size =
            frame::encodeNextFrame(type, bytes + offset, length - offset, frameBytes, &used);
        if (!sendFrame(link, frameBytes, size))
            return 0;
        offset += used;
    }
    awaitEarlierDeliveries(link);
    return 1;
}

void requestLogAfterReconnect(uint8_t linkNumber)
{
    if (linkNumber > kHighestLink)
        return;
    ZelLink &link = linkAt(linkNumber);
    if (link.dlogReception == 0)
        return;
    if (std::this_thread::get_id() == link.receiveThreadId) {
        link.logRequestDue = true;
        link.messageAvailable.set();
        return;
    }
    sendMessage(linkNumber, frame::kTypeDlog, dlog::kNotification, dlog::kNotificationSize);
}

void sendDueLogRequest(ZelLink &link)
{
    if (link.logRequestDue.exchange(false))
        sendMessage(link.number, frame::kTypeDlog, dlog::kNotification, dlog::kNotificationSize);
}

}  // namespace tarvik
