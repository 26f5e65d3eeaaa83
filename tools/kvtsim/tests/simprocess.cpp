/*
 * Runs the simulator as a child process and learns its port from the first line it prints. The
 * constructor spawns it with standard output redirected into a pipe and reads that line; if the
 * spawn fails or the line does not match, the port stays 0 and Started() is false. A positive pid_
 * means a child that has not been reaped yet. WaitForExit() resets it after reaping, so the
 * destructor does not signal a process number that may since belong to another process.
 */
#include "simprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr const char *kSafetyNetSeconds = "60";

}  // namespace

SimProcess::SimProcess(const std::vector<std::string> &args)
{
    std::vector<std::string> all{KVTSIM_PATH, "--port", "0", "--max-seconds", kSafetyNetSeconds};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers refer into the strings of `all`, which must not change or go away before the
    // spawn.
    std::vector<char *> argv;
    for (auto &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy made by dup2 does not inherit
    // the flag.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a child that exits early gives end of file instead of a
    // wait until the timeout.
    close(pipeFds[1]);
    stdoutFd_ = pipeFds[0];
    if (rc != 0) {
        pid_ = -1;
        return;
    }

    // Read up to the first line end, bounded in time.
    const auto end = Clock::now() + kStartTimeout;
    char c;
    while (Clock::now() < end && line_.size() < 200) {
        pollfd pfd{stdoutFd_, POLLIN, 0};
        if (poll(&pfd, 1, 100) <= 0)
            continue;
        if (read(stdoutFd_, &c, 1) != 1 || c == '\n')
            break;
        line_ += c;
    }
    const std::string prefix = "listening on 127.0.0.1:";
    if (line_.rfind(prefix, 0) == 0)
        port_ = static_cast<uint16_t>(std::stoi(line_.substr(prefix.size())));
}

SimProcess::~SimProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (stdoutFd_ >= 0)
        close(stdoutFd_);
}

int SimProcess::WaitForExit(int seconds)
{
    if (pid_ <= 0)
        return -1;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (Clock::now() < end) {
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            // A child ended by a signal has no exit code and reports -1.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;  // the destructor kills it
}

int SimProcess::Terminate()
{
    if (pid_ <= 0)
        return -1;
    kill(pid_, SIGTERM);
    return WaitForExit(15);  // generous: sanitizer builds on a busy machine end slowly
}
