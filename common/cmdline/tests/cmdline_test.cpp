// SPDX-License-Identifier: MIT
#include "cmdline/cmdline.h"
#include "tessaroversion.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using cmdline::Option;
using cmdline::Request;
using cmdline::UsageError;

// A command with a valued option, a flag and up to one operand, recording what it saw.
struct Recorder {
    // A start value that no test passes, so an option never applied differs from one given an
    // empty value.
    std::string port = "unset";
    bool verbose = false;
    std::vector<std::string> operands;

    // Each apply writes through the captured this, so the list is usable only while this Recorder
    // lives and stays in place.
    std::vector<Option> Options()
    {
        return {
            {"--port", "PORT", "TCP port (default 50005)", [this](const std::string &v) { port = v; }},
            {"--verbose", "", "say more", [this](const std::string &) { verbose = true; }},
        };
    }
    Request Parse(const std::vector<std::string> &args)
    {
        // The temporary option list lasts until Parse returns, which is enough because Parse keeps
        // no pointer to it.
        return cmdline::Parse(args, Options(), &operands, 1);
    }
};

TEST(CommandLine, ValuesComeInBothFormsAndOperandsInOrder)
{
    Recorder spaced;
    EXPECT_EQ(spaced.Parse({"file.csv", "--port", "7", "--verbose"}), Request::Run);
    EXPECT_EQ(spaced.port, "7");
    EXPECT_TRUE(spaced.verbose);
    EXPECT_EQ(spaced.operands, std::vector<std::string>{"file.csv"});

    Recorder joined;
    EXPECT_EQ(joined.Parse({"--port=8"}), Request::Run);
    EXPECT_EQ(joined.port, "8");

    Recorder empty;  // "--name=" gives an empty value, for the option to judge
    empty.Parse({"--port="});
    EXPECT_EQ(empty.port, "");
}

TEST(CommandLine, HelpAndVersionWinWhereverTheyStand)
{
    EXPECT_EQ(Recorder().Parse({"--help"}), Request::Help);
    EXPECT_EQ(Recorder().Parse({"--port", "1", "-h"}), Request::Help);
    // The operand is collected first, then --version returns before the walk reaches --bogus,
    // which would throw.
    EXPECT_EQ(Recorder().Parse({"x.csv", "--version", "--bogus"}), Request::Version);
    // Once asked, nothing after it is looked at: no error for what follows.
    EXPECT_EQ(Recorder().Parse({"--help", "--port"}), Request::Help);
}

