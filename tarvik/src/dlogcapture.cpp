// SPDX-License-Identifier: MIT
#include "dlogcapture.h"

#include "callbackslot.h"

#include <array>

namespace tarvik::dlog {
namespace {

// Gives each link a capture from a fixed pool and hands it out as a locked CaptureRef. The link
// table is read and changed under the pool lock, which takeCapture and findCapture drop before
// they wait for a capture's own lock, as the lock order demands. The table can change in that gap,
// so findCapture checks open and link again. A feed writes the raw bytes to the file first and
// then delivers the complete records.
struct CapturePool {
    std::mutex lock;
    std::array<DlogCapture, kCaptureCount> captures;
    std::array<DlogCapture *, kHighestLink + 1> byLink{};  // under lock

    bool inUse(const DlogCapture &capture) const {
        for (DlogCapture *used : byLink)
            if (used == &capture) return true;
        return false;
    }
};

CapturePool &pool() {
    static CapturePool instance;
    return instance;
}

}  // namespace

bool DlogCapture::feed(const uint8_t *bytes, std::size_t count) {
    if (feeding) return false;
    feeding = true;
    // A callback that closes and reopens this capture leaves open true, but takeCapture has raised
    // generation, say from 5 to 6, so the comparison below still stops the delivery.
    const uint32_t fedGeneration = generation;
    stream.append(bytes, count);
    files.rotateIfDue();
    files.write(bytes, count);
    stream.cut([&](uint16_t id, const uint8_t *header) {
        if (DlogRecordCallback callback = recordCallback.load()) callback(link, id, header);
        // A callback may close (or close and reopen) this capture.
        return open && generation == fedGeneration;
    });
    feeding = false;
    return true;
}

int DlogCapture::registerCallback(DlogRecordCallback callback) {
    return tarvik::registerCallback(recordCallback, callback);
}

CaptureRef takeCapture(uint8_t link) {
    CapturePool &p = pool();
    DlogCapture *taken = nullptr;
    {
        std::lock_guard guard(p.lock);
        if (link > kHighestLink || p.byLink[link] != nullptr) return {};
        for (DlogCapture &capture : p.captures) {
            if (!p.inUse(capture)) {
                taken = &capture;
                break;
            }
        }
        if (taken == nullptr) return {};
        p.byLink[link] = taken;
    }
    // Until open is set, findCapture on this link sees no capture.
    std::unique_lock held(taken->lock);
    taken->open = true;
    ++taken->generation;
    taken->link = link;
    taken->linkCallbackSet = false;
    taken->feeding = false;
    taken->recordCallback.store(nullptr);
    taken->stream.clear();
    taken->files.reset();
    return {taken, std::move(held)};
}

CaptureRef findCapture(uint8_t link) {
    if (link > kHighestLink) return {};
    CapturePool &p = pool();
    DlogCapture *capture = nullptr;
    {
        std::lock_guard guard(p.lock);
        capture = p.byLink[link];
    }
    if (capture == nullptr) return {};
    std::unique_lock held(capture->lock);
    // Another thread may have released this capture and taken it for link 7 after the table was
    // read for link 3.
    if (!capture->open || capture->link != link) return {};
    return {capture, std::move(held)};
}

void releaseCapture(CaptureRef &ref) {
    ref->files.reset();
    // Cleared before the table entry goes, so a thread that has already copied the pointer and
    // waits for this lock finds the capture closed.
    ref->open = false;
    CapturePool &p = pool();
    std::lock_guard guard(p.lock);
    p.byLink[ref->link] = nullptr;
}

}  // namespace tarvik::dlog
