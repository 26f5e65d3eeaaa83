// The simulator as a child process of a test: started on a free loopback port, its
// "listening on" line read, and killed when the object goes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class SimProcess {
public:
    // Starts the simulator with `args` plus --port 0 and a --max-seconds safety net, and
    // waits (bounded) for its listening line.
    explicit SimProcess(const std::vector<std::string> &args);
    ~SimProcess();
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    bool Started() const { return port_ != 0; }
    uint16_t Port() const { return port_; }
    const std::string &ListeningLine() const { return line_; }
    // Sends SIGTERM and waits (bounded) for the exit. Returns the exit code, or -1 when
    // the process did not end normally in time (it is then killed).
    int Terminate();
    // Waits up to `seconds` for the process to end by itself; same result as Terminate.
    int WaitForExit(int seconds);

private:
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    uint16_t port_ = 0;
    std::string line_;
};
