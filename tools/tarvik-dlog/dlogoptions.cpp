#include "dlogoptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace tarvikdlog {

const char *const kUsage =
    "usage: tarvik-dlog --address IPV4 [--port PORT] [--link 33..64] [--pattern STRFTIME]\n"
    "                   [--rotate SECONDS] [--info TEXT] [--filter INTERFACE[/PRIMITIVE]]\n"
    "                   [--max-seconds SECONDS]\n"
    "Captures a terminal's diagnostic log over TCP into files named from PATTERN (UTC),\n"
    "rotated every SECONDS, and prints one line per log record.\n";

namespace {

bool parseNumber(const std::string &text, long min, long max, long &out) {
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string> &args) {
    ParseResult result;
    Options &o = result.options;
    using Setter = std::function<std::string(const std::string &)>;
    auto number = [](long min, long max, auto assign) -> Setter {
        return [=](const std::string &value) -> std::string {
            long n = 0;
            if (!parseNumber(value, min, max, n))
                return "expects a number from " + std::to_string(min) + " to " + std::to_string(max);
            assign(n);
            return {};
        };
    };
    const std::map<std::string, Setter> setters = {
        {"--address", [&](const std::string &v) { o.address = v; return std::string(); }},
        {"--port", number(1, 65535, [&](long n) { o.port = static_cast<uint16_t>(n); })},
        {"--link", number(33, 64, [&](long n) { o.link = static_cast<uint8_t>(n); })},
        {"--pattern", [&](const std::string &v) { o.pattern = v; return std::string(); }},
        {"--rotate", number(0, INT32_MAX, [&](long n) { o.rotateSeconds = static_cast<int32_t>(n); })},
        {"--info", [&](const std::string &v) { o.info = v; return std::string(); }},
        {"--max-seconds", number(1, 24L * 3600 * 365, [&](long n) { o.maxSeconds = static_cast<int>(n); })},
        {"--filter",
         [&](const std::string &v) {
             const auto slash = v.find('/');
             o.filterInterface = v.substr(0, slash);
             o.filterPrimitive = slash == std::string::npos ? "" : v.substr(slash + 1);
             if (o.filterInterface.empty() || (slash != std::string::npos && o.filterPrimitive.empty()))
                 return std::string("expects INTERFACE or INTERFACE/PRIMITIVE");
             return std::string();
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        const auto setter = setters.find(name);
        if (setter == setters.end()) {
            result.error = "unknown option " + name;
            return result;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            value = args[++i];
        }
        if (std::string problem = setter->second(*value); !problem.empty()) {
            result.error = name + " " + problem;
            return result;
        }
    }
    if (!o.help && o.address.empty()) result.error = "--address is required";
    return result;
}

}  // namespace tarvikdlog
