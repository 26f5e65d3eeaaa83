#include "clioptions.h"

#include "clicommand.h"

#include "core/ipv4text.h"

#include <cctype>
#include <cstdio>

long long ParseIntegerOption(const std::string &what, const std::string &text, long long min,
                             long long max)
{
    const std::string range = " (" + std::to_string(min) + ".." + std::to_string(max) + ")";
    if (text.empty() || text.size() > 18)
        throw CliUsageError("invalid " + what + " '" + text + "'" + range);
    long long value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            throw CliUsageError("invalid " + what + " '" + text + "'" + range);
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max)
        throw CliUsageError(what + " " + text + " out of range" + range);
    return value;
}

void ParseRangeOption(const std::string &text, int &first, int &last)
{
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        throw CliUsageError("invalid range '" + text + "' (FIRST-LAST, 1..251)");
    first = int(ParseIntegerOption("first channel", text.substr(0, dash), kFirstChannel, kLastChannel));
    last = int(ParseIntegerOption("last channel", text.substr(dash + 1), kFirstChannel, kLastChannel));
    if (first > last)
        throw CliUsageError("invalid range '" + text + "' (first channel above last)");
}

int ParseAntennaOption(const std::string &text)
{
    if (text == "all")
        return kAllAntennae;
    return int(ParseIntegerOption("antenna", text, 1, kElementCount)) - 1;
}

uint32_t ParseIpv4Option(const std::string &host)
{
    const std::string text = cmdline::ResolveIpv4("--address", host);
    uint32_t address = 0;
    if (!ParseIpv4(text, address))
        throw CliUsageError("invalid address '" + text + "' (A.B.C.D, each 0..255)");
    return address;
}

std::vector<cmdline::Option> SurveySettingOptions(SurveySettingsHolder &settings)
{
    return {
        {"--range", "FIRST-LAST", "channel range of the statistics, 1..251 (default 1-251)",
         [&settings](const std::string &v) { ParseRangeOption(v, settings.rangeFirst, settings.rangeLast); }},
        {"--window", "W",
         "scans in the moving window, " + std::to_string(kMinWindowSize) + ".."
             + std::to_string(kMaxWindowSize) + " (default " + std::to_string(kDefaultWindowSize)
             + ")",
         [&settings](const std::string &v) {
             settings.windowSize =
                 int(ParseIntegerOption("window", v, kMinWindowSize, kMaxWindowSize));
         }},
        {"--antenna", "all|1..7", "antenna element of the channel statistics (default all)",
         [&settings](const std::string &v) { settings.selectedAntenna = ParseAntennaOption(v); }},
    };
}

cmdline::Request ParseCliOptions(const std::vector<std::string> &args, SurveySettingsHolder &settings,
                                 const std::vector<cmdline::Option> &options,
                                 std::vector<std::string> *operands, std::size_t maxOperands)
{
    std::vector<cmdline::Option> all = options;
    for (cmdline::Option &option : SurveySettingOptions(settings))
        all.push_back(std::move(option));
    return cmdline::Parse(args, all, operands, maxOperands);
}

std::string CliCommandHelp(const std::string &usage, const std::string &description,
                           const std::vector<cmdline::Option> &options)
{
    SurveySettingsHolder unused;
    std::vector<cmdline::Option> all = options;
    for (cmdline::Option &option : SurveySettingOptions(unused))
        all.push_back(std::move(option));
    return "usage: " + usage + "\n" + description + "Values go as --option VALUE or --option=VALUE.\n\n"
        + cmdline::OptionTable(all);
}

bool AnswerHelpOrVersion(cmdline::Request request, const std::string &help)
{
    if (request == cmdline::Request::Help)
        std::fputs(help.c_str(), stdout);
    else if (request == cmdline::Request::Version)
        cmdline::PrintVersion("tessaro-cli");
    return request != cmdline::Request::Run;
}
