// SPDX-License-Identifier: MIT
// The Osmsg_ exports: the OS-message filter bound to a link's diagnostic-log capture.
#include "export.h"
#include "osmsgfilter.h"
#include "tarvik.h"

using namespace tarvik::osmsg;
using tarvik::kHighestLink;

namespace {

// Opens the capture (unless the link has one already), the filter table, and makes the
// filter the capture's record callback. Link 0 is fed by the application itself.
template <typename OpenCapture>
int openFilter(uint8_t link, OpenCapture openCapture) {
    if (link > kHighestLink || isTableOpen(link)) return 0;
    if (link != 0 && !Dlog_IsOpen(link) && !openCapture()) return 0;
    if (!openTable(link)) return 0;
    // A capture that already has a record callback keeps it; the table stays open
    // until Osmsg_Close.
    if (link != 0 && !Dlog_RegisterCallback(link, &Osmsg_Filter)) return 0;
    return 1;
}

}  // namespace

TARVIK_EXPORT int Osmsg_Open(uint8_t link, const char *pattern, int32_t period) {
    return openFilter(link, [&] { return Dlog_Open(link, pattern, period) != 0; });
}

TARVIK_EXPORT uint16_t Osmsg_SocketOpen(uint8_t link, uint16_t port, const char *address, const char *pattern,
                                        int32_t period) {
    return static_cast<uint16_t>(
        openFilter(link, [&] { return Dlog_SocketOpen(link, port, address, pattern, period) != 0; }));
}

TARVIK_EXPORT int Osmsg_Close(uint8_t link) {
    if (!isTableOpen(link)) return 0;
    if (link != 0) Dlog_Close(link);
    closeTable(link);
    return 1;
}

TARVIK_EXPORT int Osmsg_Filter(uint8_t link, uint16_t id, const uint8_t *header) {
    dispatch(link, id, header);
    return 1;
}

TARVIK_EXPORT int Osmsg_RegisterAllMsgs(uint8_t link, OsmsgCallback callback) {
    return registerAllMessages(link, callback);
}

TARVIK_EXPORT int Osmsg_RegisterInterface(uint8_t link, const char *iface, OsmsgCallback callback) {
    return registerInterface(link, iface, callback);
}

TARVIK_EXPORT int Osmsg_RegisterPrim(uint8_t link, const char *iface, const char *prim, OsmsgCallback callback) {
    return registerPrimitive(link, iface, prim, callback);
}
