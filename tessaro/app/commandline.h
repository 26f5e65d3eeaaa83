// SPDX-License-Identifier: MIT
// The program's command line, after the toolkit has taken its own options (-platform,
// -display, -style, ...):
//   tessaro [--terminal ADDRESS[:PORT]] [--start] [--help] [--version] [FILE]
// --terminal replaces the terminal's address setting and its TCP port for this run only;
// --start presses Start once the main window is shown; FILE is a survey file opened at
// start-up as File > Open opens it (the desktop entry passes the file it was asked to open).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    // For UsageError: the one line that says what is wrong.
    std::string error;
    std::optional<uint32_t> terminalAddress;
    std::optional<uint16_t> terminalPort;
    bool start = false;
    // A survey file to open at start-up, as given (local encoding).
    std::optional<std::string> file;
};

// The arguments after the program's name. --help and --version win over everything after
// them; the first error ends the parsing.
CommandLine ParseCommandLine(const std::vector<std::string> &args);

// The text of --help, ending in a line break.
std::string UsageText();
// The text of --version, ending in a line break.
std::string VersionText();
// What a usage error prints on standard error: the error and a pointer to --help, each on a
// line of its own.
std::string UsageErrorText(const std::string &error);
