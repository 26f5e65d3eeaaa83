// SPDX-License-Identifier: MIT
#include "dlogclock.h"

#include <atomic>

namespace tarvik::dlog {
namespace {

// Keeps the time source in one atomic function pointer, so setClock can swap it while other
// threads call clockNow.
std::time_t systemNow() { return std::time(nullptr); }

std::atomic<ClockFunction> currentClock{&systemNow};

}  // namespace

std::time_t clockNow() { return currentClock.load()(); }

void setClock(ClockFunction clock) { currentClock.store(clock ? clock : &systemNow); }

}  // namespace tarvik::dlog
