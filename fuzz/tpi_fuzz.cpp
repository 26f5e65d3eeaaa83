// SPDX-License-Identifier: MIT
// Decodes arbitrary bytes as a terminal reply: the decoder must never read past the
// message, and the texts it leads to must be formed without fault.
#include "core/tpimessages.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    // An exact-size heap copy lets AddressSanitizer catch any read past the end.
    std::vector<uint8_t> message(data, data + size);
    const TpiReply reply = DecodeTpiReply(message.size(), message.data());
    const std::string dump = FormatTpiBytes(kUnknownTpiPrefix, message.size(), message.data());
    if (dump.size() != std::string(kUnknownTpiPrefix).size() + 3 * size)
        std::abort();
    if (reply.kind == TpiReplyKind::Rssi7 && size < 29)
        std::abort();
    return 0;
}
