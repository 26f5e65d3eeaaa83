// SPDX-License-Identifier: MIT
#include "dlogoptions.h"
#include "filternames.h"
#include "osmsgdict.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tarvikdlog;

namespace {

// Checks how command-line arguments become options, a request such as help, or an error text. Each
// test hands parseOptions a list of arguments and reads back the outcome and the options; an empty
// error means the input was accepted. The filter test feeds every name from filterNames back
// through the parser, which ties the printed list to what --filter accepts. Host names and the
// help text are checked last.
TEST(DlogToolOptions, ParsesEveryOptionInBothForms) {
    const auto r = parseOptions({"--address", "127.0.0.1", "--port=6000", "--link", "40", "--pattern", "k_%H.bin",
                                 "--rotate=3600", "--info", "site A", "--filter", "OS_DLOG_INTER/OSLOG_LOG_ERROR_IND_PID",
                                 "--max-seconds", "5"});
    ASSERT_EQ(r.outcome.error, "");
    const Options &o = r.options;
    EXPECT_EQ(o.address, "127.0.0.1");
    EXPECT_EQ(o.port, 6000);
    EXPECT_EQ(o.link, 40);
    EXPECT_EQ(o.pattern, "k_%H.bin");
    EXPECT_EQ(o.rotateSeconds, 3600);
    // The info text is optional, so value_or lets a missing one fail the comparison instead of
    // reading an empty optional.
    EXPECT_EQ(o.info.value_or(""), "site A");
    EXPECT_EQ(o.filterInterface, "OS_DLOG_INTER");
    EXPECT_EQ(o.filterPrimitive, "OSLOG_LOG_ERROR_IND_PID");
    EXPECT_EQ(o.maxSeconds, 5);

    // Only the address and a filter without a primitive are given here, so the remaining checks
    // pin the defaults.
    const auto plain = parseOptions({"--address=127.0.0.1", "--filter=L1T_RR_INTER"});
    ASSERT_EQ(plain.outcome.error, "");
    EXPECT_EQ(plain.options.port, 50005);
    EXPECT_EQ(plain.options.link, 33);
    EXPECT_EQ(plain.options.filterInterface, "L1T_RR_INTER");
    EXPECT_EQ(plain.options.filterPrimitive, "");
    // Info that was not given stays distinct from info given as empty text.
    EXPECT_FALSE(plain.options.info.has_value());
    // Zero can only mean that the option was absent, because the parser refuses 0 for
    // --max-seconds, as the table in the next test shows.
    EXPECT_EQ(plain.options.maxSeconds, 0);
}

TEST(DlogToolOptions, RejectsBadInputWithAReason) {
    struct Case { std::vector<std::string> args; std::string error; };
    // Errors are compared as whole strings, so a change of wording in the parser needs the same
    // change here. The numbers sit at or beyond the edges of their ranges: 32 is one below the
    // lowest link, 0 and 70000 lie on either side of the valid ports, and 12x shows that digits
    // followed by other characters are refused.
    const std::vector<Case> cases = {
        {{}, "--address is required"},
        {{"--address"}, "option --address needs a value (HOST)"},
        {{"--address", "127.0.0.1", "--port", "0"}, "--port expects a number from 1 to 65535"},
        {{"--address", "127.0.0.1", "--port", "70000"}, "--port expects a number from 1 to 65535"},
        {{"--address", "127.0.0.1", "--port", "12x"}, "--port expects a number from 1 to 65535"},
        {{"--address", "127.0.0.1", "--link", "32"}, "--link expects a number from 33 to 64"},
        {{"--address", "127.0.0.1", "--rotate", "-1"}, "--rotate expects a number from 0 to 2147483647"},
        {{"--address", "127.0.0.1", "--max-seconds", "0"}, "--max-seconds expects a number from 1 to 31536000"},
        {{"--address", "127.0.0.1", "--filter", "/X"}, "--filter expects INTERFACE or INTERFACE/PRIMITIVE"},
        {{"--address", "127.0.0.1", "--filter", "X/"}, "--filter expects INTERFACE or INTERFACE/PRIMITIVE"},
        {{"--address", "127.0.0.1", "--filter", "os_dlog_inter"},
         "--filter: no interface 'os_dlog_inter' in the dictionary (see --list-filters)"},
        {{"--address", "127.0.0.1", "--filter", "OS_DLOG_INTER/NO_SUCH_PID"},
         "--filter: no primitive 'NO_SUCH_PID' of OS_DLOG_INTER in the dictionary (see --list-filters)"},
        {{"--list-filters=yes"}, "option --list-filters takes no value"},
        {{"--address", "127.0.0.1", "--verbose"}, "unknown option '--verbose'"},
        {{"--address", "no such host"}, "--address expects an IPv4 address or a host name, not 'no such host'"},
    };
    for (const Case &c : cases) EXPECT_EQ(parseOptions(c.args).outcome.error, c.error);
    // Help and version need no --address: the same missing option that is an error in the first
    // case of the table leaves the error empty here.
    EXPECT_EQ(parseOptions({"--help"}).outcome.request, cmdline::Request::Help);
    EXPECT_EQ(parseOptions({"--help"}).outcome.error, "");
    // A help request is still found after another option, and in its short form.
    EXPECT_EQ(parseOptions({"--port", "1", "-h"}).outcome.request, cmdline::Request::Help);
    EXPECT_EQ(parseOptions({"--version"}).outcome.request, cmdline::Request::Version);
    EXPECT_EQ(parseOptions({"--version"}).outcome.error, "");
    EXPECT_TRUE(parseOptions({"--list-filters"}).options.listFilters);
    EXPECT_EQ(parseOptions({"--list-filters"}).outcome.error, "") << "needs no terminal";
}

// Every name listed is one --filter takes; together they are the whole dictionary.
TEST(DlogToolOptions, ListedFilterNamesAreExactlyTheOnesFilterTakes) {
    std::istringstream lines(filterNames());
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // A line without a slash names a whole interface. find then returns npos, substr takes the
        // entire line, and the primitive stays empty.
        const auto slash = line.find('/');
        const std::string iface = line.substr(0, slash);
        const std::string prim = slash == std::string::npos ? "" : line.substr(slash + 1);
        // ASSERT stops at the first bad name, so one fault does not print a failure for each line
        // of a long list.
        ASSERT_EQ(whyNotAFilter(iface, prim), "") << line;
        ASSERT_EQ(parseOptions({"--address=127.0.0.1", "--filter", line}).outcome.error, "") << line;
    }
    // The list has one line per interface and one per primitive, so an omitted or additional line
    // changes the sum.
    EXPECT_EQ(count, tarvik::osmsg::kInterfaceCount + tarvik::osmsg::totalPrimitiveCount());
    const std::string all = filterNames();
    // The newlines on both sides make this match a complete line; the interface's primitive lines,
    // which go on with a slash, cannot satisfy it.
    EXPECT_NE(all.find("\nOS_DLOG_INTER\n"), std::string::npos);
    EXPECT_NE(all.find("\nOS_DLOG_INTER/OSLOG_DLOG_INFO_IND_PID\n"), std::string::npos);
}

// The result depends on the machine's own resolver giving localhost its usual IPv4 loopback
// address.
TEST(DlogToolOptions, HostNamesAreResolvedToADottedAddress) {
    const auto r = parseOptions({"--address=localhost"});
    ASSERT_EQ(r.outcome.error, "");
    EXPECT_EQ(r.options.address, "127.0.0.1");
}

// The defaults quoted in the help are literal text here, so they must change together with the
// values checked in the first test.
TEST(DlogToolOptions, HelpSaysWhatIsSavedWhereAndTheDefaults) {
    const std::string help = usageText();
    for (const char *text : {"without --pattern nothing is saved", "(default: none, nothing saved)",
                             "(default 50005)", "(default 33)", "--version"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

}  // namespace
