// tessaro-cli: the survey document without windows, for unattended surveys and scripts.
#include "clicommand.h"

#include "core/displaytext.h"

#include <iostream>

namespace {
void PrintUsage(std::ostream &out)
{
    out << "usage:\n";
    for (const CliCommand &command : RegisteredCliCommands())
        out << "  " << command.usage << "\n";
}
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        PrintUsage(std::cout);
        return kExitStopped;
    }
    for (const CliCommand &command : RegisteredCliCommands()) {
        if (name != command.name)
            continue;
        try {
            return command.run(std::vector<std::string>(argv + 2, argv + argc));
        } catch (const CliUsageError &error) {
            // The text may quote an argument, a file name for instance.
            std::cerr << "tessaro-cli: " << EscapeControlCharacters(error.what()) << "\n";
            return kExitUsage;
        }
    }
    std::cerr << "tessaro-cli: unknown command '" << EscapeControlCharacters(name)
              << "' (try tessaro-cli --help)\n";
    return kExitUsage;
}
