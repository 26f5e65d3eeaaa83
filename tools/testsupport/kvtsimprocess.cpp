// SPDX-License-Identifier: MIT
#include "kvtsimprocess.h"

#include <charconv>
#include <csignal>
#include <string_view>

namespace testsupport {

namespace {

// Generous: sanitizer builds on a busy machine start slowly.
constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kKillLimit = std::chrono::seconds(5);

std::vector<std::string> CommandLine(const std::vector<std::string> &options, std::chrono::seconds safetyNet)
{
    std::vector<std::string> all{"--port", "0", "--max-seconds", std::to_string(safetyNet.count())};
    all.insert(all.end(), options.begin(), options.end());
    return all;
}

}  // namespace

// The member order matters: trace_ is built before process_, so the file exists when its path goes
// to the child. A return before port_ is set leaves Started() false.
KvtsimProcess::KvtsimProcess(const std::string &program, const std::vector<std::string> &options,
                             std::chrono::seconds safetyNet)
    : trace_("kvtsim-trace"),
      process_(program, CommandLine(options, safetyNet), trace_.Path())
{
    const std::vector<std::string> lines = process_.ReadLines(1, kStartLimit);
    if (lines.empty())
        return;
    // Kept before the check, so ListeningLine() shows even a line that doesn't match.
    line_ = lines.front();
    const std::string_view prefix = "listening on 127.0.0.1:";
    if (line_.rfind(prefix, 0) != 0)
        return;
    const char *digits = line_.data() + prefix.size();
    uint16_t port = 0;
    if (std::from_chars(digits, line_.data() + line_.size(), port).ec == std::errc{})
        port_ = port;
}

// This body runs before the members are destroyed, so the child is stopped before trace_ removes
// its file.
KvtsimProcess::~KvtsimProcess() { process_.Stop(SIGKILL, kKillLimit); }

std::string KvtsimProcess::Trace() const { return trace_.Contents(); }

int KvtsimProcess::Terminate(std::chrono::milliseconds limit)
{
    return process_.Stop(SIGTERM, limit);
}

int KvtsimProcess::WaitForExit(std::chrono::milliseconds limit)
{
    return process_.Wait(limit);
}

}  // namespace testsupport
