// SPDX-License-Identifier: MIT
// The program's command line, parsed, and the program's answers to --help, --version and
// a usage error.
#include "app/commandline.h"
#include "testsupport/childprocess.h"
#include "tessaroversion.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Action = CommandLine::Action;

// The project's version and the build number, " [DEBUG]" only in a build with diagnostics,
// then the copyright and the licence.
const std::string kVersionText = "tessaro " TESSARO_VERSION
#ifdef NDEBUG
                                 " (Velorin Tessaro, build 1426)\n"
#else
                                 " (Velorin Tessaro, build 1426 [DEBUG])\n"
#endif
                                 "Copyright (c) 2026 The Tessaro developers\n"
                                 "License: MIT\n";

// The empty optionals mean "not given", which differs from any value: at start-up the application
// replaces the address or port only when one is present.
TEST(CommandLine, NoArgumentsRunWithTheSettings)
{
    const CommandLine line = ParseCommandLine({});
    EXPECT_EQ(line.action, Action::Run);
    EXPECT_FALSE(line.terminalAddress);
    EXPECT_FALSE(line.terminalPort);
    EXPECT_FALSE(line.start);
    EXPECT_FALSE(line.file);
}

// The name is kept as typed, with its spaces and relative folders; making it absolute is left to
// the application. A lone "-" counts as a file name, not as an option. In the third case
// --terminal takes the word after it, so only the path remains as the file.
TEST(CommandLine, OneFileIsTheSurveyToOpen)
{
    const struct {
        std::vector<std::string> args;
        const char *file;
        bool start;
    } cases[] = {
        {{"survey.csv"}, "survey.csv", false},
        {{"/home/site 4/Survey_1.csv", "--start"}, "/home/site 4/Survey_1.csv", true},
        {{"--terminal", "127.0.0.1", "relative/dir/a.csv"}, "relative/dir/a.csv", false},
        {{"-"}, "-", false},
    };
    for (const auto &c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        ASSERT_EQ(line.action, Action::Run) << line.error;
        // An optional without a value never equals a string, so this also fails when no file was
        // recognised.
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.start, c.start);
    }
}

TEST(CommandLine, TerminalGivesTheAddressAndThePort)
{
    const struct { std::vector<std::string> args; uint32_t address; uint16_t port; bool start; } cases[] = {
        {{"--terminal", "127.0.0.1:50123"}, 0x7F000001, 50123, false},
        {{"--terminal", "127.0.0.1"}, 0x7F000001, 50005, false},
        {{"--terminal=10.0.0.2:1", "--start"}, 0x0A000002, 1, true},
        {{"--start", "--terminal", "127.0.0.1:65535"}, 0x7F000001, 65535, true},
        {{"--terminal", "localhost:50123"}, 0x7F000001, 50123, false},
    };
    for (const auto &c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        ASSERT_EQ(line.action, Action::Run) << line.error;
        EXPECT_EQ(line.terminalAddress, c.address);
        EXPECT_EQ(line.terminalPort, c.port);
        EXPECT_EQ(line.start, c.start);
    }
}

// An unknown option after --help does not turn the answer into a usage error, and --start before
// it does not make the program run.
TEST(CommandLine, HelpAndVersionWin)
{
    EXPECT_EQ(ParseCommandLine({"--start", "--help", "--bogus"}).action, Action::Help);
    EXPECT_EQ(ParseCommandLine({"--start", "-h"}).action, Action::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).action, Action::Version);
    EXPECT_EQ(VersionText(), kVersionText);
}

// Each message names the argument or the option at fault. Four numbers with one above 255 are
// refused as a whole. A colon with nothing after it is an error, although leaving out both colon
// and port is allowed, and "80x" is not read as 80.
TEST(CommandLine, MistakesAreUsageErrorsThatSayWhat)
{
    const struct { std::vector<std::string> args; const char *error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-s"}, "unknown option '-s'"},
        {{"--start=yes"}, "option --start takes no value"},
        {{"a.csv", "b.csv"}, "unexpected argument 'b.csv'"},
        {{"--terminal"}, "option --terminal needs a value (HOST[:PORT])"},
        {{"--terminal", "127.0.0.256"},
         "--terminal expects an IPv4 address or a host name, not '127.0.0.256'"},
        {{"--terminal", "127.0.0.1:0"}, "--terminal PORT expects a number from 1 to 65535"},
        {{"--terminal", "127.0.0.1:65536"}, "--terminal PORT expects a number from 1 to 65535"},
        {{"--terminal", "127.0.0.1:"}, "--terminal PORT expects a number from 1 to 65535"},
        {{"--terminal", "127.0.0.1:80x"}, "--terminal PORT expects a number from 1 to 65535"},
    };
    for (const auto &c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, Action::UsageError) << c.args[0];
        EXPECT_EQ(line.error, c.error);
    }
    // The program name in front and the hint after it are added here; the messages held in the
    // parsed line carry neither.
    EXPECT_EQ(UsageErrorText("unrecognized option '--x'"),
              "tessaro: unrecognized option '--x'\nTry 'tessaro --help' for more information.\n");
}

using testsupport::ProgramRun;

// What the program wrote last on standard error: a usage error comes after the toolkit has
// taken its options, and the toolkit may have said something about its platform before.
bool EndsWith(const std::string &text, const std::string &end)
{
    // The length is compared first because the subtraction is unsigned: for a text shorter than
    // the ending it would wrap to a huge position and compare would throw.
    return text.size() >= end.size()
        && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The program with arguments that end it before any window opens.
ProgramRun RunTessaro(const std::vector<std::string> &args)
{
    return testsupport::RunProgram(TESSARO_PATH, args, std::chrono::seconds(10));
}

// Runs the built program itself, so exit status and output streams are covered as well as the
// parsing: answers go to standard output with status 0, mistakes to standard error with status 2.
TEST(TessaroProgram, AnswersHelpVersionAndUsageErrorsWithoutAWindow)
{
    const ProgramRun help = RunTessaro({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, UsageText());
    EXPECT_EQ(help.err, "");

    const ProgramRun version = RunTessaro({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, kVersionText);

    // The first mistake is the one reported: "red" alone would pass as a file name, but --colour
    // before it already ends the parsing. The --start in front has no effect.
    const ProgramRun wrong = RunTessaro({"--start", "--colour", "red"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_TRUE(EndsWith(
        wrong.err,
        "tessaro: unknown option '--colour'\nTry 'tessaro --help' for more information.\n"))
        << wrong.err;

    const ProgramRun twoFiles = RunTessaro({"a.csv", "b.csv"});
    EXPECT_EQ(twoFiles.exitCode, 2);
    EXPECT_TRUE(EndsWith(
        twoFiles.err,
        "tessaro: unexpected argument 'b.csv'\nTry 'tessaro --help' for more information.\n"))
        << twoFiles.err;
}

// QApplication removes the options it knows from the argument list, so the program's parser must
// run on what is left. Were it given the full list, "-platform" would be an unknown option.
TEST(TessaroProgram, TakesTheToolkitsOwnOptionsBesideItsOwn)
{
    // The toolkit's options are its own; what it leaves is the program's.
    const ProgramRun help = RunTessaro({"-platform", "offscreen", "-style", "fusion", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, UsageText());
    // The message has to name --colour, not -platform, which shows that the toolkit's options were
    // gone before the parsing.
    const ProgramRun wrong = RunTessaro({"-platform", "offscreen", "--colour", "red"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(EndsWith(
        wrong.err,
        "tessaro: unknown option '--colour'\nTry 'tessaro --help' for more information.\n"))
        << wrong.err;
}

}  // namespace
