// SPDX-License-Identifier: MIT
// The bridge between the pixel geometry of the layouts and Qt: rectangles and points, and
// text extents measured with a real font.
#pragma once

#include "display/pixelgeometry.h"

#include <QFontMetrics>
#include <QPoint>
#include <QRect>

class QPainter;
class QString;

inline QRect ToQRect(const PixelRect &r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

inline QPoint ToQPoint(const PixelPoint &p)
{
    return QPoint(p.x, p.y);
}

// Text with the top-left corner of its cell at (x, y), in the painter's font.
void DrawTextAt(QPainter &painter, int x, int y, const QString &text);

// Extents as a text cell: the advance width and the font's height (ascent plus descent).
class QtTextMetrics : public TextMetrics {
public:
    // The device may be null (the screen's resolution); pixel-sized fonts measure the same.
    QtTextMetrics(const QFont &font, QPaintDevice *device) : metrics(font, device) {}
    TextExtent Extent(std::string_view text) const override;

private:
    QFontMetrics metrics;
};
