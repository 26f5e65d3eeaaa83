// SPDX-License-Identifier: MIT
#include "options.h"

#include "identity.h"

#include "cmdline/cmdline.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <string_view>

namespace kvtsim {
namespace {

// Turns the command line into SimOptions through one table, whose entries pair a name and help
// text with a function that checks a value and stores it. ParseOptions and UsageText both read
// that table, so a new entry shows up in parsing and in the help together. The number helpers
// write their result only on success, while some entries store the text first and judge it
// afterwards. A refused value becomes a UsageError thrown from the callback that ParseOptions
// hands to cmdline::TryParse.
template <typename T>
bool ParseNumber(std::string_view text, T &out, T min, T max)
{
    T value{};
    // from_chars stops at the first character it cannot use, so the test of `end` below refuses
    // "12x". An empty text or a number too large for T is reported through `ec`.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

bool ParseProbability(std::string_view text, double &out)
{
    return ParseNumber(text, out, 0.0, 1.0);
}

bool ParseSource(std::string_view text, SourceDirection &out)
{
    // The split is at the first comma. A second one lands in the elevation text, which then fails
    // to parse, as in "45,50,1".
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return false;
    // Filled apart from `out`, so that a good azimuth followed by a bad elevation changes nothing.
    SourceDirection source;
    if (!ParseNumber(text.substr(0, comma), source.azimuthDeg, -360.0, 360.0) ||
        !ParseNumber(text.substr(comma + 1), source.elevationDeg, 0.0, 90.0))
        return false;
    out = source;
    return true;
}

// The simulator serves the local machine only: loopback addresses, IPv4 or IPv6, or a
// name that resolves to an IPv4 loopback address (the address is kept).
bool ApplyListenAddress(SimOptions &o, const std::string &text)
{
    in6_addr v6{};
    // IPv6 literals are taken here; IPv4 text and names fail this test and go on to the resolver
    // below.
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        o.listenAddress = text;
        return IN6_IS_ADDR_LOOPBACK(&v6);
    }
    o.listenAddress = cmdline::ResolveIpv4("--listen", text);
    in_addr v4{};
    return inet_pton(AF_INET, o.listenAddress.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// One row of the table. `apply` gets the value's text and returns false to refuse it; the `apply`
// of a flag ignores the text.
struct SimOptionEntry {
    const char *name;
    const char *valueName;  // nullptr for a flag
    std::string help;
    std::function<bool(SimOptions &, const std::string &)> apply;
};

const std::vector<SimOptionEntry> &SimOptionEntries()
{
    // Static, so the rows are built once and the references that the ParseOptions callbacks hold
    // stay valid. Several entries refuse the value that means "off" in SimOptions: --error-every
    // starts at 1 and --record wants a non-empty name. --silent-after does accept 0, which leaves
    // every ANT7 unanswered. T is spelled out, as in ParseNumber<uint16_t>, where plain int bounds
    // would clash with the field's type in deduction.
    static const std::vector<SimOptionEntry> entries{
        {"--listen", "ADDRESS", "loopback address or name to listen on (default 127.0.0.1)",
         ApplyListenAddress},
        {"--port", "PORT", "TCP port (default 50005; 0 picks a free one)",
         [](SimOptions &o, const std::string &v) { return ParseNumber<uint16_t>(v, o.port, 0, 65535); }},
        {"--max-seconds", "N", "end after N seconds (default: run until SIGINT/SIGTERM)",
         [](SimOptions &o, const std::string &v) { return ParseNumber<long>(v, o.maxSeconds, 1, 86400 * 365); }},
        {"--seed", "N", "seed of the sky and of the random faults (default 1)",
         [](SimOptions &o, const std::string &v) { return ParseNumber<uint64_t>(v, o.seed, 0, UINT64_MAX); }},
        {"--source", "AZ,EL", "source direction in degrees: azimuth from Starboard towards Fore (bearing from Fore = 90 - AZ), elevation (default 45,50)",
         [](SimOptions &o, const std::string &v) { return ParseSource(v, o.source); }},
        {"--imei", "DIGITS", "identity reported by RSEE, 1 to 16 digits (default 356938035643809)",
         [](SimOptions &o, const std::string &v) { o.identity.imei = v; return IsIdentityText(v); }},
        {"--cp-version", "TEXT", "CP version text of RSVN (default " + TerminalIdentity().cpVersion + ")",
         [](SimOptions &o, const std::string &v) { o.identity.cpVersion = v; return true; }},
        {"--dsp-version", "TEXT", "DSP version text of RSVN (default " + TerminalIdentity().dspVersion + ")",
         [](SimOptions &o, const std::string &v) { o.identity.dspVersion = v; return true; }},
        {"--tries", "N", "transmissions of each reply frame (default 1, like a socket link)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.tries, 1, 10); }},
        {"--ack-wait", "MS", "wait for the client's ACK per transmission (default 1000)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.ackWaitMs, 1, 60000); }},
        {"--reply-delay", "MS", "wait before every reply (default 0)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.faults.replyDelayMs, 0, 60000); }},
        {"--drop-ack", "P", "probability that a good frame is not acknowledged (and not acted on; default 0)",
         [](SimOptions &o, const std::string &v) { return ParseProbability(v, o.faults.dropAck); }},
        {"--corrupt", "P", "probability that a reply frame is sent damaged (default 0)",
         [](SimOptions &o, const std::string &v) { return ParseProbability(v, o.faults.corrupt); }},
        {"--silent-after", "N", "answer only the first N ANT7 commands of a connection (default: all)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.faults.silentAfter, 0L, LONG_MAX); }},
        {"--no-identify", nullptr, "never answer RQVN",
         [](SimOptions &o, const std::string &) { o.faults.noIdentify = true; return true; }},
        {"--error-every", "N", "send ER01 in place of every Nth reply (default: never)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.faults.errorEvery, 1L, LONG_MAX); }},
        {"--hangup-after", "N", "drop the connection after N replies (default: never)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.faults.hangupAfter, 1L, LONG_MAX); }},
        {"--dlog-interval", "MS", "pause between diagnostic-log messages (default 200)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.dlogIntervalMs, 0, 60000); }},
        {"--dlog-records", "N", "diagnostic-log records to send in all (default: no end)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.dlogRecords, 1L, LONG_MAX); }},
        {"--dlog-dump", "FILE", "write the acknowledged diagnostic-log bytes to FILE (default: none)",
         [](SimOptions &o, const std::string &v) { o.dlogDump = v; return !v.empty(); }},
        {"--record", "FILE", "write a line per RSSI7 reply to FILE: report, channel, acknowledged, values",
         [](SimOptions &o, const std::string &v) { o.recordFile = v; return !v.empty(); }},
        {"--verbose", nullptr, "print each command and reply on standard error",
         [](SimOptions &o, const std::string &) { o.verbose = true; return true; }},
    };
    return entries;
}

}  // namespace

std::string UsageText()
{
    std::vector<cmdline::Option> options;
    // The callbacks stay empty because this list serves the help layout alone.
    for (const auto &option : SimOptionEntries())
        options.push_back({option.name, option.valueName ? option.valueName : "", option.help, {}});
    return "usage: kvtsim [OPTION]...\n"
           "A satellite terminal on the local machine for tests, demos and practice.\n"
           "Values go as --option VALUE or --option=VALUE.\n\n"
        + cmdline::OptionTable(options);
}

ParsedOptions ParseOptions(const std::vector<std::string> &args)
{
    // The callbacks below write into this object by reference, so it has to live until TryParse is
    // done.
    ParsedOptions parsed;
    std::vector<cmdline::Option> options;
    for (const auto &entry : SimOptionEntries()) {
        options.push_back({entry.name, entry.valueName ? entry.valueName : "", entry.help,
                           [&parsed, &entry](const std::string &value) {
                               if (!entry.apply(parsed.options, value))
                                   throw cmdline::UsageError("bad value '" + value + "' for " + entry.name);
                           }});
    }
    // After a refused value `parsed.options` may already hold it, since --imei, for one, stores
    // before it checks. Look at `outcome` before using the options.
    parsed.outcome = cmdline::TryParse(args, options);
    return parsed;
}

}  // namespace kvtsim
