// SPDX-License-Identifier: MIT
// Wall-clock seconds for log file naming and rotation, replaceable so that rotation can
// be checked without waiting for real periods to pass.
#pragma once

#include <ctime>

namespace tarvik::dlog {

using ClockFunction = std::time_t (*)();

std::time_t clockNow();

// Replaces the clock; null restores the system clock.
void setClock(ClockFunction clock);

}  // namespace tarvik::dlog
