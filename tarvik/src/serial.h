// Serial port driver internals that the link layer uses beside the Com_ exports.
#pragma once

#include <cstdint>

namespace tarvik {

// Ends a read that is waiting on the port now (it reports failure), without the
// reopening that a line error causes. Used when a link is being closed.
void serialWakeReader(uint8_t port);

}  // namespace tarvik
