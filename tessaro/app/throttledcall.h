// SPDX-License-Identifier: MIT
// An action that follows a fast stream of changes (a pane's refresh, the commands' enabled
// states) run by RefreshThrottle's rule: at once after a quiet spell, else once when the
// interval since its last run has passed, so that a burst of changes costs one run and its
// last change is always shown.
#pragma once

#include "app/refreshthrottle.h"

#include <QTimer>

#include <functional>

class ThrottledCall {
public:
    using Millis = RefreshThrottle::Millis;

    ThrottledCall(Millis interval, std::function<void()> action);

    // A change: runs the action now, or schedules one run that will show this change too.
    void Request();
    // Runs the action now; a scheduled run is dropped, since this one shows its changes.
    void RunNow();
    // Drops a scheduled run.
    void Cancel()
    {
        timer.stop();
        throttle.OnCancelled();
    }
    bool Scheduled() const { return timer.isActive(); }
    int Runs() const { return runs; }

    void SetInterval(Millis interval) { throttle.SetInterval(interval); }
    // Tests run the rule on a clock of their own.
    void SetClockForTesting(std::function<Millis()> clock);

private:
    Millis Now() const;

    RefreshThrottle throttle;
    std::function<void()> action;
    QTimer timer;
    std::function<Millis()> clock;
    int runs = 0;
};
