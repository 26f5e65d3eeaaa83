// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include <algorithm>
#include <cstring>

namespace {
// Function-local, so registrations from any file's static initialisers find it ready.
std::vector<CliCommand> &Registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}
}

CliCommandRegistration::CliCommandRegistration(const char *name, const char *summary,
                                               CliCommandFunction run)
{
    // Only the pointers are stored, so both strings must outlive the registry; string literals do.
    Registry().push_back({name, summary, run});
}

std::vector<CliCommand> RegisteredCliCommands()
{
    // Sorting a copy leaves the registry untouched. Static initialisers of different files run in
    // no fixed order, so registration order can't be relied on.
    std::vector<CliCommand> commands = Registry();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand &a, const CliCommand &b) { return std::strcmp(a.name, b.name) < 0; });
    return commands;
}
