#include "app/commandline.h"

#include "core/ipv4text.h"
#include "core/tessarodoc.h"
#include "core/version.h"

namespace {

// "ADDRESS" or "ADDRESS:PORT"; false with a message for anything else.
bool ParseTerminal(const std::string &text, CommandLine &line)
{
    const size_t colon = text.find(':');
    uint32_t address = 0;
    if (!ParseIpv4(text.substr(0, colon), address)) {
        line.error = "invalid terminal address '" + text + "' (ADDRESS[:PORT], ADDRESS as A.B.C.D)";
        return false;
    }
    uint16_t port = CTessaroDoc::kTerminalPort;
    if (colon != std::string::npos) {
        const std::string digits = text.substr(colon + 1);
        unsigned long value = 0;
        bool ok = !digits.empty() && digits.size() <= 5;
        for (char c : digits) {
            ok = ok && c >= '0' && c <= '9';
            value = value * 10 + unsigned(c - '0');
        }
        if (!ok || value < 1 || value > 65535) {
            line.error = "invalid terminal port in '" + text + "' (1..65535)";
            return false;
        }
        port = uint16_t(value);
    }
    line.terminalAddress = address;
    line.terminalPort = port;
    return true;
}

CommandLine Failed(CommandLine line)
{
    line.action = CommandLine::Action::UsageError;
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &args)
{
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (arg == "--start") {
            line.start = true;
        } else if (arg == "--terminal" || arg.rfind("--terminal=", 0) == 0) {
            std::string value;
            if (arg == "--terminal") {
                if (i + 1 == args.size()) {
                    line.error = "option '--terminal' needs a value (ADDRESS[:PORT])";
                    return Failed(line);
                }
                value = args[++i];
            } else {
                value = arg.substr(std::string("--terminal=").size());
            }
            if (!ParseTerminal(value, line))
                return Failed(line);
        } else if (arg.rfind("-", 0) == 0) {
            line.error = "unrecognized option '" + arg + "'";
            return Failed(line);
        } else {
            line.error = "unexpected argument '" + arg + "'";
            return Failed(line);
        }
    }
    return line;
}

std::string UsageText()
{
    return "Usage: tessaro [--terminal ADDRESS[:PORT]] [--start] [--help] [--version]\n"
           "Surveys satellite reception through the terminal at the IP address setting.\n"
           "\n"
           "  --terminal ADDRESS[:PORT]  use this terminal address (A.B.C.D) and TCP port\n"
           "                             (default " + std::to_string(CTessaroDoc::kTerminalPort)
        + ") for this run only; the setting is kept\n"
           "  --start                    press Start once the window is shown\n"
           "  --help                     show this text and exit\n"
           "  --version                  show the version and exit\n";
}

std::string VersionText()
{
    return std::string(kTessaroProductName) + " " + kTessaroProductVersion + " (build "
        + kTessaroBuildText + ")\n";
}

std::string UsageErrorText(const std::string &error)
{
    return "tessaro: " + error + "\nTry 'tessaro --help' for more information.\n";
}
