/*
 * Spawns a program with its standard output on a pipe and gathers what it prints until enough
 * lines or the deadline. The constructor leaves a process id and the pipe's read end, which
 * readLines, stop and wait share. A reaped child's id becomes -1, and stop and wait then return -1
 * at once.
 */
#include "childprocess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace tarvikdlog::test {

using namespace std::chrono;

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The descriptor made by dup2 is not close-on-exec, so the child keeps standard output while
    // both pipe descriptors close in it.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    // These pointers lead into the strings of all, which must stay unchanged until the spawn.
    for (std::string &a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) stop(SIGKILL, seconds(5));
    if (out_ >= 0) ::close(out_);
}

std::vector<std::string> ChildProcess::readLines(std::size_t lines, milliseconds limit) {
    const auto deadline = steady_clock::now() + limit;
    auto complete = [&] {
        std::size_t n = 0;
        for (char c : buffered_) n += c == '\n';
        return n;
    };
    while (out_ >= 0 && complete() < lines && steady_clock::now() < deadline) {
        pollfd p{out_, POLLIN, 0};
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (::poll(&p, 1, static_cast<int>(left > 0 ? left : 0)) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n <= 0) break;
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
    // The buffer is not consumed, so a later call returns the earlier lines again; an unfinished
    // last line is left out.
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = buffered_.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(buffered_.substr(start, end - start));
    return out;
}

int ChildProcess::stop(int signal, milliseconds limit) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    return wait(limit);
}

int ChildProcess::wait(milliseconds limit) {
    if (pid_ <= 0) return -1;
    const auto deadline = steady_clock::now() + limit;
    int status = 0;
    while (steady_clock::now() < deadline) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // The system may reuse a reaped id, so it is forgotten and stop cannot signal a
            // stranger.
            pid_ = -1;
            // Death by a signal is reported as in a shell: SIGKILL, 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    return -1;
}

}  // namespace tarvikdlog::test
