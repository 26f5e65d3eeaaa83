// SPDX-License-Identifier: MIT
// The Dlog_ exports: diagnostic-log captures bound to links, their files and records.
#include "dlogcapture.h"
#include "dlogrecord.h"
#include "export.h"
#include "link.h"
#include "tarvik.h"

#include <cstring>

using namespace tarvik::dlog;

namespace {

constexpr uint32_t kSerialBaud = 115200;

enum class LinkOpener { Serial, Socket };

struct SocketTarget {
    uint16_t port;
    const char *address;
};

// Feeds the link's DLOG channel into its capture: opens the link first when needed,
// registers the feed and switches DLOG reception on, undoing what it did on failure.
bool bindLink(uint8_t link, LinkOpener opener, SocketTarget target) {
    bool openedHere = false;
    if (!Zel_IsOpen(link)) {
        const bool opened = opener == LinkOpener::Serial ? Zel_Open(link, kSerialBaud) != 0
                                                         : Zel_SocketOpen(link, target.port, target.address) != 0;
        if (!opened) return false;
        openedHere = true;
    }
    const bool registered = Zel_DlogRegisterCallback(link, &Dlog_InputData) != 0;
    if (registered && Zel_DlogSetAckResponse(link, 1) != 0) {
        if (CaptureRef ref = findCapture(link)) ref->linkCallbackSet = true;
        return true;
    }
    if (registered) Zel_DlogRegisterCallback(link, nullptr);
    if (openedHere) Zel_Close(link);
    return false;
}

// Switches DLOG reception off and removes the feed, but only while the link still holds
// this library's feed: closing the link drops its callbacks, and another DLOG client may
// have registered its own since.
void unbindLink(uint8_t link) {
    std::atomic<ZelMsgCallback> &callback = tarvik::linkAt(link).dlogCallback;
    if (callback.load() != &Dlog_InputData) return;
    Zel_DlogSetAckResponse(link, 0);
    ZelMsgCallback ours = &Dlog_InputData;
    callback.compare_exchange_strong(ours, nullptr);
}

int openCapture(uint8_t link, LinkOpener opener, SocketTarget target, const char *pattern, int32_t period) {
    if (!takeCapture(link)) return 0;
    // On failure the capture stays taken until Dlog_Close, as callers expect.
    if (link != 0 && !bindLink(link, opener, target)) return 0;
    if (CaptureRef ref = findCapture(link)) ref->files.start(pattern, period);
    return 1;
}

}  // namespace

TARVIK_EXPORT int Dlog_Open(uint8_t link, const char *pattern, int32_t period) {
    return openCapture(link, LinkOpener::Serial, {}, pattern, period);
}

TARVIK_EXPORT uint16_t Dlog_SocketOpen(uint8_t link, uint16_t port, const char *address, const char *pattern,
                                       int32_t period) {
    return static_cast<uint16_t>(openCapture(link, LinkOpener::Socket, {port, address}, pattern, period));
}

TARVIK_EXPORT int Dlog_IsOpen(uint8_t link) { return findCapture(link) ? 1 : 0; }

TARVIK_EXPORT int Dlog_Close(uint8_t link) {
    CaptureRef ref = findCapture(link);
    if (!ref) return 0;
    // Only a feed this capture registered is removed; another DLOG client keeps its own.
    if (link != 0 && ref->linkCallbackSet) unbindLink(link);
    ref->recordCallback.store(nullptr);
    ref->files.rotateIfDue();
    releaseCapture(ref);
    return 1;
}

TARVIK_EXPORT int Dlog_RegisterCallback(uint8_t link, DlogRecordCallback callback) {
    CaptureRef ref = findCapture(link);
    return ref ? ref->registerCallback(callback) : 0;
}

TARVIK_EXPORT int Dlog_InputData(uint8_t link, uint16_t count, const uint8_t *bytes) {
    if (bytes == nullptr && count != 0) return 0;
    CaptureRef ref = findCapture(link);
    return ref && ref->feed(bytes, count) ? 1 : 0;
}

TARVIK_EXPORT int Dlog_NotifyKvt(uint8_t link) {
    if (link == 0) return 1;
    return Zel_DlogSendMsg(link, kNotificationSize, kNotification);
}

TARVIK_EXPORT int Dlog_StoreInfo(uint8_t link, uint16_t count, const uint8_t *bytes) {
    if (bytes == nullptr && count != 0) return 0;
    CaptureRef ref = findCapture(link);
    if (!ref) return 0;
    ref->files.storeInfo(bytes, count);
    return 1;
}

TARVIK_EXPORT int Dlog_StopLoggingToFile(uint8_t link) {
    CaptureRef ref = findCapture(link);
    if (!ref) return 0;
    ref->files.stopFile();
    return 1;
}

TARVIK_EXPORT int Dlog_CreateNextLogFile(uint8_t link) {
    CaptureRef ref = findCapture(link);
    return ref && ref->files.createNextFile() ? 1 : 0;
}

TARVIK_EXPORT int Dlog_GetFileError(uint8_t link, int *error, char *name, uint16_t size) {
    if (error == nullptr || (name == nullptr && size != 0)) return 0;
    CaptureRef ref = findCapture(link);
    if (!ref) return 0;
    const DlogFileLog::Failure failure = ref->files.firstFailure();
    if (failure.error == 0) return 0;
    *error = failure.error;
    if (size > 0) {
        std::strncpy(name, failure.name, size - 1);
        name[size - 1] = '\0';
    }
    return 1;
}

TARVIK_EXPORT uint16_t Dlog_CreateVarnelMsg(uint16_t id, const uint8_t *message, uint8_t *out) {
    if (message == nullptr || out == nullptr) return 0;
    return buildVarnelRecord(id, message, out);
}

TARVIK_EXPORT uint16_t Dlog_CreateOskaryMsg(uint16_t id, const uint8_t *message, uint8_t *out) {
    if (message == nullptr || out == nullptr) return 0;
    return buildOskaryRecord(id, message, out);
}
