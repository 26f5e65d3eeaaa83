// SPDX-License-Identifier: MIT
#include "cmdline.h"

#include "tessaroversion.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#ifndef TESSARO_VERSION
#error "TESSARO_VERSION must name the project's version"
#endif

namespace cmdline {
namespace {

// Turns argument strings into calls on a caller's option table, and answers help, version and
// usage errors before a program starts its work. Parse walks the arguments and runs an option's
// apply as soon as it meets it; mistakes travel as UsageError. TryParse turns that exception into
// an Outcome, which AnswerBeforeRunning maps to printed text and an exit status, or to nothing
// when the program should go on. No state is kept between calls: results live in the caller's
// variables and operand vector.
const Option *Find(const std::vector<Option> &options, const std::string &name)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const Option &o) { return o.name == name; });
    // The pointer leads into the caller's vector, so it holds only while that vector is unchanged;
    // with duplicate names the first entry wins.
    return found == options.end() ? nullptr : &*found;
}

// Letters, digits, hyphens and dots: a host name, or something that is none and must
// not go to the resolver.
bool LooksLikeHostName(const std::string &host)
{
    if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.')
        return false;
    // The parameter is unsigned char because std::isalnum is undefined for the negative values
    // that a plain char may hold.
    return std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.';
    });
}

std::string HelpColumn(const std::string &left, const std::string &help)
{
    constexpr std::size_t kHelpColumn = 28;
    constexpr std::size_t kWidth = 80;
    const std::string indent = "\n" + std::string(kHelpColumn, ' ');
    std::string line = "  " + left;
    // The extra 1 keeps at least one space before the help: a left part of 27 characters, indent
    // included, still fits, one of 28 does not.
    if (line.size() + 1 > kHelpColumn)
        line += indent;
    else
        line.resize(kHelpColumn, ' ');
    // Word by word; a word is never split.
    std::size_t column = kHelpColumn;
    std::size_t start = help.find_first_not_of(' ');
    while (start != std::string::npos) {
        const std::size_t end = std::min(help.find(' ', start), help.size());
        const std::size_t length = end - start;
        // The first word on a line is placed without a width check, so an overlong word overruns
        // instead of leaving a blank line. After that the joining space counts: at column 69 an
        // 11-character word would end at 81 and wraps, while one of 10 ends at 80 and stays.
        if (column > kHelpColumn && column + 1 + length > kWidth) {
            line += indent;
            column = kHelpColumn;
        } else if (column > kHelpColumn) {
            line += ' ';
            ++column;
        }
        line.append(help, start, length);
        column += length;
        start = help.find_first_not_of(' ', end);
    }
    return line + "\n";
}

}  // namespace

Request Parse(const std::vector<std::string> &args, const std::vector<Option> &options,
              std::vector<std::string> *operands, std::size_t maxOperands)
{
    std::size_t operandCount = 0;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (arg == "--help" || arg == "-h"))
            return Request::Help;
        if (!optionsEnded && arg == "--version")
            return Request::Version;
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (operands == nullptr || ++operandCount > maxOperands)
                throw UsageError("unexpected argument '" + arg + "'");
            operands->push_back(arg);
            continue;
        }
        // Only the first '=' splits, so --name=a=b gives the value a=b; without one, substr takes
        // the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const Option *option = Find(options, name);
        if (option == nullptr || name.rfind("--", 0) != 0)
            throw UsageError("unknown option '" + name + "'");
        if (option->valueName.empty()) {
            if (equals != std::string::npos)
                throw UsageError("option " + name + " takes no value");
            option->apply({});
            continue;
        }
        // The joined form is tried first, so --name= yields an empty value and leaves the next
        // argument alone. Otherwise the next argument is consumed whatever it looks like, which
        // lets -3 be a value.
        std::string value;
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            throw UsageError("option " + name + " needs a value (" + option->valueName + ")");
        // Applied at once, so a repeated option calls apply again, and earlier effects remain when
        // a later argument throws.
        option->apply(value);
    }
    return Request::Run;
}

Outcome TryParse(const std::vector<std::string> &args, const std::vector<Option> &options,
                 std::vector<std::string> *operands, std::size_t maxOperands)
{
    Outcome outcome;
    try {
        // When Parse throws, this assignment never happens and request stays Run, so only the
        // error text marks the failure. Other exception types pass through.
        outcome.request = Parse(args, options, operands, maxOperands);
    } catch (const UsageError &error) {
        outcome.error = error.what();
    }
    return outcome;
}

std::optional<int> AnswerBeforeRunning(const std::string &program, const Outcome &outcome,
                                       const std::string &helpText)
{
    if (!outcome.error.empty())
        return ReportUsageError(program, outcome.error, program);
    switch (outcome.request) {
    case Request::Help:
        std::fputs(helpText.c_str(), stdout);
        return 0;
    case Request::Version:
        PrintVersion(program);
        return 0;
    case Request::Run:
        break;
    }
    return std::nullopt;
}

std::string OptionTable(const std::vector<Option> &options)
{
    std::string table;
    for (const Option &o : options)
        table += HelpColumn(o.valueName.empty() ? o.name : o.name + " " + o.valueName, o.help);
    table += HelpColumn("-h, --help", "show this help and exit");
    table += HelpColumn("--version", "show the version and exit");
    return table;
}

void PrintVersion(const std::string &program)
{
    std::printf("%s %s\n%s\n", program.c_str(), TESSARO_VERSION, TESSARO_LICENSE_NOTICE);
}

int ReportUsageError(const std::string &program, const std::string &message,
                     const std::string &helpCommand)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(),
                 message.c_str(), helpCommand.c_str());
    return kExitUsage;
}

long long ParseNumber(const std::string &option, const std::string &text, long long min,
                      long long max)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    // from_chars skips no blanks, takes no plus sign and reports overflow through error. Comparing
    // stop with end catches trailing text: 12x parses as 12 but stops at the x.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max)
        throw UsageError(option + " expects a number from " + std::to_string(min) + " to "
                         + std::to_string(max));
    return value;
}

std::string ResolveIpv4(const std::string &option, const std::string &host)
{
    in_addr address{};
    // inet_pton takes only the full four-part form, so 127.1 falls through to the numeric check
    // below.
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return host;
    // Digits and dots alone are a mistyped address (no host name is all digits): refused
    // here rather than asked of the resolver.
    const bool numeric = host.find_first_not_of("0123456789.") == std::string::npos;
    if (numeric || !LooksLikeHostName(host))
        throw UsageError(option + " expects an IPv4 address or a host name, not '" + host + "'");
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || found == nullptr)
        throw UsageError("cannot resolve " + option + " '" + host + "': " + gai_strerror(rc));
    char text[INET_ADDRSTRLEN] = {};
    // The AF_INET hint makes this cast valid. The address lies inside the list, so it must become
    // text before freeaddrinfo.
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr, text,
              sizeof text);
    freeaddrinfo(found);
    return text;
}

}  // namespace cmdline
