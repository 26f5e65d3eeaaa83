// tessaro-cli scan: connect as the Start command does, sweep N scans, stop as the Stop
// command does, then save as Save As does.
#include "clicommand.h"
#include "clioptions.h"
#include "scansession.h"

#include "core/filereplace.h"

#include <cstdio>

namespace {

struct ScanOptions {
    ScanPlan plan;
    bool haveAddress = false;
    std::string out;
};

std::vector<cmdline::Option> ScanOptionTable(ScanOptions &options, SurveySettingsHolder &settings)
{
    return {
        {"--address", "HOST", "the terminal's IPv4 address or host name (required)",
         [&](const std::string &value) {
             options.plan.address = ParseIpv4Option(value);
             options.haveAddress = true;
         }},
        {"--port", "PORT", "the terminal's TCP port (default 50005)",
         [&](const std::string &value) {
             options.plan.port = uint16_t(ParseIntegerOption("port", value, 1, 65535));
         }},
        {"--step", "S", "channel step, 1..251 (default 1)",
         [&](const std::string &value) {
             settings.stepText = std::to_string(ParseIntegerOption("step", value, 1, kLastChannel));
         }},
        {"--scans", "N", "scans to sweep before stopping (default 1)",
         [&](const std::string &value) {
             options.plan.scans = int(ParseIntegerOption("scan count", value, 1, 1000000));
         }},
        {"--out", "FILE", "save the survey as a CSV file (default: not saved)",
         [&](const std::string &value) {
             if (value.empty())
                 throw CliUsageError("option --out needs a file name");
             options.out = value;
         }},
    };
}

std::string ScanHelp()
{
    ScanOptions options;
    SurveySettingsHolder settings;
    return CliCommandHelp(
        "tessaro-cli scan --address HOST [OPTION]...",
        "Connects to the terminal, sweeps the channel range --scans times, stops its test mode\n"
        "and saves the survey with --out. The survey is saved as it is taken, every scan of\n"
        "it however many there are: its rows go into FILE.partial as they come (on the disk\n"
        "within a second), which is renamed to FILE at the end, so an existing FILE is\n"
        "replaced only then. A scan that is killed leaves FILE.partial, a survey file like\n"
        "any other; a scan does not start while one is left (the folder is checked before\n"
        "connecting). Log rows go to standard output. On a terminal a progress line shows\n"
        "on standard error; at the end a summary follows there: the strongest channels and\n"
        "the arrival of the strongest one as a bearing in degrees clockwise from Fore (90\n"
        "Starboard, 180 Aft, 270 Port) and an off-centre fraction (0 straight above the\n"
        "antenna, where the bearing means little; 1 at 60 degrees elevation or lower).\n"
        "Ctrl-C or SIGTERM stops the scan in order, saves --out and exits 130 or 143; exit\n"
        "1 when the session ended by an error or the file could not be written, 2 for a\n"
        "usage error.\n",
        ScanOptionTable(options, settings));
}

int RunScan(const std::vector<std::string> &args)
{
    SurveySettingsHolder settings;
    ScanOptions options;
    if (AnswerHelpOrVersion(ParseCliOptions(args, settings, ScanOptionTable(options, settings)),
                            ScanHelp()))
        return kExitStopped;
    if (!options.haveAddress)
        throw CliUsageError("scan needs --address HOST");
    // A survey that cannot be saved is refused before it is made.
    std::unique_ptr<SurveyFileStream> file;
    if (!options.out.empty()) {
        std::string why = WhyFileCannotBeReplaced(options.out);
        if (why.empty())
            file = SurveyFileStream::Create(options.out, why);
        if (!file) {
            std::fprintf(stderr, "tessaro-cli: cannot save the survey as '%s': %s\n",
                         options.out.c_str(), why.c_str());
            return kExitUsage;
        }
    } else {
        std::fputs("tessaro-cli: warning: no --out given, the survey will not be saved\n", stderr);
    }
    return ScanSession(options.plan, settings, std::move(file)).Run();
}

const CliCommandRegistration registration{
    "scan", "connect to a terminal, sweep the channels, save the survey", RunScan};

}  // namespace
