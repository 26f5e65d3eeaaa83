#include "sender.h"

#include "channels.h"
#include "frame.h"
#include "link.h"
#include "transport.h"

#include <mutex>
#include <thread>

namespace tarvik {
namespace {

using namespace std::chrono_literals;

// How often a send waiting for the send lock tries again and looks at the open flag, and
// for how long it waits in all (another send holds the lock for a few seconds at most).
constexpr auto kLockPoll = 1ms;
constexpr int kLockPolls = 60000;

// One frame, up to the link's number of tries. The ACK wait is armed before each write
// so that an ACK arriving before the wait begins is not lost.
bool sendFrame(ZelLink &link, const uint8_t *frameBytes, std::size_t size)
{
    for (unsigned attempt = 0; attempt < link.triesPerFrame; ++attempt) {
        link.ack.arm();
        if (!transportWrite(link.number, frameBytes, static_cast<uint16_t>(size))) {
            link.ack.disarm();
            return false;
        }
        const bool acked = link.ack.waitFor(link.ackWait);
        link.ack.disarm();
        if (acked) {
            ++link.counters.framesAcked;
            return true;
        }
        ++link.counters.retries;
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

}  // namespace tarvik
