// SPDX-License-Identifier: MIT
// Shared by the display tests: the application object that fonts and widgets need, and
// text extents fixed by the test instead of measured in a real font.
#pragma once

#include "display/pixelgeometry.h"

#include <QColor>
#include <QImage>

#include <string>

// Creates the process's QApplication once (headless under QT_QPA_PLATFORM=offscreen).
void EnsureGuiApplication();

// Every text is perChar pixels per character plus `extra` wide and `height` high.
class FixedTextMetrics : public TextMetrics {
public:
    FixedTextMetrics(int perChar, int extra, int height) : perChar(perChar), extra(extra), height(height) {}
    TextExtent Extent(std::string_view text) const override
    {
        return {perChar * int(text.size()) + extra, height};
    }

private:
    int perChar;
    int extra;
    int height;
};

// The pixel's colour as "#rrggbb", so that a failed comparison reads well.
std::string ColourAt(const QImage &image, int x, int y);
std::string ColourName(QRgb rgb);
