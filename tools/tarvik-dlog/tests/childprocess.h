// Runs a program as a child process for tests, with its standard output on a pipe.
// Every wait is bounded; the destructor kills and reaps a child that is still running.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tarvikdlog::test {

class ChildProcess {
public:
    ChildProcess(const std::string &program, const std::vector<std::string> &args);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool started() const { return pid_ > 0; }

    // Reads output until it holds `lines` complete lines or the time is up; returns them.
    std::vector<std::string> readLines(std::size_t lines, std::chrono::milliseconds limit);

    // Sends the signal and waits (bounded) for the exit; the exit status, or -1.
    int stop(int signal, std::chrono::milliseconds limit);

    // Waits (bounded) for the child to end by itself; the exit status, or -1.
    int wait(std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
};

}  // namespace tarvikdlog::test
