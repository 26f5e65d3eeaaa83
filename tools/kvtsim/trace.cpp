// SPDX-License-Identifier: MIT
#include "trace.h"

#include "core/tpimessages.h"

#include <cstdio>

namespace kvtsim {

// Writes trace text to standard error when tracing is on. The byte dump builds its whole line in
// one string and hands it to the plain line writer, so a dump goes out in a single fprintf call.
void Trace::Line(const std::string &text) const
{
    if (on_)
        std::fprintf(stderr, "kvtsim: %s\n", text.c_str());
}

void Trace::Bytes(const std::string &text, std::span<const uint8_t> bytes) const
{
    if (!on_)
        return;
    std::string line = text;
    // Room for a space, two hex digits and the NUL: byte 0x0A becomes " 0A".
    char hex[4];
    for (uint8_t b : bytes) {
        std::snprintf(hex, sizeof hex, " %02X", b);
        line += hex;
    }
    Line(line);
}

const char *TpiName(uint8_t code)
{
    switch (code) {
    case kTpiExst: return "EXST";
    case kTpiRqvn: return "RQVN";
    case kTpiRsvn: return "RSVN";
    case kTpiRqee: return "RQEE";
    case kTpiRsee: return "RSEE";
    case kTpiEtst: return "ETST";
    case kTpiUift: return "UIFT";
    case kTpiL1rx: return "L1RX";
    case kTpiAnt7: return "ANT7";
    case kTpiRssi7: return "RSSI7";
    case kTpiEr00: return "ER00";
    case kTpiEr01: return "ER01";
    case kTpiEr02: return "ER02";
    case kTpiEr03: return "ER03";
    case kTpiFcie: return "FCIE";
    default: return "?";
    }
}

}  // namespace kvtsim
