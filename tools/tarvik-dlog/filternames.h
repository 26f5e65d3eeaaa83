// SPDX-License-Identifier: MIT
// The names --filter takes, from the OS-message dictionary: checking one before the
// terminal is contacted, and listing them all for --list-filters.
#pragma once

#include <string>

namespace tarvikdlog {

// Empty when INTERFACE (and PRIMITIVE, unless empty) are names of the dictionary,
// spelt exactly; else why not.
std::string whyNotAFilter(const std::string &iface, const std::string &prim);

// Every value --filter takes, one a line: each interface, then each of its primitives
// as INTERFACE/PRIMITIVE, in the dictionary's order.
std::string filterNames();

}  // namespace tarvikdlog
