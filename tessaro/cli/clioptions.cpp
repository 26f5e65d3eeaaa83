// SPDX-License-Identifier: MIT
#include "clioptions.h"

#include "clicommand.h"

#include "core/ipv4text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

// Accepts digits alone: a sign, a blank or a decimal point makes the value invalid, so "-5" is
// reported as malformed and not as out of range.
long long ParseIntegerOption(const std::string &what, const std::string &text, long long min,
                             long long max)
{
    const std::string range = " (" + std::to_string(min) + ".." + std::to_string(max) + ")";
    // Eighteen digits reach at most 999999999999999999, which fits a long long, so the loop below
    // can't overflow. Leading zeros count towards the limit.
    if (text.empty() || text.size() > 18)
        throw CliUsageError("invalid " + what + " '" + text + "'" + range);
    long long value = 0;
    for (char c : text) {
        // The cast matters where char is signed: isdigit is undefined for negative values other
        // than EOF.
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
    // Splits at the first dash: "10-20" gives 10 and 20. "-20" fails on an empty first channel,
    // and "1-5-9" fails because "5-9" isn't all digits.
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
    // Elements are numbered from 1 for the user and from 0 in the settings, so "3" becomes 2.
    // StatsJson adds the 1 back.
    return int(ParseIntegerOption("antenna", text, 1, kElementCount)) - 1;
}

uint32_t ParseIpv4Option(const std::string &host)
{
    // A host name becomes address text first, so the error below quotes the resolved text and not
    // the host as typed.
    const std::string text = cmdline::ResolveIpv4("--address", host);
    uint32_t address = 0;
    if (!ParseIpv4(text, address))
        throw CliUsageError("invalid address '" + text + "' (A.B.C.D, each 0..255)");
    return address;
}

std::vector<cmdline::Option> WithSurveySettingOptions(std::vector<cmdline::Option> options,
                                                      SurveySettingsHolder &settings,
                                                      const std::string &rangeHelp)
{
    // The handlers keep a reference to settings and write to it only when they are called, so
    // settings must outlive the returned options.
    options.push_back({"--range", "FIRST-LAST", rangeHelp + ", 1..251 (default 1-251)",
                       [&settings](const std::string &v) {
                           ParseRangeOption(v, settings.rangeFirst, settings.rangeLast);
                       }});
    options.push_back({"--window", "W",
                       "scans in the moving window, " + std::to_string(kMinWindowSize) + ".."
                           + std::to_string(kMaxWindowSize) + " (default "
                           + std::to_string(kDefaultWindowSize) + ")",
                       [&settings](const std::string &v) {
                           settings.windowSize = int(
                               ParseIntegerOption("window", v, kMinWindowSize, kMaxWindowSize));
                       }});
    options.push_back(
        {"--antenna", "all|1..7", "antenna element of the channel statistics (default all)",
         [&settings](const std::string &v) { settings.selectedAntenna = ParseAntennaOption(v); }});
    return options;
}

cmdline::Option VerboseOption(bool &verbose)
{
    // The handler holds a reference to the flag, which must live until the options have been
    // parsed.
    return {"--verbose", "", "print the log rows of reading the file on standard error",
            [&verbose](const std::string &) { verbose = true; }};
}

// Fills each output line greedily, word by word. Leading and repeated blanks are dropped, an empty
// line stays empty, and every line ends in a newline even if the text's last one had none.
std::string WrapParagraphs(const std::string &text, std::size_t width)
{
    std::string wrapped;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        std::size_t column = 0;
        // For an empty line start is the newline itself, or npos when only blanks remain in the
        // text; either way it isn't below lineEnd and no word is added.
        for (std::size_t start = text.find_first_not_of(' ', lineStart); start < lineEnd;) {
            const std::size_t end = std::min(text.find(' ', start), lineEnd);
            // The 1 is the joining blank: at width 80 and column 75 a four-letter word still fits
            // (80), a five-letter one wraps (81). A word longer than the width stays whole on its
            // own line, and the column test avoids an empty line before it.
            if (column > 0 && column + 1 + (end - start) > width) {
                wrapped += '\n';
                column = 0;
            } else if (column > 0) {
                wrapped += ' ';
                ++column;
            }
            wrapped.append(text, start, end - start);
            column += end - start;
            // Clamping to lineEnd stops the loop when the next word belongs to a later line or
            // there is none.
            start = std::min(text.find_first_not_of(' ', end), lineEnd);
        }
        wrapped += '\n';
        lineStart = lineEnd + 1;
    }
    return wrapped;
}

std::string CliCommandHelp(const std::string &usage, const std::string &description,
                           const std::vector<cmdline::Option> &options)
{
    // The wrapped description ends in a newline, so the sentence about values starts on a line of
    // its own.
    return "usage: " + usage + "\n" + WrapParagraphs(description)
        + "Values go as --option VALUE or --option=VALUE; -- ends the options.\n\n"
        + cmdline::OptionTable(options);
}

bool AnswerHelpOrVersion(cmdline::Request request, const std::string &help)
{
    if (request == cmdline::Request::Help)
        std::fputs(help.c_str(), stdout);
    else if (request == cmdline::Request::Version)
        cmdline::PrintVersion("tessaro-cli");
    // A plain Run request prints nothing and returns false, which lets the command go on.
    return request != cmdline::Request::Run;
}
