// SPDX-License-Identifier: MIT
// tessaro-cli scan: connect as the Start command does, sweep N scans, stop as the Stop
// command does, then save as Save As does.
#include "clicommand.h"
#include "clioptions.h"
#include "clireports.h"
#include "scansession.h"

#include "core/filereplace.h"
#include "core/surveysummary.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The setters of ScanOptionTable write into this through references, so it must outlive the table
// built on it. An empty `out` or `log` means the option was not given.
struct ScanOptions {
    ScanPlan plan;
    // Kept apart from plan.address, whose default 0 would otherwise have to stand for "not given"
    // as well.
    bool haveAddress = false;
    std::string out;
    std::string log;
    bool quiet = false;
    bool json = false;
};

// Each setter captures `options` and `settings` by reference and runs only when its option is
// parsed, so both must still be alive then.
std::vector<cmdline::Option> ScanOptionTable(ScanOptions &options, SurveySettingsHolder &settings)
{
    // Makes the setter for an option that takes a file name. The setter keeps its own copy of the
    // pointer `option`, which must therefore point to a string that lasts, such as a literal, and
    // a reference to the field it fills.
    const auto fileName = [](const char *option, std::string &to) {
        return [option, &to](const std::string &value) {
            // An empty name would look the same as an option that was not given: --out "" would
            // sweep the whole survey without saving it.
            if (value.empty())
                throw CliUsageError(std::string("option ") + option + " needs a file name");
            to = value;
        };
    };
    return WithSurveySettingOptions(
        {
            {"--address", "HOST", "the terminal's IPv4 address or host name (required)",
             [&](const std::string &value) {
                 options.plan.address = ParseIpv4Option(value);
                 options.haveAddress = true;
             }},
            {"--port", "PORT", "the terminal's TCP port (default 50005)",
             [&](const std::string &value) {
                 // The range check comes before the cast, so nothing is cut off: 65535 is the
                 // largest value a uint16_t holds.
                 options.plan.port = uint16_t(ParseIntegerOption("port", value, 1, 65535));
             }},
            {"--step", "S", "channel step, 1..251 (default 1)",
             [&](const std::string &value) {
                 // The step is kept as text in the settings, so the checked number is turned back
                 // into a string: "007" would be stored as "7". The help text spells out the upper
                 // bound and has to change together with kLastChannel.
                 settings.stepText =
                     std::to_string(ParseIntegerOption("step", value, 1, kLastChannel));
             }},
            {"--scans", "N", "scans to sweep before stopping (default 1)",
             [&](const std::string &value) {
                 options.plan.scans = int(ParseIntegerOption("scan count", value, 1, 1000000));
             }},
            {"--resume", "N",
             "take the survey up again after a fault, N times in a row (default 0)",
             [&](const std::string &value) {
                 // Zero is allowed here, unlike for --scans: the first fault then ends the run.
                 options.plan.resumeAttempts =
                     int(ParseIntegerOption("resume count", value, 0, 1000));
             }},
            {"--out", "FILE",
             "save the survey as a CSV file, - for standard output (default: not saved)",
             fileName("--out", options.out)},
            {"--log", "FILE", "write the log rows to FILE instead of standard output",
             fileName("--log", options.log)},
            {"--quiet", "", "print no log rows",
             [&](const std::string &) { options.quiet = true; }},
            {"--json", "",
             "print the summary at the end as one JSON document on standard output "
             "(docs/json.md); the log rows go to standard error",
             [&](const std::string &) { options.json = true; }},
        },
        settings, "channel range to sweep");
}

// The two locals exist only because the table needs something to refer to; they are not the ones
// RunScan fills. Taking the option list from the same table keeps the help in step with what is
// parsed.
std::string ScanHelp()
{
    ScanOptions options;
    SurveySettingsHolder settings;
    return CliCommandHelp(
        "tessaro-cli scan --address HOST [OPTION]...",
        "Connects to the terminal, sweeps the channel range (--range) --scans times, stops its "
        "test mode and saves the survey with --out.\n"
        "The survey is saved as it is taken, every scan of it however many there are: its rows "
        "go into FILE.partial as they come (on the disk within a second), which is renamed to "
        "FILE at the end, so an existing FILE is replaced only then. A scan that is killed "
        "leaves FILE.partial, a survey file like any other; no scan starts while one is left, "
        "and the folder is checked before connecting. With --out - the survey goes to "
        "standard output as it is taken.\n"
        "Log rows go to standard output (to standard error with --out - or --json, to a file "
        "with --log, nowhere with --quiet). On a terminal a progress line shows on standard "
        "error; at the end a summary follows there: the strongest channels and the arrival of "
        "the strongest one as a bearing in degrees clockwise from Fore (90 Starboard, 180 Aft, "
        "270 Port) and an off-centre fraction (0 straight above the antenna, where the bearing "
        "means little; 1 at 60 degrees elevation or lower). With --json the summary is one "
        "JSON document (tessaro.scan/1) on standard output instead.\n"
        "With --resume N a session that a time-out or a failed send ended is taken up again "
        "after 2 s on a new connection, keeping the survey, until N attempts in a row fail.\n"
        "Ctrl-C or SIGTERM stops the scan in order and saves the survey.\n"
        "Exit status: 0 done, 1 the session ended by an error or the survey could not be "
        "written, 2 a usage error or an --out or --log file that cannot be created, 130 or "
        "143 after SIGINT or SIGTERM.\n",
        ScanOptionTable(options, settings));
}

