// SPDX-License-Identifier: MIT
#include "clirun.h"

#include <sstream>

namespace {

// The lines of `out` with a tab (log rows, from their type on) or without one.
std::vector<std::string> LinesOf(const std::string &out, bool rows)
{
    std::vector<std::string> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        // Only the first tab splits a row: a time, a tab, "Error", a tab and a text give "Error",
        // a tab and the text, with later tabs kept. An empty line has no tab and so counts as
        // data.
        const std::size_t tab = line.find('\t');
        if (rows && tab != std::string::npos)
            lines.push_back(line.substr(tab + 1));
        else if (!rows && tab == std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<std::string> ToStdStrings(const QStringList &list)
{
    std::vector<std::string> strings;
    for (const QString &item : list)
        strings.push_back(item.toStdString());
    return strings;
}

const char *TessaroCliPath() { return TESSARO_CLI_PATH; }

CliResult RunTessaroCli(const std::vector<std::string> &args, std::chrono::milliseconds limit,
                        const std::vector<std::string> &unset)
{
    if (unset.empty())
        return testsupport::RunProgram(TESSARO_CLI_PATH, args, limit);
    // env drops the names for the child alone, so the test's own environment is untouched. With
    // "DISPLAY" in `unset` the command line is env -u DISPLAY, the program, then `args`; the -u
    // options must precede the program, as env hands everything after it on.
    std::vector<std::string> command;
    for (const std::string &name : unset)
        command.insert(command.end(), {"-u", name});
    command.push_back(TESSARO_CLI_PATH);
    command.insert(command.end(), args.begin(), args.end());
    return testsupport::RunProgram("/usr/bin/env", command, limit);
}

CliResult RunTessaroCli(const QStringList &args, std::chrono::milliseconds limit)
{
    // Leaves `unset` at its empty default, so this overload runs the program directly.
    return RunTessaroCli(ToStdStrings(args), limit);
}

std::vector<std::string> LogRows(const std::string &out) { return LinesOf(out, true); }

std::vector<std::string> DataLines(const std::string &out) { return LinesOf(out, false); }
