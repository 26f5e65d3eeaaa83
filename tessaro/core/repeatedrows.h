// SPDX-License-Identifier: MIT
// Folds a run of identical log rows, so that a terminal flooding the program with one
// message costs the log a row a second rather than a row per message. The first rows of a
// run are shown as they come; the rest are counted, and the count is shown as one row
// "<text> (repeated N times)" once a second while the run goes on, before the next
// different row, and when the run has been quiet for a second.
#pragma once

#include "core/sessiontypes.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

class RepeatedRowFolder {
public:
    using Clock = std::chrono::steady_clock;
    using ShowRow = std::function<void(MessageType, const std::string &)>;

    // Rows of a run shown as they are before the folding starts.
    static constexpr int kShownAsIs = 2;
    // The longest a count waits before it is shown.
    static constexpr std::chrono::milliseconds kCountPeriod{1000};

    // show receives every row that is to be shown; now is the clock (tests pass their own).
    explicit RepeatedRowFolder(ShowRow show, std::function<Clock::time_point()> now = Clock::now);
    RepeatedRowFolder(const RepeatedRowFolder &) = delete;
    RepeatedRowFolder &operator=(const RepeatedRowFolder &) = delete;

    void Add(MessageType type, const std::string &text);
    // Shows the count of the rows folded so far, if any.
    void Flush();
    // Rows folded and not yet shown.
    int Folded() const { return folded; }

    // "<text> (repeated N times)"
    static std::string RepeatedText(const std::string &text, int times);

private:
    ShowRow show;
    std::function<Clock::time_point()> now;
    MessageType lastType = MessageType::Information;
    std::string lastText;
    int run = 0;     // rows of the current run, shown and folded
    int folded = 0;  // rows folded since the last row shown
    Clock::time_point lastShown{};
    QTimer quiet;  // shows the count of a run that stopped
};
