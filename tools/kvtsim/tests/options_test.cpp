// SPDX-License-Identifier: MIT
#include "options.h"

#include <gtest/gtest.h>

namespace kvtsim {
namespace {

// With no arguments the parse must still succeed, so no option is mandatory.
TEST(Options, DefaultsServeTheUsualPortOnLoopback)
{
    const auto parsed = ParseOptions({});
    ASSERT_TRUE(parsed.outcome.Runs());
    EXPECT_EQ(parsed.options.listenAddress, "127.0.0.1");
    EXPECT_EQ(parsed.options.port, 50005);
    EXPECT_EQ(parsed.options.tries, 1);
    EXPECT_EQ(parsed.options.ackWaitMs, 1000);
    EXPECT_EQ(parsed.options.faults.silentAfter, -1);
}

// Where a default is known from the test above, the value given here differs from it, so an option
// that is parsed but not stored would show up.
TEST(Options, EveryOptionReachesItsField)
{
    // Each value is an argument of its own, which lets "-20.5,35" start with a minus sign and
    // still be read as the value of --source, and "C 1" keep its space. The 1 for --corrupt is the
    // top of its accepted range; 1.5 is refused for --drop-ack below.
    const auto parsed = ParseOptions({"--listen", "::1", "--port", "0", "--max-seconds", "30", "--seed", "99",
                                      "--source", "-20.5,35", "--imei", "12345", "--cp-version", "C 1",
                                      "--dsp-version", "D 2", "--tries", "3", "--ack-wait", "250",
                                      "--reply-delay", "40", "--drop-ack", "0.25", "--corrupt", "1",
                                      "--silent-after", "4", "--no-identify", "--error-every", "5",
                                      "--hangup-after", "6", "--record", "replies.txt", "--verbose"});
    ASSERT_TRUE(parsed.outcome.Runs()) << parsed.outcome.error;
    const SimOptions &o = parsed.options;
    EXPECT_EQ(o.listenAddress, "::1");
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.maxSeconds, 30);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_DOUBLE_EQ(o.source.azimuthDeg, -20.5);
    EXPECT_DOUBLE_EQ(o.source.elevationDeg, 35.0);
    EXPECT_EQ(o.identity.imei, "12345");
    EXPECT_EQ(o.identity.cpVersion, "C 1");
    EXPECT_EQ(o.identity.dspVersion, "D 2");
    EXPECT_EQ(o.tries, 3);
    EXPECT_EQ(o.ackWaitMs, 250);
    EXPECT_EQ(o.faults.replyDelayMs, 40);
    EXPECT_DOUBLE_EQ(o.faults.dropAck, 0.25);
    EXPECT_DOUBLE_EQ(o.faults.corrupt, 1.0);
    EXPECT_EQ(o.faults.silentAfter, 4);
    EXPECT_TRUE(o.faults.noIdentify);
    EXPECT_EQ(o.faults.errorEvery, 5);
    EXPECT_EQ(o.faults.hangupAfter, 6);
    EXPECT_EQ(o.recordFile, "replies.txt");
    EXPECT_TRUE(o.verbose);
}

TEST(Options, BadInputIsRefusedWithAReason)
{
    // The cases cover values just outside a range (65536 for a port, 0 for a count), a missing
    // value, trailing text as in "1x", a value attached to the flag --verbose, and addresses that
    // are not loopback, given in both spellings.
    const std::vector<std::vector<std::string>> bad{
        {"--port", "65536"}, {"--port", "-1"}, {"--port"}, {"--listen", "192.0.2.1"}, {"--listen", "no such name"}, {"--listen=192.0.2.1"}, {"--verbose=1"},
        {"--drop-ack", "1.5"}, {"--corrupt", "x"}, {"--source", "10"}, {"--source", "10,95"},
        {"--imei", "12ab"}, {"--imei", ""}, {"--error-every", "0"}, {"--hangup-after", "0"},
        {"--max-seconds", "0"}, {"--tries", "0"}, {"--bogus"}, {"--seed", "1x"}, {"--record", ""},
    };
    for (const auto &args : bad) {
        const auto parsed = ParseOptions(args);
        // No inner list is empty, so args[0] exists and names the failing option.
        EXPECT_FALSE(parsed.outcome.Runs()) << args[0];
        EXPECT_FALSE(parsed.outcome.error.empty()) << args[0];
    }
    EXPECT_EQ(ParseOptions({"--help"}).outcome.request, cmdline::Request::Help);
    // Help is still recognised after a complete, valid option.
    EXPECT_EQ(ParseOptions({"--seed", "3", "-h"}).outcome.request, cmdline::Request::Help);
    EXPECT_EQ(ParseOptions({"--version"}).outcome.request, cmdline::Request::Version);
    EXPECT_TRUE(ParseOptions({"--listen", "127.0.0.2"}).outcome.Runs());
}

TEST(Options, ValuesAfterAnEqualsSignAndLoopbackNames)
{
    // A host name ends up in the field as its numeric address, so "localhost" is compared as
    // 127.0.0.1.
    const auto parsed = ParseOptions({"--port=0", "--source=120,40", "--listen=localhost"});
    ASSERT_TRUE(parsed.outcome.Runs()) << parsed.outcome.error;
    EXPECT_EQ(parsed.options.port, 0);
    EXPECT_DOUBLE_EQ(parsed.options.source.azimuthDeg, 120.0);
    EXPECT_EQ(parsed.options.listenAddress, "127.0.0.1");
}

TEST(Options, HelpShowsEveryOptionWithItsDefault)
{
    // Only fragments are searched for, so layout and wording around them may change, but a changed
    // default must be changed here too.
    const std::string help = UsageText();
    for (const char *line : {"--port PORT", "(default 50005; 0 picks a free one)", "(default 45,50)",
                             "(default KVTSIM-CP 2.7.1)", "--no-identify", "-h, --help", "--version"})
        EXPECT_NE(help.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace kvtsim
