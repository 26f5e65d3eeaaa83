// SPDX-License-Identifier: MIT
#include "app/throttledcall.h"

// Asks the throttle about each change, then either runs the action directly or leaves the run to a
// single-shot timer, whose timeout ends in the same RunNow.
ThrottledCall::ThrottledCall(Millis interval, std::function<void()> action)
    : throttle(interval),
      action(std::move(action))
{
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [this] { RunNow(); });
}

void ThrottledCall::Request()
{
    // No value means that this change needs no new run.
    const std::optional<Millis> wait = throttle.OnChange(Now());
    if (!wait)
        return;
    if (wait->count() == 0)
        RunNow();
    else
        timer.start(int(wait->count()));
}

void ThrottledCall::RunNow()
{
    timer.stop();
    ++runs;
    // Noted before the action runs, so that changes the action itself makes schedule a run.
    throttle.OnRefreshed(Now());
    action();
}

void ThrottledCall::SetClockForTesting(std::function<Millis()> testClock)
{
    clock = std::move(testClock);
}

ThrottledCall::Millis ThrottledCall::Now() const
{
    if (clock)
        return clock();
    // A steady clock keeps intervals right when the system time is changed.
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}
