// SPDX-License-Identifier: MIT
#include "childprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Runs programs with their standard output on a pipe and, if asked, standard error in a file.
// ReadUntil is the one place that reads the pipe: ReadLines and ReadToEnd only give it different
// conditions, and all output stays in one buffer. Wait is the one place that reaps the child and
// forgets its id, after which signals are no longer sent. RunProgram joins these steps into a
// single call with one time limit, using ScratchFile for the error text.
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
    // With an empty name the child shares this process's standard error. Otherwise the file is
    // emptied first and only its owner can open it.
    if (!stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    // argv points into the strings of all, so that vector must not change before the spawn.
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // After a failed spawn the id is not to be relied on, so it is set to the value that means no
    // child.
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    // The parent's write end is closed next; while it stayed open, read would not report the end
    // of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
}

ChildProcess::~ChildProcess()
{
    // For a child already reaped this does nothing, since Signal refuses an id of -1.
    Stop(SIGKILL, seconds(5));
    if (out_ >= 0)
        ::close(out_);
}

bool ChildProcess::ReadUntil(const std::function<bool(const std::string &)> &ready,
                             milliseconds limit)
{
    const auto deadline = steady_clock::now() + limit;
    while (out_ >= 0 && !outputEnded_ && !ready(buffered_) && steady_clock::now() < deadline) {
        pollfd p{out_, POLLIN, 0};
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        // A timeout or an interrupted poll goes back to the loop's conditions, where the deadline
        // decides.
        if (::poll(&p, 1, static_cast<int>(left > 0 ? left : 0)) <= 0)
            continue;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n <= 0)
            outputEnded_ = true;
        else
            buffered_.append(chunk, static_cast<std::size_t>(n));
    }
    // The condition is tested once more, so output that arrived with the last read counts even if
    // the deadline has passed.
    return ready(buffered_);
}

bool ChildProcess::ReadToEnd(milliseconds limit)
{
    // A condition that is never met leaves just the end of the output or the deadline to stop the
    // loop.
    ReadUntil([](const std::string &) { return false; }, limit);
    return outputEnded_;
}

std::vector<std::string> ChildProcess::ReadLines(std::size_t lines, milliseconds limit)
{
    ReadUntil(
        [lines](const std::string &output) {
            return std::size_t(std::count(output.begin(), output.end(), '\n')) >= lines;
        },
        limit);
    // Lines are copied from the start of the buffer on each call, so earlier ones come back again,
    // and a last line without its newline is left out.
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = buffered_.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(buffered_.substr(start, end - start));
    return out;
}

// The check on the id matters because kill treats 0 and negative numbers as groups of processes,
// not as one child.
bool ChildProcess::Signal(int signal) { return pid_ > 0 && ::kill(pid_, signal) == 0; }

int ChildProcess::Stop(int signal, milliseconds limit) { return Signal(signal) ? Wait(limit) : -1; }

int ChildProcess::Wait(milliseconds limit)
{
    if (pid_ <= 0)
        return -1;
    const auto deadline = steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // The child is polled before the deadline is checked, so a limit of zero still collects
        // one that has already exited.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (steady_clock::now() >= deadline)
            return -1;
        // Short: a child whose output has ended is about to exit, and a benchmark times it.
        std::this_thread::sleep_for(milliseconds(2));
    }
}

ScratchFile::ScratchFile(const std::string &prefix)
{
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkstemp writes the chosen name over the X's in place. On failure path_ is not set, and the
    // destructor has nothing to remove.
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return;
    ::close(fd);
    path_ = name;
}

ScratchFile::~ScratchFile()
{
    if (!path_.empty())
        ::unlink(path_.c_str());
}

std::string ScratchFile::Contents() const
{
    std::ifstream file(path_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      milliseconds limit)
{
    const auto deadline = steady_clock::now() + limit;
    const ScratchFile errors("program-stderr");
    ProgramRun run;
    {
        ChildProcess child(program, args, errors.Path());
        if (!child.Started())
            return run;
        child.ReadToEnd(limit);
        // Reading and waiting share one limit: if reading took 700 of 1000 ms, Wait gets 300. A
        // deadline already passed becomes 0, not a negative time.
        run.exitCode =
            child.Wait(std::max(duration_cast<milliseconds>(deadline - steady_clock::now()), 0ms));
        run.out = child.Output();
    }  // a child still running is killed here
    // The errors are read after the block has destroyed the child, so text written up to its end
    // is included.
    run.err = errors.Contents();
    // Wait's other results are 0 or more, so -1 here means that the time ran out.
    if (run.exitCode == -1)
        run.err += "\n" + program + " killed after the time limit of "
            + std::to_string(limit.count()) + " ms\n";
    return run;
}

}  // namespace testsupport
