// SPDX-License-Identifier: MIT
#include "osmsgdict.h"

#include <cstring>

namespace tarvik::osmsg {
namespace {

// A null name gives -1 before strcmp runs. A row without primitives has a null list but count 0,
// so the list is never read.
int findName(const char *const *names, std::size_t count, const char *name) {
    if (name == nullptr) return -1;
    for (std::size_t i = 0; i < count; ++i)
        if (std::strcmp(names[i], name) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Scans from row 0, so the returned index is the interface number.
int findInterface(const char *name) {
    if (name == nullptr) return -1;
    for (std::size_t i = 0; i < kInterfaceCount; ++i)
        if (std::strcmp(kInterfaceRows[i].name, name) == 0) return static_cast<int>(i);
    return -1;
}

int findPrimitive(const InterfaceRow &row, const char *name) {
    return findName(row.primitives, row.primitiveCount, name);
}

// Sums the rows' declared counts; rows without a list add 0.
std::size_t totalPrimitiveCount() {
    std::size_t total = 0;
    for (const InterfaceRow &row : kInterfaceRows) total += row.primitiveCount;
    return total;
}

}  // namespace tarvik::osmsg
