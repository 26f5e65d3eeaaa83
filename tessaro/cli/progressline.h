// SPDX-License-Identifier: MIT
// One self-updating line on a terminal: each Show replaces the text in place, Clear
// removes it. Used only when standard error is a terminal, never in a pipe or a file.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

class ProgressLine {
public:
    explicit ProgressLine(std::FILE *terminal) : terminal(terminal) {}
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;

    // Redraws at most ten times a second, and at once after a Clear.
    void Show(const std::string &text);
    // Removes the line, so that other output starts on a clean line.
    void Clear();

private:
    std::FILE *terminal;
    bool shown = false;
    std::chrono::steady_clock::time_point lastDrawn{};
};
