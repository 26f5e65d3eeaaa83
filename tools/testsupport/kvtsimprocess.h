// SPDX-License-Identifier: MIT
// The terminal simulator as a child process of a test: started on a free loopback port
// with a --max-seconds safety net, its "listening on" line read, its standard error kept
// in a file as its trace, and killed when the object goes.
#pragma once

#include "childprocess.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class KvtsimProcess {
public:
    // Starts `program` with --port 0, --max-seconds `safetyNet` and then `options` (a
    // later --max-seconds wins), and waits (bounded) for its listening line.
    KvtsimProcess(const std::string &program, const std::vector<std::string> &options,
                  std::chrono::seconds safetyNet);
    ~KvtsimProcess();
    KvtsimProcess(const KvtsimProcess &) = delete;
    KvtsimProcess &operator=(const KvtsimProcess &) = delete;

    bool Started() const { return port_ != 0; }
    uint16_t Port() const { return port_; }
    const std::string &ListeningLine() const { return line_; }
    // What it has written to standard error so far (its --verbose trace, its errors).
    std::string Trace() const;

    // Sends SIGTERM and waits up to `limit` for the exit; the result is ChildProcess::Wait's.
    int Terminate(std::chrono::milliseconds limit = std::chrono::seconds(15));
    // Waits up to `limit` for it to end by itself; the result is ChildProcess::Wait's.
    int WaitForExit(std::chrono::milliseconds limit);

private:
    ScratchFile trace_;
    ChildProcess process_;
    uint16_t port_ = 0;
    std::string line_;
};

}  // namespace testsupport
