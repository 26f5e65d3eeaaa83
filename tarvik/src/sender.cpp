#include "sender.h"

#include "frame.h"
#include "link.h"
#include "transport.h"

#include <mutex>

namespace tarvik {
namespace {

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
    std::lock_guard lock(link.sendLock);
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
    return 1;
}

}  // namespace tarvik
