// SPDX-License-Identifier: MIT
#include "progressline.h"

void ProgressLine::Show(const std::string &text)
{
    const auto now = std::chrono::steady_clock::now();
    if (shown && now - lastDrawn < std::chrono::milliseconds(100))
        return;
    // Carriage return, the text, then erase what a longer earlier text left to its right.
    std::fprintf(terminal, "\r%s\033[K", text.c_str());
    std::fflush(terminal);
    shown = true;
    lastDrawn = now;
}

void ProgressLine::Clear()
{
    if (!shown)
        return;
    std::fputs("\r\033[K", terminal);
    std::fflush(terminal);
    shown = false;
}