TEST(CommandLine, MistakesAreOneLineUsageErrors)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The rows lead to the different throws in Parse. --bogus=1 is cut at the equals sign before
    // the look-up, so its message names the bare option; --port finds no next argument; b.csv is
    // the second operand where Recorder allows one.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-p", "1"}, "unknown option '-p'"},
        {{"--port"}, "option --port needs a value (PORT)"},
        {{"--verbose=yes"}, "option --verbose takes no value"},
        {{"a.csv", "b.csv"}, "unexpected argument 'b.csv'"},
    };
    for (const Case &c : cases) {
        try {
            Recorder().Parse(c.args);
            // Reached only when nothing was thrown; the failure is non-fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << c.args[0] << " was accepted";
        } catch (const UsageError &error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    std::vector<Option> none;
    EXPECT_THROW(cmdline::Parse({"stray"}, none), UsageError);  // no operands wanted at all
}

// The opening every program's main shares: its parse caught into an outcome, then the
// help, the version or the usage error answered, or nothing when the program is to run.
TEST(CommandLine, TheOpeningAnswersHelpVersionAndUsageErrors)
{
    const struct {
        std::vector<std::string> args;
        // Empty means that the program is to run, so the loop derives the expected Runs() from it
        // too.
        std::optional<int> status;
        std::string out, err;
    } cases[] = {
        {{"--port", "7"}, std::nullopt, "", ""},
        {{"--help"}, 0, "usage: prog [OPTION]...\n", ""},
        {{"--version"}, 0, "prog " TESSARO_VERSION "\n" TESSARO_LICENSE_NOTICE "\n", ""},
        {{"--bogus"}, cmdline::kExitUsage, "",
         "prog: unknown option '--bogus'\nTry 'prog --help' for more information.\n"},
    };
    for (const auto &c : cases) {
        Recorder recorder;
        const cmdline::Outcome outcome = cmdline::TryParse(c.args, recorder.Options());
        EXPECT_EQ(outcome.Runs(), !c.status.has_value()) << c.args[0];
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const std::optional<int> status =
            cmdline::AnswerBeforeRunning("prog", outcome, "usage: prog [OPTION]...\n");
        // Both captures end before the checks below, so failure messages reach the real output.
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.args[0];
        EXPECT_EQ(out, c.out) << c.args[0];
        EXPECT_EQ(err, c.err) << c.args[0];
    }
}

TEST(CommandLine, HelpTableAlignsAndEndsWithHelpAndVersion)
{
    // Only text leaves this expression: the Recorder dies at its end, and OptionTable never calls
    // apply.
    const std::string table = cmdline::OptionTable(Recorder().Options());
    EXPECT_EQ(table,
              "  --port PORT               TCP port (default 50005)\n"
              "  --verbose                 say more\n"
              "  -h, --help                show this help and exit\n"
              "  --version                 show the version and exit\n");
    // A name too wide for the column puts its help on the next line, still aligned.
    const std::string wide = cmdline::OptionTable(
        {{"--a-very-long-option-name", "VALUE", "help", [](const std::string &) {}}});
    // The cut drops the fixed help and version lines. The left part is 33 characters with its
    // indent, past the 28 of the column, so the help starts on a new line.
    EXPECT_EQ(wide.substr(0, wide.find("  -h")),
              "  --a-very-long-option-name VALUE\n                            help\n");
}

TEST(CommandLine, DoubleDashEndsTheOptions)
{
    Recorder recorder;
    // --verbose stands before the marker and is applied; --help after it is collected rather than
    // answered.
    EXPECT_EQ(recorder.Parse({"--verbose", "--", "--help"}), Request::Run);
    EXPECT_TRUE(recorder.verbose);
    EXPECT_EQ(recorder.operands, std::vector<std::string>{"--help"});
    Recorder dashed;
    EXPECT_EQ(dashed.Parse({"--", "-x.csv"}), Request::Run);
    EXPECT_EQ(dashed.operands, std::vector<std::string>{"-x.csv"});
    EXPECT_THROW(Recorder().Parse({"--", "a", "b"}), UsageError);  // still one operand at most
}

TEST(CommandLine, LongHelpWrapsWithinEightyColumnsAtWords)
{
    // The word lengths test the limit from both sides: "statistics," would end at column 81 and
    // wraps, while the final 52-letter word exactly fills a line of its own up to column 80.
    const std::string words =
        "the first channel of the sweep and of the statistics, from 1 to 251, and a word that "
        "is long: abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
    const std::string table =
        cmdline::OptionTable({{"--range", "FIRST-LAST", words, [](const std::string &) {}}});
    std::string joined;
    for (std::size_t start = 0, end; (end = table.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string line = table.substr(start, end - start);
        EXPECT_LE(line.size(), 80u) << line;
        // The fixed lines after the option are not part of the wrapped text, so the walk stops
        // before they join it.
        if (line.find("--help") != std::string::npos)
            break;
        // The line at start 0 holds the option name after two blanks; a continuation line must be
        // blank up to the help column.
        EXPECT_EQ(line.substr(0, 28).find_first_not_of(' '), start == 0 ? 2u : std::string::npos)
            << line;
        joined += (joined.empty() ? "" : " ") + line.substr(28);
    }
    // Each line break stands for one space, so equality shows that no word was lost, split or
    // reordered.
    EXPECT_EQ(joined, words);
}

TEST(CommandLine, NumbersAreWholeAndInRange)
{
    EXPECT_EQ(cmdline::ParseNumber("--port", "65535", 1, 65535), 65535);
    EXPECT_EQ(cmdline::ParseNumber("--skew", "-3", -5, 5), -3);
    // 0 and 65536 lie just outside the range, 12x and 1.0 leave text unread, a leading blank or
    // plus sign is not skipped, and twenty digits overflow long long.
    for (const char *bad : {"", "0", "65536", "12x", " 1", "1.0", "+1", "99999999999999999999"}) {
        try {
            cmdline::ParseNumber("--port", bad, 1, 65535);
            ADD_FAILURE() << "'" << bad << "' was accepted";
        } catch (const UsageError &error) {
            EXPECT_STREQ(error.what(), "--port expects a number from 1 to 65535");
        }
    }
}

TEST(CommandLine, HostNamesBecomeDottedAddresses)
{
    EXPECT_EQ(cmdline::ResolveIpv4("--address", "127.0.0.1"), "127.0.0.1");
    // This one goes through the resolver, so it relies on the machine mapping localhost to
    // 127.0.0.1.
    EXPECT_EQ(cmdline::ResolveIpv4("--address", "localhost"), "127.0.0.1");
    // Text that cannot be a host name is refused before any look-up; so are digits and
    // dots that do not make a dotted address.
    for (const char *bad : {"", "no such host", "-127.0.0.1", "host;rm", ".local", "127.0.0.256",
                            "127.0.0", "127.1"})
        EXPECT_THROW(cmdline::ResolveIpv4("--address", bad), UsageError) << bad;
}

}  // namespace
