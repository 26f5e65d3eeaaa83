// Socket driver internals that the link layer uses beside the socket_ exports.
#pragma once

#include <cstdint>

namespace tarvik {

// How long a connect may take before it is given up.
inline constexpr int kConnectTimeoutMs = 3000;

// Shuts the reading side of the link's connection so that a blocked read returns.
void socketWakeReader(uint8_t link);

}  // namespace tarvik