// Where the log rows go; an open --log file, or null with `error` set.
std::FILE *RowsStream(const ScanOptions &options,
                      std::unique_ptr<std::FILE, int (*)(std::FILE *)> &log, std::string &error)
{
    // Null without `error` is a valid answer that means no rows, so the caller has to test `error`
    // and not the pointer.
    if (options.quiet)
        return nullptr;
    if (!options.log.empty()) {
        // `log` owns the file and the returned pointer only borrows it. Mode "w" empties an
        // existing log right here, before any connection is made.
        log.reset(std::fopen(options.log.c_str(), "w"));
        if (!log)
            error = std::strerror(errno);
        return log.get();
    }
    // Standard output carries data then.
    return options.json || options.out == SurveyFileStream::kStandardOutput ? stderr : stdout;
}

// Gives the usage status 2 rather than 1, because these files are refused before the scan starts;
// a write that fails during the scan ends in status 1 through ScanSession.
int CannotWrite(const char *what, const std::string &path, const std::string &why)
{
    std::fprintf(stderr, "tessaro-cli: cannot %s '%s': %s\n", what, path.c_str(), why.c_str());
    return kExitUsage;
}

// Everything that can be refused is refused before connecting: first the options, by throwing,
// then the log file and the survey file, by returning a status.
int RunScan(const std::vector<std::string> &args)
{
    SurveySettingsHolder settings;
    ScanOptions options;
    // Answered before the checks below, so that --help works without --address.
    if (AnswerHelpOrVersion(cmdline::Parse(args, ScanOptionTable(options, settings)), ScanHelp()))
        return kExitDone;
    if (!options.haveAddress)
        throw CliUsageError("scan needs --address HOST");
    if (options.json && options.out == SurveyFileStream::kStandardOutput)
        throw CliUsageError("--json and --out - would both write to standard output");
    if (options.quiet && !options.log.empty())
        throw CliUsageError("--quiet and --log exclude each other");

    // Declared before the session that writes to it, so the log is closed only after the session
    // is gone. Standard output and standard error never get in here, so they are not closed.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> log(nullptr, &std::fclose);
    std::string why;
    std::FILE *rows = RowsStream(options, log, why);
    if (!why.empty())
        return CannotWrite("write the log to", options.log, why);
    // A survey that cannot be saved is refused before it is made.
    std::unique_ptr<SurveyFileStream> file;
    if (!options.out.empty()) {
        why = options.out == SurveyFileStream::kStandardOutput
            ? ""
            : WhyFileCannotBeReplaced(options.out);
        if (why.empty())
            file = SurveyFileStream::Create(options.out, why);
        // Both refusals arrive here: when the check gave a reason, Create is not called and `file`
        // is still null.
        if (!file)
            return CannotWrite("save the survey as", options.out, why);
    } else {
        std::fputs("tessaro-cli: warning: no --out given, the survey will not be saved\n", stderr);
    }

    // The session is a temporary: it is destroyed at the end of this statement, and the survey
    // file it took over goes with it. What is printed below comes from the returned report alone.
    const ScanReport report = ScanSession(options.plan, settings, std::move(file), rows).Run();
    if (options.json)
        std::fputs(ScanJson(report).c_str(), stdout);
    else if (report.summary)
        std::fputs(FormatSurveySummary(*report.summary).c_str(), stderr);
    // Printing does not change the status. A run stopped by Ctrl-C still prints its summary, if it
    // has data, and then returns 130.
    return report.exitStatus;
}

// Constructed during static initialization, before main; nothing else in this file refers to
// RunScan.
const CliCommandRegistration registration{
    "scan", "connect to a terminal, sweep the channels, save the survey", RunScan};

}  // namespace
