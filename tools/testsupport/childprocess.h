// Runs a program as a child process for tests, with its standard output on a pipe.
// Every wait is bounded; the destructor kills and reaps a child that is still running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    // Starts `program` with `args`. Its standard error goes to `stderrFile` (created or
    // truncated) when one is named, else it shares the test's own.
    ChildProcess(const std::string &program, const std::vector<std::string> &args,
                 const std::string &stderrFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool Started() const { return pid_ > 0; }

    // Reads output until it holds `lines` complete lines or the time is up; returns every
    // complete line read so far, from the first.
    std::vector<std::string> ReadLines(std::size_t lines, std::chrono::milliseconds limit);

    // Sends the signal and waits (bounded) for the exit; the result is that of Wait.
    int Stop(int signal, std::chrono::milliseconds limit);

    // Waits (bounded) for the child to end by itself. The exit code, 128 + the signal
    // that ended it, or -1 when it has not ended in time (or was never started).
    int Wait(std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
};

}  // namespace testsupport
