// SPDX-License-Identifier: MIT
#include "ipdedup.h"

namespace tarvik::ip {
namespace {

// Messages the terminal may repeat with the same sequence number on purpose.
constexpr uint8_t kAlwaysPass[2] = {0xA7, 0x12};

std::size_t slot(uint8_t iface) { return static_cast<std::size_t>(iface - 1); }

}  // namespace

void openInterface(IpLinkState &state, uint8_t iface, IpIfaceCallback callback) {
    state.callbacks[slot(iface)].store(callback);
    // Received sequence numbers are 0 to 15, so none can equal kNoSequence.
    state.lastSequence[slot(iface)].store(kNoSequence);
}

bool closeInterface(IpLinkState &state, uint8_t iface) {
    // Reading and clearing in one step lets only one of two closes see the callback.
    const bool hadCallback = state.callbacks[slot(iface)].exchange(nullptr) != nullptr;
    return hadCallback && state.registered.load();
}

bool anyInterfaceOpen(const IpLinkState &state) {
    for (const auto &callback : state.callbacks)
        if (callback.load() != nullptr) return true;
    return false;
}

bool receive(IpLinkState &state, uint8_t iface, uint16_t length, const uint8_t *bytes) {
    // The minimum length also makes bytes 0 to 2 readable below.
    if (!validInterface(iface) || length < kMinMessageLength || bytes == nullptr) return false;
    // First bytes 0x13 and 0x23 both give 3, so the second counts as a repeat.
    const uint8_t sequence = bytes[0] & 0x0F;
    const bool alwaysPass = bytes[1] == kAlwaysPass[0] && bytes[2] == kAlwaysPass[1];
    std::atomic<uint8_t> &last = state.lastSequence[slot(iface)];
    // Only the latest number is compared: 3, 4, 3 all pass, 3, 3 does not.
    if (sequence == last.load() && !alwaysPass) return false;
    last.store(sequence);
    // Loaded once, so a close on another thread cannot turn the pointer null between test and
    // call.
    if (IpIfaceCallback callback = state.callbacks[slot(iface)].load()) {
        callback(length, bytes);
        return true;
    }
    return false;
}

}  // namespace tarvik::ip
