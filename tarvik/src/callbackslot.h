// SPDX-License-Identifier: MIT
// Registering a callback in an atomic slot, the same for every Register export.
#pragma once

#include <atomic>

namespace tarvik {

// Stores `callback` in an empty slot: 1, or 0 while another callback is set. Null
// removes the callback (1) where `nullRemoves`; otherwise a set callback stays for good
// and null only succeeds on an empty slot.
template <typename Callback>
int registerCallback(std::atomic<Callback> &slot, Callback callback, bool nullRemoves = true)
{
    if (callback == nullptr && nullRemoves) {
        slot.store(nullptr);
        return 1;
    }
    Callback none = nullptr;
    return slot.compare_exchange_strong(none, callback) ? 1 : 0;
}

}  // namespace tarvik
