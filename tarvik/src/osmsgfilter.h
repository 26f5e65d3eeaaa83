// SPDX-License-Identifier: MIT
// Per-link callback tables of the OS-message filter and the dispatch of one log record
// to them. Every slot is atomic: records are dispatched on a link's dispatch thread
// while the application registers and closes on its own threads. The tables live as
// long as the process, so a record dispatched during a close never touches released
// memory.
#pragma once

#include "linknumbers.h"
#include "tarvik.h"

#include <cstdint>

namespace tarvik::osmsg {

// Marks the link's table open with every slot and the all-messages callback cleared;
// false when it is open already or the link is above 64.
bool openTable(uint8_t link);

// Clears every slot and the all-messages callback; false when the table was not open.
bool closeTable(uint8_t link);

bool isTableOpen(uint8_t link);

// 0 when a callback is set and the new one is not null; else stores it (null removes), 1.
int registerAllMessages(uint8_t link, OsmsgCallback callback);

// Fill an empty slot of the named interface (slot 0) or primitive; 0 when the link's
// table is not open, a name is not in the dictionary or the slot is taken.
int registerInterface(uint8_t link, const char *iface, OsmsgCallback callback);
int registerPrimitive(uint8_t link, const char *iface, const char *prim, OsmsgCallback callback);

// Calls the all-messages, interface and primitive callbacks that match the record's
// interface (header byte 0) and primitive (header byte 1).
void dispatch(uint8_t link, uint16_t id, const uint8_t *header);

}  // namespace tarvik::osmsg
