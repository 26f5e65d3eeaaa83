// SPDX-License-Identifier: MIT
// Where everything of a bar graph goes: the plot rectangle, the captions, the bar slots, the
// value-to-row mapping and the ticks, computed in whole pixels from the area, the axis ranges
// and the extents of the caption and tick texts.
#pragma once

#include "display/pixelgeometry.h"

#include <string>
#include <vector>

struct GraphAxes {
    int xmin = -100;
    int xmax = 100;
    int ymin = -100;
    int ymax = 100;
};

struct GraphLayout {
    // False when the graph does not fit its area; then nothing of it is drawn.
    bool valid = false;
    GraphAxes axes;

    int yCaptionWidth = 0;
    int yTickLabelWidth = 0;
    int margin = 10;     // between the plot's side edges and the first and last bar slot
    int barWidth = 0;
    int gap = 1;         // between neighbouring bar slots
    int plotHeight = 0;
    int xCaptionHeight = 0;
    int xTickLabelHeight = 0;
    int xTickCount = 0;  // how many x tick labels fit side by side
    int yTickCount = 0;  // how many y tick labels fit one above the other
    PixelRect plot;
    PixelRect xCaption;  // the x caption's text cell
    PixelRect yCaption;  // the y caption's text cell on screen, the text running upward

    // The row of value v; values outside the y range map outside the plot.
    int Row(double v) const;
    // The left edge of the bar slot of x value x.
    int SlotLeft(int x) const;
    // The middle of the bar slot of x value x, where its tick goes.
    int SlotMiddle(int x) const { return SlotLeft(x) + barWidth / 2; }
    // A point of the axis lines, which span the whole plot width including the margins.
    PixelPoint DataToPoint(int x, int y) const;

    // The bar of x value x from value `top` down to value `bottom`, both clamped to the y
    // range, covering rows Row(top)..Row(bottom); `grow` widens it on the left, top and right.
    PixelRect BarRect(int x, double top, double bottom, int grow) const;
    // The latest-value mark: one row at Row(v), unclamped, one pixel wider than the bar on
    // each side.
    PixelRect LatestMarkRect(int x, double v) const;
    // The box of the dot under a flagged bar, straddling the x axis.
    PixelRect FlagDotRect(int x) const;

    // The x values and the values that get a tick, in drawing order.
    std::vector<int> XTicks() const;
    std::vector<int> YTicks() const;

    // Maps a pixel to an x value and a value of the y axis; false, with x = -1 and
    // value = -9999.999, outside the plot (right and bottom edges excluded) or when the
    // graph did not fit.
    bool HitTest(int px, int py, int &x, double &value) const;
};

// Lays a graph out in `area`. `metrics` measures in the graph's horizontal font; the
// rotated y caption has the same extent, turned on its side.
GraphLayout LayoutGraph(const PixelRect &area, const GraphAxes &axes, const std::string &xLabel,
                        const std::string &yLabel, const TextMetrics &metrics);

// The first of 1, 2, 4, 5, 10, 20, 30, 40, 50, 100, 200, 500, 1000 that is at least s;
// 1 when s exceeds 1000.
int NiceStep(int s);
