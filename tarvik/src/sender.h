// SPDX-License-Identifier: MIT
// Sending a message on a link: segmentation into frames, stop-and-wait with retries.
#pragma once

#include <cstdint>

namespace tarvik {

struct ZelLink;

// Sends one message of 1..65535 bytes as frames of `type`. Returns 1 when every frame
// was acknowledged, 0 otherwise (bad or closed link, empty message, failed write, a
// write that made no progress for the ACK wait, no ACK). On 1 the messages that arrived
// before the acknowledgement have been handed to their callbacks (awaitEarlierDeliveries).
int sendMessage(uint8_t link, uint8_t type, const uint8_t *bytes, uint16_t length);

// After the socket driver reconnected the link: asks the terminal for its log again
// (the DLOG notification), but only while the link takes DLOG messages; a log that
// nobody acknowledges would hold the terminal's replies back. On the receive thread,
// which alone reads the ACK, the request is left to the dispatch thread.
void requestLogAfterReconnect(uint8_t link);

// Sends the log request that requestLogAfterReconnect left to the dispatch thread, if
// one is due. Runs on the dispatch thread.
void sendDueLogRequest(ZelLink &link);

}  // namespace tarvik
