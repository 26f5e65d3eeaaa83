// SPDX-License-Identifier: MIT
#include "clirun.h"

std::vector<std::string> ToStdStrings(const QStringList &list)
{
    std::vector<std::string> strings;
    for (const QString &item : list)
        strings.push_back(item.toStdString());
    return strings;
}

const char *TessaroCliPath()
{
    return TESSARO_CLI_PATH;
}

CliResult RunTessaroCli(const std::vector<std::string> &args, std::chrono::milliseconds limit,
                        const std::vector<std::string> &unset)
{
    if (unset.empty())
        return testsupport::RunProgram(TESSARO_CLI_PATH, args, limit);
    std::vector<std::string> command;
    for (const std::string &name : unset)
        command.insert(command.end(), {"-u", name});
    command.push_back(TESSARO_CLI_PATH);
    command.insert(command.end(), args.begin(), args.end());
    return testsupport::RunProgram("/usr/bin/env", command, limit);
}

CliResult RunTessaroCli(const QStringList &args, std::chrono::milliseconds limit)
{
    return RunTessaroCli(ToStdStrings(args), limit);
}
