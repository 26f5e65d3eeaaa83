#include "clioptions.h"

#include "clicommand.h"

#include "core/ipv4text.h"

#include <algorithm>
#include <cctype>

bool CliOptionReader::Next(std::string &name)
{
    if (at >= args.size())
        return false;
    current = args[at++];
    if (current.rfind("--", 0) != 0 || current.size() < 3)
        throw CliUsageError("unexpected argument '" + current + "'");
    name = current;
    return true;
}

std::string CliOptionReader::Value()
{
    if (at >= args.size())
        throw CliUsageError("option " + current + " needs a value");
    return args[at++];
}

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

uint32_t ParseIpv4Option(const std::string &text)
{
    uint32_t address = 0;
    if (!ParseIpv4(text, address))
        throw CliUsageError("invalid address '" + text + "' (A.B.C.D, each 0..255)");
    return address;
}

bool ApplySurveySettingOption(const std::string &name, const std::string &value,
                              SurveySettingsHolder &settings)
{
    if (name == "--range")
        ParseRangeOption(value, settings.rangeFirst, settings.rangeLast);
    else if (name == "--window")
        settings.windowSize = int(ParseIntegerOption("window", value, 1, 100));
    else if (name == "--antenna")
        settings.selectedAntenna = ParseAntennaOption(value);
    else
        return false;
    return true;
}

void ParseCliOptions(const std::vector<std::string> &args, const char *command,
                     SurveySettingsHolder &settings, const std::vector<CliOption> &options)
{
    CliOptionReader reader(args);
    std::string name;
    while (reader.Next(name)) {
        const std::string value = reader.Value();
        if (ApplySurveySettingOption(name, value, settings))
            continue;
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const CliOption &o) { return name == o.name; });
        if (option == options.end())
            throw CliUsageError("unknown option " + name + " for " + command);
        option->apply(value);
    }
}
