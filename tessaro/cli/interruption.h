// SPDX-License-Identifier: MIT
// Ctrl-C and SIGTERM as an event of the Qt event loop, so that a command can end its
// session in order (stop the terminal, save the survey) instead of dying mid-way.
#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

// While it lives, SIGINT and SIGTERM only write their number to a pipe; the event loop of
// the thread that built it reads the pipe and calls onSignal with the first one caught
// (later ones are read and dropped: the first already ends the command). One at a time
// per process.
class Interruption {
public:
    explicit Interruption(std::function<void(int signal)> onSignal);
    // Puts back the handlers that were there before and closes the pipe.
    ~Interruption();
    Interruption(const Interruption &) = delete;
    Interruption &operator=(const Interruption &) = delete;

    // The first signal caught so far, 0 if none; also one that the event loop has not
    // read yet (onSignal is then not called for it).
    int Caught();

private:
    void ReadPipe(bool notify);

    std::function<void(int)> onSignal;
    int pipeFds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    int caught = 0;
};
