// SPDX-License-Identifier: MIT
// The command-line conventions that every program of the project shares: options as
// "--name value" or "--name=value", --help/-h and --version anywhere, a help text with
// the defaults, one-line usage errors with a pointer to --help (exit status 2), and
// host names accepted wherever an IPv4 address is. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cmdline {

// The exit statuses every program shares: 0 the work is done, 1 it failed, 2 a usage error
// or an output that cannot be written, 128 + N after signal N.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int ExitStatusForSignal(int signal) { return 128 + signal; }

// A usage error: the program prints what() on one line and exits with kExitUsage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One option: its name ("--port"), the name of its value ("PORT"; empty for a flag), the
// help line (with the default, if any) and what it does with the value. apply throws
// UsageError for a value it refuses.
struct Option {
    std::string name;
    std::string valueName;
    std::string help;
    std::function<void(const std::string &value)> apply;
};

enum class Request { Run, Help, Version };

// Applies the options in args (the arguments after the program or command name) in
// order. --help, -h and --version end the walk at once and are returned as requests.
// Arguments that do not start with "-" are operands, collected in order, and so is every
// argument after "--"; there may be at most maxOperands of them. Throws UsageError for an unknown
// option, a missing value, a value given to a flag, too many operands or a value that apply
// refuses.
Request Parse(const std::vector<std::string> &args, const std::vector<Option> &options,
              std::vector<std::string> *operands = nullptr, std::size_t maxOperands = 0);

// What a command line asks for, or the usage error that stopped its parse.
struct Outcome {
    Request request = Request::Run;
    std::string error;  // the usage error; empty when the parse went through

    bool Runs() const { return request == Request::Run && error.empty(); }
};

// Parse, with a usage error caught into the outcome instead of thrown.
Outcome TryParse(const std::vector<std::string> &args, const std::vector<Option> &options,
                 std::vector<std::string> *operands = nullptr, std::size_t maxOperands = 0);

// The opening of every program's main: the help text printed for --help and the version
// for --version (exit status 0), or the usage error reported (kExitUsage). Empty when the
// program is to run.
std::optional<int> AnswerBeforeRunning(const std::string &program, const Outcome &outcome,
                                       const std::string &helpText);

// The option table of a help text: one line per option, the help column aligned and
// wrapped within 80 columns, then the lines for --help and --version.
std::string OptionTable(const std::vector<Option> &options);

// "PROGRAM VERSION" and the copyright and licence lines on standard output, for --version.
void PrintVersion(const std::string &program);

// The error on one line and "Try 'HELPCOMMAND --help' for more information." on
// standard error; returns kExitUsage.
int ReportUsageError(const std::string &program, const std::string &message,
                     const std::string &helpCommand);

// A whole decimal number within min..max, else UsageError "OPTION expects a number from
// MIN to MAX".
long long ParseNumber(const std::string &option, const std::string &text, long long min,
                      long long max);

// An IPv4 address in dotted form for a host name or an address: a dotted address is
// returned as it is, a name is looked up (first IPv4 address). Names are checked for the
// characters of a host name before any look-up, and digits and dots alone must be a
// dotted address. Throws UsageError naming the option.
std::string ResolveIpv4(const std::string &option, const std::string &host);

}  // namespace cmdline
