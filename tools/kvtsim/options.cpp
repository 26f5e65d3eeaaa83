#include "options.h"

#include "identity.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <string_view>

namespace kvtsim {
namespace {

template <typename T>
bool ParseNumber(std::string_view text, T &out, T min, T max)
{
    T value{};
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
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return false;
    SourceDirection source;
    if (!ParseNumber(text.substr(0, comma), source.azimuthDeg, -360.0, 360.0) ||
        !ParseNumber(text.substr(comma + 1), source.elevationDeg, 0.0, 90.0))
        return false;
    out = source;
    return true;
}

// The simulator serves the local machine only: loopback addresses, IPv4 or IPv6.
bool IsLoopbackAddress(const std::string &text)
{
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

struct OptionSpec {
    const char *name;
    const char *valueName;  // nullptr for a flag
    const char *help;
    std::function<bool(SimOptions &, const std::string &)> apply;
};

const std::vector<OptionSpec> &Specs()
{
    static const std::vector<OptionSpec> specs{
        {"--listen", "ADDRESS", "loopback address to listen on (default 127.0.0.1)",
         [](SimOptions &o, const std::string &v) { o.listenAddress = v; return IsLoopbackAddress(v); }},
        {"--port", "PORT", "TCP port (default 50005; 0 picks a free one)",
         [](SimOptions &o, const std::string &v) { return ParseNumber<uint16_t>(v, o.port, 0, 65535); }},
        {"--max-seconds", "N", "end after N seconds (default: run until SIGINT/SIGTERM)",
         [](SimOptions &o, const std::string &v) { return ParseNumber<long>(v, o.maxSeconds, 1, 86400 * 365); }},
        {"--seed", "N", "seed of the sky and of the random faults (default 1)",
         [](SimOptions &o, const std::string &v) { return ParseNumber<uint64_t>(v, o.seed, 0, UINT64_MAX); }},
        {"--source", "AZ,EL", "direction of the signal source in degrees (default 45,50)",
         [](SimOptions &o, const std::string &v) { return ParseSource(v, o.source); }},
        {"--imei", "DIGITS", "identity reported by RSEE, 1 to 16 digits (default 356938035643809)",
         [](SimOptions &o, const std::string &v) { o.identity.imei = v; return IsIdentityText(v); }},
        {"--cp-version", "TEXT", "CP version text of RSVN",
         [](SimOptions &o, const std::string &v) { o.identity.cpVersion = v; return true; }},
        {"--dsp-version", "TEXT", "DSP version text of RSVN",
         [](SimOptions &o, const std::string &v) { o.identity.dspVersion = v; return true; }},
        {"--tries", "N", "transmissions of each reply frame (default 1, like a socket link)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.tries, 1, 10); }},
        {"--ack-wait", "MS", "wait for the client's ACK per transmission (default 1000)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.ackWaitMs, 1, 60000); }},
        {"--reply-delay", "MS", "wait before every reply",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.faults.replyDelayMs, 0, 60000); }},
        {"--drop-ack", "P", "probability that a good frame is not acknowledged (and not acted on)",
         [](SimOptions &o, const std::string &v) { return ParseProbability(v, o.faults.dropAck); }},
        {"--corrupt", "P", "probability that a reply frame is sent damaged",
         [](SimOptions &o, const std::string &v) { return ParseProbability(v, o.faults.corrupt); }},
        {"--silent-after", "N", "answer only the first N ANT7 commands of a connection",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.faults.silentAfter, 0L, LONG_MAX); }},
        {"--no-identify", nullptr, "never answer RQVN",
         [](SimOptions &o, const std::string &) { o.faults.noIdentify = true; return true; }},
        {"--error-every", "N", "send ER01 in place of every Nth reply",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.faults.errorEvery, 1L, LONG_MAX); }},
        {"--hangup-after", "N", "drop the connection after N replies",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.faults.hangupAfter, 1L, LONG_MAX); }},
        {"--dlog-interval", "MS", "pause between diagnostic-log messages (default 200)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.dlogIntervalMs, 0, 60000); }},
        {"--dlog-records", "N", "diagnostic-log records to send in all (default: no end)",
         [](SimOptions &o, const std::string &v) { return ParseNumber(v, o.dlogRecords, 1L, LONG_MAX); }},
        {"--dlog-dump", "FILE", "write the acknowledged diagnostic-log bytes to FILE",
         [](SimOptions &o, const std::string &v) { o.dlogDump = v; return !v.empty(); }},
        {"--record", "FILE", "write a line per RSSI7 reply to FILE: report, channel, acknowledged, values",
         [](SimOptions &o, const std::string &v) { o.recordFile = v; return !v.empty(); }},
        {"--verbose", nullptr, "print each command and reply on standard error",
         [](SimOptions &o, const std::string &) { o.verbose = true; return true; }},
    };
    return specs;
}

}  // namespace

std::string UsageText()
{
    std::string text = "usage: kvtsim [options]\nA satellite terminal on the local machine for tests, demos and practice.\n\n";
    for (const auto &option : Specs()) {
        std::string left = std::string("  ") + option.name + (option.valueName ? std::string(" ") + option.valueName : "");
        left.resize(std::max<std::size_t>(left.size() + 1, 26), ' ');
        text += left + option.help + "\n";
    }
    text += "  --help                  show this text\n";
    return text;
}

ParsedOptions ParseOptions(const std::vector<std::string> &args)
{
    ParsedOptions parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            parsed.helpAsked = true;
            return parsed;
        }
        const OptionSpec *option = nullptr;
        for (const auto &candidate : Specs())
            if (args[i] == candidate.name)
                option = &candidate;
        if (!option) {
            parsed.error = "unknown option '" + args[i] + "'";
            return parsed;
        }
        std::string value;
        if (option->valueName) {
            if (i + 1 >= args.size()) {
                parsed.error = std::string(option->name) + " needs " + option->valueName;
                return parsed;
            }
            value = args[++i];
        }
        if (!option->apply(parsed.options, value)) {
            parsed.error = "bad value '" + value + "' for " + option->name;
            return parsed;
        }
    }
    parsed.ok = true;
    return parsed;
}

}  // namespace kvtsim
