// SPDX-License-Identifier: MIT
// tessaro-cli: the survey document without windows, for unattended surveys and scripts.
#include "clicommand.h"
#include "clioptions.h"

#include "core/displaytext.h"

#include <csignal>
#include <cstdio>
#include <string>

namespace {

// Finds the command that the arguments name and returns its exit status. main first deals with the
// program's own options and the help command, then looks the name up among the registered commands
// through FindCommand. Run passes the remaining arguments to the command and turns a CliUsageError
// thrown there into a usage report; other exceptions pass through it. PrintHelp lists the same
// registered commands, so a newly registered one appears without a change here.
void PrintHelp()
{
    std::string text = "usage: tessaro-cli COMMAND [OPTION]...\n"
        + WrapParagraphs("Surveys satellite reception with a terminal, without windows. What a "
                         "command is asked for goes to standard output (the log rows of scan, the "
                         "statistics of stats, the path of render, or one JSON document with "
                         "--json); warnings, errors, progress and summaries go to standard "
                         "error.")
        + "\nCommands:\n";
    // Pads names to eight columns: "compare" gets one space. The subtraction is unsigned, so a
    // name must not be longer than eight characters.
    for (const CliCommand &command : RegisteredCliCommands())
        text += "  " + std::string(command.name) + std::string(8 - std::string(command.name).size(), ' ')
            + command.summary + "\n";
    text += "  help    show the help of a command: tessaro-cli help COMMAND\n\n"
        + WrapParagraphs("Exit status: 0 done, 1 the work failed, 2 a usage error or an output "
                         "that cannot be written, 128+N after signal N.")
        + "\nOptions:\n" + cmdline::OptionTable({});
    std::fputs(text.c_str(), stdout);
}

const CliCommand *FindCommand(const std::string &name)
{
    // Static, because the pointer returned leads into this vector and has to stay valid after the
    // call.
    static const std::vector<CliCommand> commands = RegisteredCliCommands();
    for (const CliCommand &command : commands)
        if (name == command.name)
            return &command;
    return nullptr;
}

int Run(const CliCommand &command, const std::vector<std::string> &args)
{
    try {
        return command.run(args);
    } catch (const CliUsageError &error) {
        // The text may quote an argument, a file name for instance.
        return cmdline::ReportUsageError("tessaro-cli", EscapeControlCharacters(error.what()),
                                         std::string("tessaro-cli ") + command.name);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // A file-size limit makes a write fail (EFBIG), reported like any other failed write,
    // instead of killing the program with the survey unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    // "--" before the command ends the program's own options (--help, --version).
    const bool optionsEnded = !args.empty() && args[0] == "--";
    // Removed before name is bound to args[0] below, since erasing would shift what that reference
    // sees. A lone "--" then counts as no command.
    if (optionsEnded)
        args.erase(args.begin());
    if (args.empty())
        return cmdline::ReportUsageError("tessaro-cli", "no command given", "tessaro-cli");
    const std::string &name = args[0];
    if (!optionsEnded && (name == "--help" || name == "-h")) {
        PrintHelp();
        return kExitDone;
    }
    if (!optionsEnded && name == "--version") {
        cmdline::PrintVersion("tessaro-cli");
        return kExitDone;
    }
    if (name == "help") {
        if (args.size() == 1) {
            PrintHelp();
            return kExitDone;
        }
        if (args.size() > 2)
            return cmdline::ReportUsageError("tessaro-cli", "help takes one command", "tessaro-cli");
        // Goes through the command's own --help, so both ways of asking give the same text.
        if (const CliCommand *command = FindCommand(args[1]))
            return Run(*command, {"--help"});
        return cmdline::ReportUsageError("tessaro-cli", "unknown command '" + EscapeControlCharacters(args[1]) + "'", "tessaro-cli");
    }
    if (const CliCommand *command = FindCommand(name))
        return Run(*command, {args.begin() + 1, args.end()});
    return cmdline::ReportUsageError("tessaro-cli", "unknown command '" + EscapeControlCharacters(name) + "'", "tessaro-cli");
}
