// SPDX-License-Identifier: MIT
// kvtsim: a satellite terminal on the local machine. It speaks the link protocol from
// the terminal's side over TCP and answers the TPI commands of a survey.
#include "options.h"
#include "server.h"

#include "cmdline/cmdline.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

std::atomic<bool> g_stop{false};
std::atomic<int> g_signal{0};  // the signal that ended the simulator

// SIGINT and SIGTERM end the simulator. A thread of their own takes them with sigwait
// rather than a handler: a handler's run can be put off (a sanitizer defers it to its
// next interception), and the stop was then missed until the next signal.
void StopOnSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before any other thread exists, so every thread inherits the mask and only
    // the waiting thread takes them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int signal = 0;
        sigwait(&signals, &signal);
        g_signal.store(signal);
        g_stop.store(true);
    }).detach();
}

}  // namespace

int main(int argc, char **argv)
{
    const auto parsed = kvtsim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto status =
            cmdline::AnswerBeforeRunning("kvtsim", parsed.outcome, kvtsim::UsageText()))
        return *status;
    const kvtsim::SimOptions &options = parsed.options;

    StopOnSignals();
    std::signal(SIGPIPE, SIG_IGN);

    kvtsim::Server server(options);
    std::string error;
    if (!server.OpenOutputs(error)) {
        std::fprintf(stderr, "kvtsim: %s\n", error.c_str());
        return cmdline::kExitUsage;
    }
    if (!server.Listen(error)) {
        std::fprintf(stderr, "kvtsim: %s\n", error.c_str());
        return 1;
    }
    std::printf("listening on %s\n", server.Endpoint().c_str());
    std::fflush(stdout);

    const auto deadline = options.maxSeconds > 0
                              ? kvtsim::Clock::now() + std::chrono::seconds(options.maxSeconds)
                              : kvtsim::Clock::time_point::max();
    server.Run(g_stop, deadline);
    return g_signal.load() != 0 ? 128 + g_signal.load() : 0;
}
