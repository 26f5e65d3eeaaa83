// SPDX-License-Identifier: MIT
// The line tarvik-dlog prints for one log record.
#pragma once

#include <cstdint>
#include <string>

namespace tarvikdlog {

// "record ID: INTERFACE/PRIMITIVE (i/p), N bytes" with the dictionary's names; a
// primitive outside the interface's list shows as "?".
std::string formatRecordLine(uint16_t id, const uint8_t *header);

}  // namespace tarvikdlog
