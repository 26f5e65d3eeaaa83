// SPDX-License-Identifier: MIT
// Command-line options of tarvik-dlog.
#pragma once

#include "cmdline/cmdline.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvikdlog {

struct Options {
    std::string address;        // required: the terminal's IPv4 address (a host name resolved)
    uint16_t port = 50005;      // the terminal's link port
    uint8_t link = 33;          // socket link number, 33..64
    std::string pattern;        // strftime pattern in UTC; empty: no files
    int32_t rotateSeconds = 0;  // 0: no rotation
    std::optional<std::string> info;
    std::string filterInterface;  // empty: every record
    std::string filterPrimitive;  // empty: the whole interface
    int maxSeconds = 0;           // 0: until SIGINT or SIGTERM
    bool listFilters = false;     // print the --filter names and end
};

struct ParseResult {
    Options options;
    cmdline::Outcome outcome;  // what the command line asks for, or its usage error
};

ParseResult parseOptions(const std::vector<std::string> &args);

// The --help text.
std::string usageText();

}  // namespace tarvikdlog
