// SPDX-License-Identifier: MIT
// --record: what the terminal reported for each channel, for comparing with what a client
// stored. One line per RSSI7 reply, written when the reply is done with:
//
//   REPORT,CHANNEL,ACKED,ANT1,ANT2,ANT3,ANT4,ANT5,ANT6,ANT7
//
// REPORT numbers the terminal's RSSI7 replies from 1 on, over all connections; CHANNEL is
// the channel that was measured; ACKED is 1 when the client acknowledged the reply and 0
// when every try of it went unacknowledged (a late ACK: the client may still have taken
// it); ANT1..ANT7 are the seven values in dB with one decimal, as the survey program
// writes them ("%.1f" of raw / 64 - 240).
#pragma once

#include "tpiresponder.h"

#include <cstdint>
#include <string>

namespace kvtsim {

// The line for one RSSI7 reply (its 29 bytes), ending in "\n".
std::string ReplyRecordLine(uint64_t report, int channel, bool acknowledged, const Bytes &rssi7);

}  // namespace kvtsim
