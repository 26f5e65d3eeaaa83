// SPDX-License-Identifier: MIT
// Diagnostic-log captures: a pool of four capture records and a table that points from
// each link number (0..64) to the capture in use for it.
//
// Locking: one global lock guards the table and the pool; each capture has its own
// re-entrant lock that its users hold while they work on it. A capture's lock may be
// taken before the global lock, never the other way round, so a record cannot be
// closed or handed to another link while a feed or a file operation is running on it.
#pragma once

#include "dlogfile.h"
#include "dlogstream.h"
#include "linknumbers.h"
#include "tarvik.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>

namespace tarvik::dlog {

inline constexpr std::size_t kCaptureCount = 4;

struct DlogCapture {
    std::recursive_mutex lock;
    // The fields below are used under lock.
    bool open = false;
    uint32_t generation = 0;       // grows with every take, so a feed sees a reopen
    uint8_t link = 0;
    bool linkCallbackSet = false;  // this capture registered its feed on the link
    bool feeding = false;
    std::atomic<DlogRecordCallback> recordCallback{nullptr};
    DlogStream stream;
    DlogFileLog files;

    // Writes the bytes to the current file (rotating first if due) and passes every
    // complete record to the record callback. False for a nested feed from inside a
    // record callback, which would move the bytes under the record being delivered.
    bool feed(const uint8_t *bytes, std::size_t count);

    // 0 when a callback is set and the new one is not null; else stores it, 1.
    int registerCallback(DlogRecordCallback callback);
};

// Holds a capture's lock; empty when the link has no open capture.
class CaptureRef {
public:
    CaptureRef() = default;
    CaptureRef(DlogCapture *capture, std::unique_lock<std::recursive_mutex> held)
        : capture_(capture), held_(std::move(held)) {}
    explicit operator bool() const { return capture_ != nullptr; }
    DlogCapture *operator->() const { return capture_; }

private:
    DlogCapture *capture_ = nullptr;
    std::unique_lock<std::recursive_mutex> held_;
};

// Takes a free capture for the link and clears it. Fails (empty ref) when the link is
// above 64, already has a capture, or all captures are taken.
CaptureRef takeCapture(uint8_t link);

// The link's open capture, locked.
CaptureRef findCapture(uint8_t link);

// Closes the capture's file and gives the record back; the caller holds ref.
void releaseCapture(CaptureRef &ref);

}  // namespace tarvik::dlog
