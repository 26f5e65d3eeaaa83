// tessaro-cli's subcommands. Each one registers itself with one line in its own file:
//
//   static const CliCommandRegistration registration{"scan", kScanUsage, RunScan};
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// Runs a subcommand with the arguments after its name; returns the exit status.
using CliCommandFunction = int (*)(const std::vector<std::string> &args);

struct CliCommand {
    const char *name;
    const char *usage;  // the synopsis, shown by "tessaro-cli" without arguments
    CliCommandFunction run;
};

struct CliCommandRegistration {
    CliCommandRegistration(const char *name, const char *usage, CliCommandFunction run);
};

// Every registered subcommand, in name order.
std::vector<CliCommand> RegisteredCliCommands();

// A usage error: tessaro-cli prints the message on one line to standard error and exits
// with status 2.
class CliUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kExitStopped = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
