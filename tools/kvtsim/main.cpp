// kvtsim: a satellite terminal on the local machine. It speaks the link protocol from
// the terminal's side over TCP and answers the TPI commands of a survey.
#include "options.h"
#include "server.h"

#include "cmdline/cmdline.h"

#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void RequestStop(int)
{
    g_stop.store(true);
}

}  // namespace

int main(int argc, char **argv)
{
    const auto parsed = kvtsim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.helpAsked) {
        std::fputs(kvtsim::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.versionAsked) {
        cmdline::PrintVersion("kvtsim");
        return 0;
    }
    if (!parsed.ok)
        return cmdline::ReportUsageError("kvtsim", parsed.error, "kvtsim");
    const kvtsim::SimOptions &options = parsed.options;

    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    kvtsim::Server server(options);
    std::string error;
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
    return 0;
}
