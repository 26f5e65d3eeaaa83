// SPDX-License-Identifier: MIT
// tessaro-cli's subcommands. Each one registers itself with one line in its own file:
//
//   static const CliCommandRegistration registration{"scan", "sweep ...", RunScan};
#pragma once

#include "cmdline/cmdline.h"

#include <string>
#include <vector>

// Runs a subcommand with the arguments after its name; returns the exit status.
using CliCommandFunction = int (*)(const std::vector<std::string> &args);

// A subcommand answers --help, -h and --version among its arguments itself.
struct CliCommand {
    const char *name;
    const char *summary;  // one line for the command list of "tessaro-cli --help"
    CliCommandFunction run;
};

struct CliCommandRegistration {
    CliCommandRegistration(const char *name, const char *summary, CliCommandFunction run);
};

// Every registered subcommand, in name order.
std::vector<CliCommand> RegisteredCliCommands();

// A usage error: tessaro-cli prints the message on one line to standard error, then
// where to find help, and exits with status 2.
using CliUsageError = cmdline::UsageError;

// 0 done, 1 the work failed, 2 a usage error or an output that cannot be written, 128 + N
// after signal N; every man page's EXIT STATUS says so.
using cmdline::ExitStatusForSignal;
using cmdline::kExitDone;
using cmdline::kExitFailed;
using cmdline::kExitUsage;
