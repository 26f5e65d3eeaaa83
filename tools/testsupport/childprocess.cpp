#include "childprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

extern char **environ;

namespace testsupport {

using namespace std::chrono;

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &args,
                           const std::string &stderrFile)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (!stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
}

ChildProcess::~ChildProcess()
{
    Stop(SIGKILL, seconds(5));
    if (out_ >= 0)
        ::close(out_);
}

std::vector<std::string> ChildProcess::ReadLines(std::size_t lines, milliseconds limit)
{
    const auto deadline = steady_clock::now() + limit;
    auto complete = [&] {
        std::size_t n = 0;
        for (char c : buffered_)
            n += c == '\n';
        return n;
    };
    while (out_ >= 0 && complete() < lines && steady_clock::now() < deadline) {
        pollfd p{out_, POLLIN, 0};
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (::poll(&p, 1, static_cast<int>(left > 0 ? left : 0)) <= 0)
            continue;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n <= 0)
            break;
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = buffered_.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(buffered_.substr(start, end - start));
    return out;
}

int ChildProcess::Stop(int signal, milliseconds limit)
{
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, signal);
    return Wait(limit);
}

int ChildProcess::Wait(milliseconds limit)
{
    if (pid_ <= 0)
        return -1;
    const auto deadline = steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (steady_clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(milliseconds(10));
    }
}

}  // namespace testsupport
