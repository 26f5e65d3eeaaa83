// SPDX-License-Identifier: MIT
// The hidden timer "window" of a timed document: it runs numbered timers on the Qt event
// loop of the user-interface thread and hands every timer event back to the document.
#pragma once

#include <memory>

class CTimedDocument;

class CTimerWnd {
public:
    CTimerWnd();
    ~CTimerWnd();
    CTimerWnd(const CTimerWnd &) = delete;
    CTimerWnd &operator=(const CTimerWnd &) = delete;

    // Starts or restarts timer id (its full period again when it already runs). The
    // first call creates the hidden window with target as the receiver of every later
    // event; creation is retried by each call until it succeeds. Returns nonzero on
    // success, 0 when the window cannot be created (no Qt application exists yet).
    int SetTimer(unsigned id, unsigned periodMs, CTimedDocument *target);
    // Stops timer id; no effect when it is not running or no window exists.
    void KillTimer(unsigned id);
    // Destroys the hidden window, which stops all its timers. A later SetTimer creates it
    // again.
    void DestroyWindow();

private:
    class Window;

    int created = 0;
    CTimedDocument *target = nullptr;
    unsigned timerId = 0;
    unsigned period = 0;
    std::unique_ptr<Window> window;
};
