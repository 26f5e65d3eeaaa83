// SPDX-License-Identifier: MIT
// How the main window reads the Av/Pk Window edit: the text as an unsigned number, with
// the corrections made in place.
#pragma once

#include <QString>

struct WindowSizeReading {
    int value;       // the window size taken, 1..100
    bool corrected;  // the edit must be rewritten with value
};

// Not a number (empty, say) gives 10; above 100 gives 100; below 1 gives 1, and so does a
// number that fits 32 bits unsigned but not signed (it would read as negative).
WindowSizeReading ReadWindowSizeText(const QString &text);
