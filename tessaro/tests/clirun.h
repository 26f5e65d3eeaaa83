// SPDX-License-Identifier: MIT
// tessaro-cli run by a test: to its end, bounded in time, through the tests' one child
// process runner.
#pragma once

#include "testsupport/childprocess.h"

#include <QStringList>

#include <chrono>
#include <string>
#include <vector>

using CliResult = testsupport::ProgramRun;

// Arguments of a Qt test as the child process runner takes them.
std::vector<std::string> ToStdStrings(const QStringList &list);

// The tessaro-cli program of this build.
const char *TessaroCliPath();

// Runs tessaro-cli with the arguments; killed after `limit`. The run goes without the
// environment variables named in `unset` (say, the display's).
CliResult RunTessaroCli(const std::vector<std::string> &args,
                        std::chrono::milliseconds limit = std::chrono::seconds(30),
                        const std::vector<std::string> &unset = {});
CliResult RunTessaroCli(const QStringList &args,
                        std::chrono::milliseconds limit = std::chrono::seconds(30));

// The log rows of tessaro-cli's standard output ("HH:MM:SS<TAB>Type<TAB>text") without
// their time, as "Type<TAB>text".
std::vector<std::string> LogRows(const std::string &out);
// Every other line of its standard output: the data (statistics, a PNG's path).
std::vector<std::string> DataLines(const std::string &out);
