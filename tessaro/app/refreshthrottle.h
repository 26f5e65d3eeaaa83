// SPDX-License-Identifier: MIT
// When a pane that follows a fast stream of changes refreshes: at once after a quiet spell,
// else once the interval since its last refresh has passed, so that it refreshes at most
// once per interval and the last change is always shown. A change that comes when the
// interval is over refreshes at once even if the scheduled refresh has not run yet (the
// event loop was kept busy). Times come from the caller, so the rule is tested with a
// clock of the test's own.
#pragma once

#include <chrono>
#include <optional>

class RefreshThrottle {
public:
    using Millis = std::chrono::milliseconds;

    // About one frame of the screen: panes that follow every sample refresh at most this often.
    static constexpr Millis kFrameInterval{16};

    explicit RefreshThrottle(Millis interval) : interval(interval) {}

    // A change at `now`: how long to wait before refreshing (zero: refresh now), or nothing
    // when a refresh is already scheduled, which will show this change too.
    std::optional<Millis> OnChange(Millis now);
    // The pane refreshed at `now`.
    void OnRefreshed(Millis now);
    // The scheduled refresh will not come.
    void OnCancelled() { scheduled = false; }

    Millis Interval() const { return interval; }
    void SetInterval(Millis newInterval) { interval = newInterval; }

private:
    Millis interval;
    std::optional<Millis> lastRefresh;
    bool scheduled = false;
};
