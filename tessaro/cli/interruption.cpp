// SPDX-License-Identifier: MIT
#include "interruption.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The write end of the pipe, read by the handler on whichever thread the signal hits.
std::atomic<int> signalPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free, "used from a signal handler");

constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction previousActions[std::size(kSignals)];

// Only async-signal-safe calls here: one write, errno kept for the interrupted code.
extern "C" void WriteSignalToPipe(int signal)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    const int fd = signalPipe.load();
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = savedErrno;
}

}  // namespace

Interruption::Interruption(std::function<void(int signal)> onSignal) : onSignal(std::move(onSignal))
{
    assert(signalPipe.load() < 0 && "interruption: only one at a time");
    // Non-blocking both ways: a full pipe drops a signal rather than hanging the handler,
    // and the reader stops when it is empty.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return;  // the signals keep their default action
    }
    signalPipe.store(pipeFds[1]);
    notifier = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { ReadPipe(true); });

    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    // Blocking calls of the link's threads carry on rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &previousActions[i]);
}

Interruption::~Interruption()
{
    if (pipeFds[0] < 0)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &previousActions[i], nullptr);
    signalPipe.store(-1);
    notifier.reset();
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

int Interruption::Caught()
{
    ReadPipe(false);
    return caught;
}

void Interruption::ReadPipe(bool notify)
{
    if (pipeFds[0] < 0)
        return;
    unsigned char numbers[16];
    ssize_t count;
    while ((count = ::read(pipeFds[0], numbers, sizeof numbers)) > 0 || (count < 0 && errno == EINTR)) {
        if (count <= 0 || caught != 0)
            continue;
        caught = numbers[0];
        if (notify && onSignal)
            onSignal(caught);
    }
}
