// SPDX-License-Identifier: MIT
// The Ip_ exports: the seven IP interfaces of a link, with duplicates removed.
#include "export.h"
#include "ipdedup.h"
#include "link.h"
#include "tarvik.h"

#include <array>
#include <mutex>

using namespace tarvik::ip;
using tarvik::kHighestLink;

namespace {

constexpr uint32_t kSerialBaud = 115200;

struct IpTable {
    std::array<IpLinkState, kHighestLink + 1> links;
    // Serialises open and close per link; the receiving path takes no lock.
    std::array<std::mutex, kHighestLink + 1> openClose;
};

IpTable &table() {
    static IpTable instance;
    return instance;
}

int receiveOnLink(uint8_t link, uint8_t iface, uint16_t length, const uint8_t *bytes) {
    if (link > kHighestLink) return 0;
    return receive(table().links[link], iface, length, bytes) ? 1 : 0;
}

// Whether the link holds this library's IP callback right now: closing a link drops its
// callbacks, and the application may have registered its own since.
bool linkHoldsOurCallback(uint8_t link) { return tarvik::linkAt(link).ipCallback.load() == &receiveOnLink; }

uint8_t maskOf(uint8_t iface) { return static_cast<uint8_t>(1u << (iface - 1)); }

}  // namespace

TARVIK_EXPORT int Ip_Open(uint8_t link, uint8_t iface, IpIfaceCallback callback) {
    if (link > kHighestLink || !validInterface(iface)) return 0;
    IpLinkState &state = table().links[link];
    std::lock_guard guard(table().openClose[link]);
    bool openedHere = false;
    if (!Zel_IsOpen(link)) {
        if (!Zel_Open(link, kSerialBaud)) return 0;
        openedHere = true;
    }
    // Registering again also restores the callback after the link was closed and
    // reopened (closing a link drops its callbacks); a refusal is fine only while the
    // callback in place is this library's own.
    const bool registered = Zel_IpRegisterCallback(link, &receiveOnLink) != 0 || linkHoldsOurCallback(link);
    if (!registered) {
        if (openedHere) Zel_Close(link);
        return 0;
    }
    state.registered.store(true);
    openInterface(state, iface, callback);
    Zel_IpSetAckResponse(link, maskOf(iface), 1);
    return 1;
}

TARVIK_EXPORT int Ip_Close(uint8_t link, uint8_t iface) {
    if (link > kHighestLink || !validInterface(iface)) return 0;
    IpLinkState &state = table().links[link];
    std::lock_guard guard(table().openClose[link]);
    const bool wasOpen = closeInterface(state, iface);
    // Only this library's own callback is removed, never one the application set (also
    // not one it set after closing and reopening the link).
    if (!anyInterfaceOpen(state) && state.registered.exchange(false)) {
        ZelIpCallback ours = &receiveOnLink;
        tarvik::linkAt(link).ipCallback.compare_exchange_strong(ours, nullptr);
    }
    return wasOpen ? 1 : 0;
}

TARVIK_EXPORT int Ip_Send(uint8_t link, uint8_t iface, uint16_t length, const uint8_t *bytes) {
    return Zel_IpSendMsg(link, iface, length, bytes);
}
