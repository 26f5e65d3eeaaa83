// Parsing of tessaro-cli's options; every malformed value is a CliUsageError.
#pragma once

#include "core/surveysettings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Walks "--name value" pairs.
class CliOptionReader {
public:
    explicit CliOptionReader(const std::vector<std::string> &args) : args(args) {}
    // The next option name, or false at the end; the name must start with "--".
    bool Next(std::string &name);
    // The value that follows the current option.
    std::string Value();

private:
    const std::vector<std::string> &args;
    size_t at = 0;
    std::string current;
};

// A whole decimal number within min..max; what names the option in the error.
long long ParseIntegerOption(const std::string &what, const std::string &text, long long min,
                             long long max);
// "FIRST-LAST" with 1 <= FIRST <= LAST <= 251.
void ParseRangeOption(const std::string &text, int &first, int &last);
// "all" gives -1, "1".."7" give 0..6.
int ParseAntennaOption(const std::string &text);
// "A.B.C.D", each 0..255; the first octet in the most significant byte.
uint32_t ParseIpv4Option(const std::string &text);

// Applies --range, --window and --antenna to settings; false for any other option.
bool ApplySurveySettingOption(const std::string &name, const std::string &value,
                              SurveySettingsHolder &settings);

// One option of a subcommand's own: its name and what its value sets.
struct CliOption {
    const char *name;
    std::function<void(const std::string &value)> apply;
};

// Walks the "--name value" pairs of one subcommand: --range, --window and --antenna go to
// settings, the command's own options to their setters, any other name is a usage error
// that names the command.
void ParseCliOptions(const std::vector<std::string> &args, const char *command,
                     SurveySettingsHolder &settings, const std::vector<CliOption> &options);
