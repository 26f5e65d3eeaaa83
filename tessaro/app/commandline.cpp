// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include "cmdline/cmdline.h"
#include "core/ipv4text.h"
#include "core/tessarodoc.h"
#include "core/version.h"

namespace {

// "HOST" or "HOST:PORT", HOST a dotted address or a host name resolved to IPv4.
void ParseTerminal(const std::string &text, CommandLine &line)
{
    // Without a colon, substr(0, npos) takes the whole text as the host; "box:5000" splits into
    // "box" and "5000".
    const size_t colon = text.find(':');
    uint32_t address = 0;
    if (!ParseIpv4(cmdline::ResolveIpv4("--terminal", text.substr(0, colon)), address))
        throw cmdline::UsageError("invalid terminal address '" + text + "' (HOST[:PORT])");
    uint16_t port = CTessaroDoc::kTerminalPort;
    // The range 1 to 65535 makes the cast to 16 bits lossless and rules out port 0.
    if (colon != std::string::npos)
        port = uint16_t(cmdline::ParseNumber("--terminal PORT", text.substr(colon + 1), 1, 65535));
    // Stored only after both parts have passed, so a rejected value changes neither field. A host
    // given alone still sets terminalPort, to the default.
    line.terminalAddress = address;
    line.terminalPort = port;
}

// The handlers hold a reference to line and write to it after this function has returned, so line
// must outlive the table.
std::vector<cmdline::Option> Options(CommandLine &line)
{
    return {
        {"--terminal", "HOST[:PORT]",
         "use this terminal (address or host name, TCP port default "
             + std::to_string(CTessaroDoc::kTerminalPort)
             + ") for this run only; the address setting is kept",
         [&](const std::string &value) { ParseTerminal(value, line); }},
        {"--start", "", "press Start once the window is shown",
         [&](const std::string &) { line.start = true; }},
    };
}

}  // namespace

// Turns a usage error into a returned action; other exceptions pass through. Options handled
// before the error keep their effect in the result, so callers must check action before using the
// other fields.
CommandLine ParseCommandLine(const std::vector<std::string> &args)
{
    CommandLine line;
    try {
        std::vector<std::string> files;
        const cmdline::Request request = cmdline::Parse(args, Options(line), &files, 1);
        if (!files.empty())
            line.file = files.front();
        switch (request) {
        case cmdline::Request::Help:
            line.action = CommandLine::Action::Help;
            break;
        case cmdline::Request::Version:
            line.action = CommandLine::Action::Version;
            break;
        // The action already starts as Run, so nothing is left to set.
        case cmdline::Request::Run:
            break;
        }
    } catch (const cmdline::UsageError &error) {
        line.action = CommandLine::Action::UsageError;
        line.error = error.what();
    }
    return line;
}

std::string UsageText()
{
    // Options needs an object for its handlers to refer to. Taking the help from the same table as
    // the parser keeps the two in step when an option is added.
    CommandLine unused;
    return "usage: tessaro [OPTION]... [FILE]\n"
           "Surveys satellite reception through the terminal at the IP address setting\n"
           "(Settings > IP Address); opens the survey FILE (CSV) as File > Open does.\n"
           "Values go as --option VALUE or --option=VALUE. The options of Qt\n"
           "(-platform, -display, -style, ...) are taken as well.\n"
           "\n"
        + cmdline::OptionTable(Options(unused));
}

std::string VersionText()
{
    // Starting from a std::string lets the following + operators join text; the version and
    // licence macros must be string literals, as they are pasted to their neighbours at compile
    // time.
    return std::string("tessaro " TESSARO_VERSION " (") + kTessaroProductName + ", build "
        + kTessaroBuildNumber + kTessaroDebugMark + ")\n" TESSARO_LICENSE_NOTICE "\n";
}

// Expects the error without a line break at its end, since one is added here before the hint.
std::string UsageErrorText(const std::string &error)
{
    return "tessaro: " + error + "\nTry 'tessaro --help' for more information.\n";
}
