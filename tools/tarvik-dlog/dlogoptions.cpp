// SPDX-License-Identifier: MIT
#include "dlogoptions.h"

#include "filternames.h"

#include <cstdint>

namespace tarvikdlog {

namespace {

// Describes the command line once, in a table whose rows carry a name, a value placeholder, a help
// text and a handler, and uses it both for parsing and for the help. For parsing, the handlers
// store values through the pointer to the result's options. For the help the pointer is null,
// which works as long as no handler is called. The --filter handler rejects a value by throwing a
// usage error, while the address requirement, which involves two options, is checked after
// parsing.
std::vector<cmdline::Option> optionTable(Options *o) {
    using cmdline::ParseNumber;
    return {
        {"--address", "HOST", "the terminal's IPv4 address or host name (required)",
         [o](const std::string &v) { o->address = cmdline::ResolveIpv4("--address", v); }},
        {"--port", "PORT", "the terminal's TCP port (default 50005)",
         [o](const std::string &v) { o->port = static_cast<uint16_t>(ParseNumber("--port", v, 1, 65535)); }},
        {"--link", "33..64", "the library's socket link number (default 33)",
         [o](const std::string &v) { o->link = static_cast<uint8_t>(ParseNumber("--link", v, 33, 64)); }},
        {"--pattern", "STRFTIME", "log file names in UTC, e.g. kvt_%Y%m%d_%H%M%S.dlg (default: none, nothing saved)",
         [o](const std::string &v) { o->pattern = v; }},
        {"--rotate", "SECONDS", "start a new file every SECONDS (default 0: one file)",
         [o](const std::string &v) { o->rotateSeconds = static_cast<int32_t>(ParseNumber("--rotate", v, 0, INT32_MAX)); }},
        {"--info", "TEXT", "information record at the start of every file after the first (default: none)",
         [o](const std::string &v) { o->info = v; }},
        {"--filter", "INTERFACE[/PRIMITIVE]", "print only these records, names as in the dictionary (default: all)",
         [o](const std::string &v) {
             // Without a slash, find gives npos and substr takes the whole text as the interface.
             // "A/B" gives A and B; "A/" and "/B" are refused below; "A/B/C" gives the primitive
             // "B/C", since only the first slash divides.
             const auto slash = v.find('/');
             o->filterInterface = v.substr(0, slash);
             o->filterPrimitive = slash == std::string::npos ? "" : v.substr(slash + 1);
             if (o->filterInterface.empty() || (slash != std::string::npos && o->filterPrimitive.empty()))
                 throw cmdline::UsageError("--filter expects INTERFACE or INTERFACE/PRIMITIVE");
             // Runs after both parts are known to be well formed, so the dictionary is never asked
             // for an empty interface.
             if (const std::string why = whyNotAFilter(o->filterInterface, o->filterPrimitive); !why.empty())
                 throw cmdline::UsageError("--filter: " + why);
         }},
        {"--list-filters", "", "print every name --filter takes, one a line, and exit",
         [o](const std::string &) { o->listFilters = true; }},
        {"--max-seconds", "SECONDS", "end after SECONDS (default: run until SIGINT or SIGTERM)",
         [o](const std::string &v) { o->maxSeconds = static_cast<int>(ParseNumber("--max-seconds", v, 1, 24L * 3600 * 365)); }},
    };
}

}  // namespace

std::string usageText() {
    return "usage: tarvik-dlog --address HOST [OPTION]...\n"
           "Captures a terminal's diagnostic log over TCP and prints one line per log record on\n"
           "standard output. With --pattern the log stream is also saved, unchanged, in files\n"
           "named from the pattern in UTC (relative names in the current folder), a new one\n"
           "every --rotate seconds; without --pattern nothing is saved. The first file is\n"
           "created before the terminal is asked for its log; a log file that cannot be\n"
           "written (a full disk, a file-size limit) stops the capture at once, naming it.\n"
           "Exit status: 0 done, 1 the capture failed, 2 a usage error or a --pattern that\n"
           "cannot be written, 128+N after signal N.\n"
           "Values go as --option VALUE or --option=VALUE.\n\n"
        + cmdline::OptionTable(optionTable(nullptr));
}

ParseResult parseOptions(const std::vector<std::string> &args) {
    ParseResult result;
    // The handlers point into result, so the table must not outlive it.
    result.outcome = cmdline::TryParse(args, optionTable(&result.options));
    // An outcome that already stops the program keeps its own reason. Listing the filters needs no
    // address, because main prints them and returns before it opens a link.
    if (result.outcome.Runs() && result.options.address.empty() && !result.options.listFilters)
        result.outcome.error = "--address is required";
    return result;
}

}  // namespace tarvikdlog
