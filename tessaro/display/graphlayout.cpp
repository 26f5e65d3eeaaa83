// SPDX-License-Identifier: MIT
#include "display/graphlayout.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::array<int, 13> kNiceSteps = {1, 2, 4, 5, 10, 20, 30, 40, 50, 100, 200, 500, 1000};

constexpr int kAreaPadding = 10;   // taken off the area's width and height
constexpr int kEdgeSpace = 5;      // between the area's edges and the captions / plot top
constexpr double kMissValue = -9999.999;

// Drops the fraction toward zero. Far-off values (an absurd latest value, say) are held a
// long way outside any plot instead of overflowing the integer.
int Trunc(double v)
{
    constexpr double kLimit = 1 << 28;
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, -kLimit, kLimit));
}

std::string Number(int v)
{
    return std::to_string(v);
}

// The larger width and the larger height of the two numbers' texts.
TextExtent LargerNumberExtent(int a, int b, const TextMetrics &metrics)
{
    const TextExtent ea = metrics.Extent(Number(a));
    const TextExtent eb = metrics.Extent(Number(b));
    return {std::max(ea.cx, eb.cx), std::max(ea.cy, eb.cy)};
}

// From `first` by the nice step for `fitting` labels, then always `last`.
std::vector<int> Ticks(int first, int last, int fitting)
{
    const int n = std::min(fitting, last - first + 1);
    std::vector<int> ticks;
    if (n < 1)
        return ticks;
    const int step = NiceStep((last - first + n - 1) / n);
    for (int64_t v = first; v <= int64_t(last) - step; v += step)
        ticks.push_back(int(v));
    ticks.push_back(last);
    return ticks;
}

} // namespace

int NiceStep(int s)
{
    const auto nice = std::find_if(kNiceSteps.begin(), kNiceSteps.end(), [s](int n) { return n >= s; });
    return nice == kNiceSteps.end() ? 1 : *nice;
}

GraphLayout LayoutGraph(const PixelRect &area, const GraphAxes &axes, const std::string &xLabel,
                        const std::string &yLabel, const TextMetrics &metrics)
{
    GraphLayout g;
    g.axes = axes;
    // Empty ranges are a programming error of the caller; such a graph fits nowhere.
    assert(axes.xmin < axes.xmax && axes.ymin < axes.ymax && "graphlayout: empty axis range");
    if (axes.xmin >= axes.xmax || axes.ymin >= axes.ymax)
        return g;
    g.valid = true;
    const int columns = axes.xmax - axes.xmin + 1;

    // Across: y caption (on its side), y tick labels, the two margins, the bar slots.
    int availableWidth = area.Width() - kAreaPadding;
    const TextExtent ey = metrics.Extent(yLabel);
    g.yCaptionWidth = ey.cy + 2;
    availableWidth -= g.yCaptionWidth;
    const TextExtent yTick = LargerNumberExtent(axes.ymin, axes.ymax, metrics);
    g.yTickLabelWidth = yTick.cx + 2;
    availableWidth -= g.yTickLabelWidth;
    availableWidth -= 2 * g.margin;
    g.barWidth = (availableWidth - (columns - 1) * g.gap) / columns;
    availableWidth -= g.barWidth * columns + (columns - 1) * g.gap;
    if (availableWidth < 0)
        g.valid = false;

    // Down: the plot, the x tick labels, the x caption.
    int availableHeight = area.Height() - kAreaPadding;
    const TextExtent ex = metrics.Extent(xLabel);
    g.xCaptionHeight = ex.cy + 2;
    availableHeight -= g.xCaptionHeight;
    const TextExtent xTick = LargerNumberExtent(axes.xmin, axes.xmax, metrics);
    g.xTickLabelHeight = xTick.cy + 2;
    availableHeight -= g.xTickLabelHeight;
    if (availableHeight < 0)
        g.valid = false;
    g.plotHeight = availableHeight;

    g.plot.left = area.left + g.yCaptionWidth + kEdgeSpace + g.yTickLabelWidth;
    g.plot.top = area.top + kEdgeSpace;
    g.plot.bottom = area.top + g.plotHeight;
    g.plot.right = g.plot.left + 2 * g.margin + g.barWidth * columns + (columns - 1) * g.gap;

    g.xCaption.bottom = area.bottom - kEdgeSpace;
    g.xCaption.top = g.xCaption.bottom - ex.cy;
    g.xCaption.left = (g.plot.left + g.plot.right) / 2 - ex.cx / 2;
    g.xCaption.right = g.xCaption.left + ex.cx;

    g.yCaption.left = area.left + kEdgeSpace;
    g.yCaption.right = g.yCaption.left + ey.cy;
    g.yCaption.top = (g.plot.top + g.plot.bottom) / 2 - ey.cx / 2;
    g.yCaption.bottom = g.yCaption.top + ey.cx;

    // A font without width or height fits nothing.
    g.xTickCount = xTick.cx > 0 ? (g.plot.Width() / 2) / xTick.cx : 0;
    g.yTickCount = yTick.cy > 0 ? (g.plot.Height() / 2) / yTick.cy : 0;
    if (g.xTickCount < 1 || g.yTickCount < 1)
        g.valid = false;
    return g;
}

int GraphLayout::Row(double v) const
{
    const double span = double(axes.ymax) - double(axes.ymin);
    return plot.bottom - Trunc(plot.Height() * (v - axes.ymin) / span + 0.5);
}

int GraphLayout::SlotLeft(int x) const
{
    return plot.left + margin + (x - axes.xmin) * (barWidth + gap);
}

PixelPoint GraphLayout::DataToPoint(int x, int y) const
{
    const double span = double(axes.xmax) - double(axes.xmin);
    return {Trunc(plot.Width() * (x - axes.xmin) / span + 0.5) + plot.left, Row(y)};
}

PixelRect GraphLayout::BarRect(int x, double top, double bottom, int grow) const
{
    const auto clamp = [this](double v) { return std::clamp(v, double(axes.ymin), double(axes.ymax)); };
    PixelRect bar{SlotLeft(x), Row(clamp(top)), SlotLeft(x) + barWidth, Row(clamp(bottom)) + 1};
    bar.left -= grow;
    bar.top -= grow;
    bar.right += grow;
    return bar;
}

PixelRect GraphLayout::LatestMarkRect(int x, double v) const
{
    const int row = Row(v);
    return {SlotLeft(x) - 1, row, SlotLeft(x) + barWidth + 1, row + 1};
}

PixelRect GraphLayout::FlagDotRect(int x) const
{
    constexpr int kGrow = 2;
    const int left = SlotLeft(x) - gap + 1;
    return {left - kGrow, plot.bottom - 2 - kGrow, left + barWidth + gap + 1 + kGrow, plot.bottom + 3 + kGrow};
}

std::vector<int> GraphLayout::XTicks() const
{
    return Ticks(axes.xmin, axes.xmax, xTickCount);
}

std::vector<int> GraphLayout::YTicks() const
{
    return Ticks(axes.ymin, axes.ymax, yTickCount);
}

bool GraphLayout::HitTest(int px, int py, int &x, double &value) const
{
    if (!valid || !plot.Contains(px, py)) {
        x = -1;
        value = kMissValue;
        return false;
    }
    x = std::clamp((px - plot.left - margin) / (barWidth + gap) + axes.xmin, axes.xmin, axes.xmax);
    const double height = plot.Height();
    value = axes.ymin + (py - plot.top - height) * (axes.ymin - axes.ymax) / height;
    value = std::clamp(value, double(axes.ymin), double(axes.ymax));
    return true;
}
