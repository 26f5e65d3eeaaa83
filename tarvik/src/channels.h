// SPDX-License-Identifier: MIT
// The TPI, DLOG and IP channels of a link: reception switches, the frame store that
// the receive thread calls, and the delivery loop of the dispatch thread.
#pragma once

#include <chrono>
#include <cstdint>

namespace tarvik {

struct ZelLink;

// Whether frames of `type` are let in (and acknowledged) on the link.
bool receptionOn(const ZelLink &link, uint8_t type);

// Stores an accepted frame: reassembles two-frame messages and queues complete ones.
// False when the channel's queue is full: the frame is not taken (not even as the first
// half of a message), an overflow is counted, and the peer must send it again.
bool storeFrame(ZelLink &link, uint8_t type, uint8_t lengthByte, const uint8_t *payload);

// Hands queued messages to the registered callbacks, DLOG first, until none is
// deliverable. Runs on the link's dispatch thread; callbacks run with no lock held.
void deliverPending(ZelLink &link);

// Waits until every message stored so far has been handed to its callback (where one is
// registered), at most kEarlierDeliveriesLimit, and not at all on the dispatch thread or
// once the link closes. A sender calls it once its message is acknowledged: a reply that
// the peer sent before it took the message then reaches the application before the send
// returns, so the application can tell it from an answer to this message.
void awaitEarlierDeliveries(ZelLink &link);
inline constexpr std::chrono::milliseconds kEarlierDeliveriesLimit{200};

}  // namespace tarvik
