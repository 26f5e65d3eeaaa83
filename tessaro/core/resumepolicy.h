// SPDX-License-Identifier: MIT
// How often a survey that a fault ended is taken up again: after a pause, at most `limit`
// times in a row. A sample stored ends the row, so a long survey on a lossy link may
// resume many times, while a terminal that never recovers is given up after `limit`.
#pragma once

class ResumePolicy {
public:
    // The pause before each attempt.
    static constexpr unsigned kPauseMs = 2000;

    // 0 (the default) never resumes.
    void SetLimit(int attempts) { limit = attempts < 0 ? 0 : attempts; }
    int Limit() const { return limit; }

    // Counts one more attempt of the row; false (counting nothing) when the row has had
    // `limit` already.
    bool TakeAttempt()
    {
        if (attempt >= limit)
            return false;
        ++attempt;
        return true;
    }
    // The attempt of the row under way, 1..limit; 0 when none is.
    int Attempt() const { return attempt; }
    bool Resuming() const { return attempt > 0; }

    // The survey made progress (a sample was stored), or the session ended for good.
    void EndRow() { attempt = 0; }

private:
    int limit = 0;
    int attempt = 0;
};
