// The byte stream under a link: the serial port for links 0..32, the TCP connection
// for links 33..64.
#pragma once

#include <cstdint>

namespace tarvik {

bool transportWrite(uint8_t link, const uint8_t *bytes, uint16_t count);
bool transportReadByte(uint8_t link, uint8_t *byte);
void transportWakeReader(uint8_t link);
void transportClose(uint8_t link);

}  // namespace tarvik
