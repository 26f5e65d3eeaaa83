// SPDX-License-Identifier: MIT
// Osmsg_Filter on arbitrary record headers. The first bytes pick a link (0 with the filter
// open, or another number, also one above 64, whose table is closed) and the interface
// row and primitive that get callbacks; the rest is records of a 16-bit identifier and a
// two-byte header each. Every record must reach exactly the callbacks that its interface
// and primitive name, in order, with its own identifier and header, and none for an
// interface outside the dictionary; the header is a heap block of two bytes, so a read
// past it is caught.
#include "osmsgdict.h"
#include "tarvik.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using tarvik::osmsg::kInterfaceCount;
using tarvik::osmsg::kInterfaceRows;

struct Call {
    char which;  // 'a' all messages, 'i' interface, 'p' primitive
    uint8_t iface, prim;
    uint16_t id;
    const uint8_t *header;
    bool operator==(const Call &) const = default;
};
std::vector<Call> calls;

int onAll(uint8_t iface, uint8_t prim, uint16_t id, const uint8_t *header)
{
    calls.push_back({'a', iface, prim, id, header});
    return 1;
}
int onInterface(uint8_t iface, uint8_t prim, uint16_t id, const uint8_t *header)
{
    calls.push_back({'i', iface, prim, id, header});
    return 1;
}
int onPrimitive(uint8_t iface, uint8_t prim, uint16_t id, const uint8_t *header)
{
    calls.push_back({'p', iface, prim, id, header});
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t link = (data[0] & 1) ? 0 : data[0];
    const std::size_t row = data[1] % kInterfaceCount;
    const uint32_t primitives = kInterfaceRows[row].primitiveCount;
    const uint32_t primitive = primitives > 0 ? data[2] % primitives : 0;
    const bool open = link == 0;

    if (open && (Osmsg_Open(0, nullptr, 0) != 1 ||
                 Osmsg_RegisterInterface(0, kInterfaceRows[row].name, onInterface) != 1 ||
                 (primitives > 0 && Osmsg_RegisterPrim(0, kInterfaceRows[row].name,
                                                       kInterfaceRows[row].primitives[primitive], onPrimitive) != 1)))
        std::abort();
    const bool allRegistered = Osmsg_RegisterAllMsgs(link, onAll) == 1;
    if (allRegistered != (link <= 64))
        std::abort();

    for (std::size_t at = 3; at + 4 <= size; at += 4) {
        const uint16_t id = uint16_t(data[at] | data[at + 1] << 8);
        auto header = std::make_unique<uint8_t[]>(2);
        std::memcpy(header.get(), data + at + 2, 2);
        const uint8_t iface = header[0], prim = header[1];
        calls.clear();
        Osmsg_Filter(link, id, header.get());

        std::vector<Call> expected;
        if (iface < kInterfaceCount && allRegistered) {
            expected.push_back({'a', iface, prim, id, header.get()});
            if (open && iface == row) {
                expected.push_back({'i', iface, prim, id, header.get()});
                if (primitives > 0 && prim == primitive)
                    expected.push_back({'p', iface, prim, id, header.get()});
            }
        }
        if (calls != expected)
            std::abort();
    }
    calls.clear();
    Osmsg_Filter(link, 1, nullptr);  // no header: nothing to dispatch
    if (!calls.empty())
        std::abort();

    Osmsg_RegisterAllMsgs(link, nullptr);
    if (open && Osmsg_Close(0) != 1)
        std::abort();
    return 0;
}
