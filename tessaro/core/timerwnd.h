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

    bool IsCreated() const { return created != 0; }
    bool IsTimerRunning(unsigned id) const;
    // The child control id of the hidden window: the id of the creating call + 20000.
    int GetControlId() const { return controlId; }
    unsigned GetLastTimerId() const { return timerId; }
    unsigned GetLastPeriod() const { return period; }

    static constexpr int kControlIdBase = 20000;

private:
    class Window;

    int created = 0;
    CTimedDocument *target = nullptr;
    unsigned timerId = 0;
    unsigned period = 0;
    int controlId = 0;
    std::unique_ptr<Window> window;
};
