// SPDX-License-Identifier: MIT
// The channel history as a waterfall: one column per channel, lined up with the channel
// graph's bar slots, one row per scan with the newest at the top, each cell coloured for
// its dB value, with a legend of the colours. Layout is pure geometry; painting takes any
// QPainter.
#pragma once

#include "display/graphlayout.h"
#include "display/pixelgeometry.h"

#include <QRgb>

class ChannelHistory;
class QPainter;

// The dB span of the colour scale, the same as the graphs' value axis.
inline constexpr int kHistoryDbMin = -130;
inline constexpr int kHistoryDbMax = -60;

// The colour of a value: dark blue at kHistoryDbMin through cyan, green and yellow to red
// at kHistoryDbMax; values outside the span take the colour of its nearer end.
QRgb HistoryColour(double db);
// The colour of a cell that holds no value.
inline constexpr QRgb kHistoryMissing = qRgb(99, 99, 99);

struct HistoryLayout {
    bool valid = false;  // false when the pane has no room; then nothing is drawn
    PixelRect caption;   // the "History" caption
    PixelRect legend;    // the colour ramp, kHistoryDbMin at its left
    PixelRect minLabel;  // the legend's end labels
    PixelRect maxLabel;
    PixelRect grid;  // the cells: columns of the channel graph's slots
    int rowHeight = 1;
    int rowsShown = 0;  // of the history's rows, the newest ones that fit
};

// Lays the pane out in `area` under a channel graph laid out as `channels`, for a history
// of `scanCount` rows; `metrics` measures in the pane's font.
HistoryLayout LayoutHistory(const PixelRect &area, const GraphLayout &channels, int scanCount,
                            const TextMetrics &metrics);

// The columns of a channel's cells: its bar slot and the gap after it, so that the picture
// has no seams.
int HistoryColumnLeft(const GraphLayout &channels, int channel);
int HistoryColumnRight(const GraphLayout &channels, int channel);

// The channel whose column holds pixel column px, or -1 outside the grid (rows too).
int HistoryChannelAt(const HistoryLayout &layout, const GraphLayout &channels, int px, int py);

// Paints the pane; the selected channel (-1 = none) gets a frame around its column.
void DrawHistory(QPainter &painter, const HistoryLayout &layout, const GraphLayout &channels,
                 const ChannelHistory &history, int selectedChannel);
