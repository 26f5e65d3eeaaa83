// SPDX-License-Identifier: MIT
#include "filternames.h"

#include "osmsgdict.h"

namespace tarvikdlog {

// Checks filter names against the OS-message dictionary and builds the printable list from its
// interface rows.
std::string whyNotAFilter(const std::string &iface, const std::string &prim) {
    using namespace tarvik::osmsg;
    const int row = findInterface(iface.c_str());
    if (row < 0) return "no interface '" + iface + "' in the dictionary (see --list-filters)";
    // A negative row has already returned, so the index is valid here. An empty primitive means
    // the whole interface and is not looked up.
    if (!prim.empty() && findPrimitive(kInterfaceRows[row], prim.c_str()) < 0)
        return "no primitive '" + prim + "' of " + iface + " in the dictionary (see --list-filters)";
    return {};
}

std::string filterNames() {
    using namespace tarvik::osmsg;
    std::string out;
    for (const InterfaceRow &row : kInterfaceRows) {
        out += row.name;
        out += '\n';
        for (uint32_t i = 0; i < row.primitiveCount; ++i) {
            out += row.name;
            out += '/';
            out += row.primitives[i];
            out += '\n';
        }
    }
    return out;
}

}  // namespace tarvikdlog
