// tessaro-cli: the survey document without windows, for unattended surveys and scripts.
#include "clicommand.h"

#include "core/displaytext.h"

#include <csignal>
#include <cstdio>
#include <string>

namespace {

void PrintHelp()
{
    std::string text = "usage: tessaro-cli COMMAND [OPTION]...\n"
                       "Surveys satellite reception with a terminal, without windows. Log rows go to\n"
                       "standard output; warnings, progress and the summary to standard error.\n\n"
                       "Commands:\n";
    for (const CliCommand &command : RegisteredCliCommands())
        text += "  " + std::string(command.name) + std::string(8 - std::string(command.name).size(), ' ')
            + command.summary + "\n";
    text += "  help    show the help of a command: tessaro-cli help COMMAND\n\n"
            "Options:\n"
        + cmdline::OptionTable({});
    std::fputs(text.c_str(), stdout);
}

const CliCommand *FindCommand(const std::string &name)
{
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
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return cmdline::ReportUsageError("tessaro-cli", "no command given", "tessaro-cli");
    const std::string &name = args[0];
    if (name == "--help" || name == "-h") {
        PrintHelp();
        return kExitStopped;
    }
    if (name == "--version") {
        cmdline::PrintVersion("tessaro-cli");
        return kExitStopped;
    }
    if (name == "help") {
        if (args.size() == 1) {
            PrintHelp();
            return kExitStopped;
        }
        if (args.size() > 2)
            return cmdline::ReportUsageError("tessaro-cli", "help takes one command", "tessaro-cli");
        if (const CliCommand *command = FindCommand(args[1]))
            return Run(*command, {"--help"});
        return cmdline::ReportUsageError("tessaro-cli", "unknown command '" + EscapeControlCharacters(args[1]) + "'", "tessaro-cli");
    }
    if (const CliCommand *command = FindCommand(name))
        return Run(*command, {args.begin() + 1, args.end()});
    return cmdline::ReportUsageError("tessaro-cli", "unknown command '" + EscapeControlCharacters(name) + "'", "tessaro-cli");
}
