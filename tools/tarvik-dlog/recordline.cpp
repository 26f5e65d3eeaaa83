// SPDX-License-Identifier: MIT
#include "recordline.h"

#include "dlogrecord.h"
#include "osmsgdict.h"

#include <cstdio>

namespace tarvikdlog {

// Turns a record's id and header into one line of text. Header bytes 0 and 1 select an interface
// row and a primitive in it, and each name starts as "?" so that an unknown index still prints
// with its number.
std::string formatRecordLine(uint16_t id, const uint8_t *header) {
    using namespace tarvik::osmsg;
    const uint8_t iface = header[0];
    const uint8_t prim = header[1];
    const char *ifaceName = "?";
    const char *primName = "?";
    if (iface < kInterfaceCount) {
        const InterfaceRow &row = kInterfaceRows[iface];
        ifaceName = row.name;
        // The bound is the row's own count, since lists differ in length.
        if (prim < row.primitiveCount) primName = row.primitives[prim];
    }
    char line[512];
    std::snprintf(line, sizeof line, "record %u: %s/%s (%u/%u), %u bytes", id, ifaceName, primName, iface, prim,
                  tarvik::dlog::varnelDataLength(header));
    return line;
}

}  // namespace tarvikdlog
