// SPDX-License-Identifier: MIT
// Runs a program as a child process for tests, with its standard output on a pipe.
// Every wait is bounded; the destructor kills and reaps a child that is still running.
// This is the one way the tests run a program: to its end with RunProgram, or alongside
// the test with ChildProcess.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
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

    // Reads standard output until ready(everything read so far) holds, the output ends or
    // the time is up; returns ready(everything read so far).
    bool ReadUntil(const std::function<bool(const std::string &output)> &ready,
                   std::chrono::milliseconds limit);
    // Reads until the child closes its standard output (it ends) or the time is up; true
    // when the output ended.
    bool ReadToEnd(std::chrono::milliseconds limit);
    // Everything read from standard output so far.
    const std::string &Output() const { return buffered_; }

    // Reads output until it holds `lines` complete lines or the time is up; returns every
    // complete line read so far, from the first.
    std::vector<std::string> ReadLines(std::size_t lines, std::chrono::milliseconds limit);

    // Sends the signal without waiting; false when the child is not running.
    bool Signal(int signal);
    // Sends the signal and waits (bounded) for the exit; the result is that of Wait.
    int Stop(int signal, std::chrono::milliseconds limit);

    // Waits (bounded) for the child to end by itself. The exit code, 128 + the signal
    // that ended it, or -1 when it has not ended in time (or was never started).
    int Wait(std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool outputEnded_ = false;
    std::string buffered_;
};

// A new empty file in the temporary folder, removed with the object: where a child's
// standard error goes to be read afterwards.
class ScratchFile {
public:
    explicit ScratchFile(const std::string &prefix);
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    // Empty when no file could be made.
    const std::string &Path() const { return path_; }
    // What the file holds now.
    std::string Contents() const;

private:
    std::string path_;
};

struct ProgramRun {
    int exitCode = -1;  // as ChildProcess::Wait gives it; -1 when killed at the time limit
    std::string out;
    std::string err;
};

// Runs `program` to its end, at most `limit` (then it is killed and its standard error
// says so), and returns its exit status, standard output and standard error.
ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      std::chrono::milliseconds limit);

}  // namespace testsupport
