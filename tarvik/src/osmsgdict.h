// SPDX-License-Identifier: MIT
// The OS-message dictionary: firmware names of the diagnostic-log interfaces (one row per
// interface number) and of each interface's primitives (numbered from 0 in list order).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvik::osmsg {

struct InterfaceRow {
    const char *name;               // ends in "_INTER"; obsolete rows start with "OBS:"
    const char *const *primitives;  // primitiveCount names, or null
    uint32_t primitiveCount;
};

inline constexpr std::size_t kInterfaceCount = 217;

extern const InterfaceRow kInterfaceRows[kInterfaceCount];

// First row whose name equals name exactly (case-sensitive), or -1.
int findInterface(const char *name);

// First primitive of the row whose name equals name exactly, or -1.
int findPrimitive(const InterfaceRow &row, const char *name);

// Total number of primitives in all rows.
std::size_t totalPrimitiveCount();

}  // namespace tarvik::osmsg
