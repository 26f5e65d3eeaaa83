// SPDX-License-Identifier: MIT
#include "transport.h"

#include "link.h"
#include "serial.h"
#include "socket.h"
#include "tarvik.h"

namespace tarvik {

// Passes each call on a link to one of two drivers, TCP when isSocketLink accepts the number and
// serial otherwise. A read also yields an origin, which the caller can later compare with
// transportOrigin or hand to transportLost.
bool transportWrite(uint8_t link, const uint8_t *bytes, uint16_t count)
{
    return isSocketLink(link) ? socket_send_data(link, count, bytes) != 0
                              : Com_Write(link, count, bytes) != 0;
}

std::size_t transportReadSome(uint8_t link, uint8_t *buffer, std::size_t capacity, uint32_t *origin)
{
    if (isSocketLink(link))
        return socketReceive(link, buffer, capacity, origin);
    // A serial port is reopened only inside a read that fails, with nothing read ahead.
    *origin = 0;
    return serialReadSome(link, buffer, capacity);
}

// A serial link gives 0, the same origin that transportReadSome stores for it, so its bytes never
// look like those of an older connection.
uint32_t transportOrigin(uint8_t link) { return isSocketLink(link) ? socketGeneration(link) : 0; }

bool transportLost(uint8_t link, uint32_t origin)
{
    return isSocketLink(link) && socketConnectionLost(link, origin);
}

void transportWakeReader(uint8_t link)
{
    if (isSocketLink(link))
        socketWakeReader(link);
    else
        serialWakeReader(link);
}

void transportClose(uint8_t link)
{
    if (isSocketLink(link))
        socket_close(link);
    else
        Com_Close(link);
}

}  // namespace tarvik
