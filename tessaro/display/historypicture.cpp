// SPDX-License-Identifier: MIT
#include "display/historypicture.h"

#include "core/channelhistory.h"
#include "display/qtgeometry.h"
#include "display/viewstyle.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Turns a scan history into a colour grid beneath a channel graph, with a caption and a colour
// legend in a header row above it. LayoutHistory takes the column positions from a finished
// GraphLayout and works out the rows; DrawHistory and HistoryChannelAt then need that same pair of
// layouts, so that a pixel leads back to the channel painted there. Both give up at once on a
// layout that is not valid. Legend and cells get their colours from HistoryColour, which keeps the
// two in agreement.
constexpr int kEdgeSpace = 5;
constexpr int kLegendWidth = 140;
// Rows grow no taller than this fraction of the grid when the history holds few scans.
constexpr int kFewestRowsShared = 20;

struct ColourStop {
    double at;  // 0..1 along the scale
    int r, g, b;
};
// Positions must rise strictly from 0 to 1: HistoryColour searches them in order and divides by
// the distance between neighbours.
constexpr std::array<ColourStop, 5> kStops = {{
    {0.00, 0, 0, 128},
    {0.30, 0, 160, 255},
    {0.55, 0, 210, 60},
    {0.80, 255, 230, 0},
    {1.00, 230, 0, 0},
}};

}  // namespace

// Interpolates linearly between the two stops around the value. For -95 dB, t is 35 / 70 = 0.5,
// between the stops at 0.30 and 0.55, so f is 0.8 and the colour is (0, 200, 99).
QRgb HistoryColour(double db)
{
    double t = (db - kHistoryDbMin) / double(kHistoryDbMax - kHistoryDbMin);
    // NaN would pass through the clamp and reach lround, so it takes the colour of the low end
    // instead.
    if (std::isnan(t))
        t = 0.0;
    t = std::clamp(t, 0.0, 1.0);
    size_t i = 1;
    while (i + 1 < kStops.size() && t > kStops[i].at)
        ++i;
    const ColourStop &a = kStops[i - 1];
    const ColourStop &b = kStops[i];
    const double f = (t - a.at) / (b.at - a.at);
    const auto mix = [f](int x, int y) { return int(std::lround(x + (y - x) * f)); };
    return qRgb(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

HistoryLayout LayoutHistory(const PixelRect &area, const GraphLayout &channels, int scanCount,
                            const TextMetrics &metrics)
{
    HistoryLayout h;
    if (!channels.valid)
        return h;
    const TextExtent caption = metrics.Extent("History");
    const TextExtent minText = metrics.Extent(std::to_string(kHistoryDbMin));
    const TextExtent maxText = metrics.Extent(std::to_string(kHistoryDbMax) + " dB");
    const int headerTop = area.top + kEdgeSpace;
    const int headerBottom = headerTop + caption.cy;

    // The caption starts at the plot's left edge, while the legend and its labels are placed from
    // the right edge leftwards, each measured from its neighbour.
    h.caption = {channels.plot.left, headerTop, channels.plot.left + caption.cx, headerBottom};
    h.maxLabel = {channels.plot.right - maxText.cx, headerTop, channels.plot.right, headerBottom};
    h.legend = {h.maxLabel.left - kEdgeSpace - kLegendWidth, headerTop + 2,
                h.maxLabel.left - kEdgeSpace, headerBottom - 2};
    h.minLabel = {h.legend.left - kEdgeSpace - minText.cx, headerTop, h.legend.left - kEdgeSpace,
                  headerBottom};

    h.grid = {HistoryColumnLeft(channels, channels.axes.xmin), headerBottom + kEdgeSpace,
              HistoryColumnRight(channels, channels.axes.xmax), area.bottom - kEdgeSpace};
    // Too narrow a pane shows up as the low label running into the caption. The rectangles are
    // already filled in at this point, but valid stays false.
    if (h.grid.Height() < 1 || h.minLabel.left < h.caption.right)
        return h;
    h.valid = true;
    // In a grid 200 pixels high, 5 scans get rows of 200 / 20 = 10 pixels and fill only the top
    // 50; 300 scans get the minimum of 1 pixel and only 200 of them are shown.
    h.rowHeight = std::max(1, h.grid.Height() / std::max(scanCount, kFewestRowsShared));
    h.rowsShown = std::min(scanCount, h.grid.Height() / h.rowHeight);
    return h;
}

int HistoryColumnLeft(const GraphLayout &channels, int channel)
{
    return channels.SlotLeft(channel);
}

int HistoryColumnRight(const GraphLayout &channels, int channel)
{
    return channels.SlotLeft(channel) + channels.barWidth + channels.gap;
}

int HistoryChannelAt(const HistoryLayout &layout, const GraphLayout &channels, int px, int py)
{
    if (!layout.valid || !layout.grid.Contains(px, py))
        return -1;
    const int pitch = channels.barWidth + channels.gap;
    // Guards the division below against a pitch of zero.
    if (pitch < 1)
        return -1;
    // With a pitch of 4 and xmin 0, a pixel 9 columns into the grid gives 9 / 4 = channel 2.
    return std::clamp((px - layout.grid.left) / pitch + channels.axes.xmin, channels.axes.xmin,
                      channels.axes.xmax);
}

void DrawHistory(QPainter &painter, const HistoryLayout &layout, const GraphLayout &channels,
                 const ChannelHistory &history, int selectedChannel)
{
    if (!layout.valid)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(viewstyle::kText));
    // Texts use the font already set on the painter, which has to be the one LayoutHistory
    // measured with.
    DrawTextAt(painter, layout.caption.left, layout.caption.top, QStringLiteral("History"));
    DrawTextAt(painter, layout.minLabel.left, layout.minLabel.top, QString::number(kHistoryDbMin));
    DrawTextAt(painter, layout.maxLabel.left, layout.maxLabel.top,
               QString::number(kHistoryDbMax) + QStringLiteral(" dB"));
    const int legendWidth = layout.legend.Width();
    for (int x = 0; x < legendWidth; ++x) {
        // Dividing by the width less one puts kHistoryDbMax exactly on the last column; a legend
        // one pixel wide shows the low end.
        const double db = kHistoryDbMin
            + (kHistoryDbMax - kHistoryDbMin)
                * (legendWidth > 1 ? double(x) / (legendWidth - 1) : 0.0);
        painter.fillRect(layout.legend.left + x, layout.legend.top, 1, layout.legend.Height(),
                         QColor(HistoryColour(db)));
    }

    // Rows below the last scan keep this colour, since the image covers only rowsShown * rowHeight
    // pixels.
    painter.fillRect(ToQRect(layout.grid), QColor(kHistoryMissing));
    // One pixel per cell, then scaled up without smoothing: every column is one slot pitch
    // wide and every row rowHeight high, so the cells come out exact and one image draw
    // replaces thousands of rectangles.
    const int columns = channels.axes.xmax - channels.axes.xmin + 1;
    if (layout.rowsShown > 0 && columns > 0) {
        QImage cells(columns, layout.rowsShown, QImage::Format_RGB32);
        for (int row = 0; row < layout.rowsShown; ++row) {
            auto *line = reinterpret_cast<QRgb *>(cells.scanLine(row));
            for (int column = 0; column < columns; ++column) {
                const std::optional<double> value = history.Cell(row, channels.axes.xmin + column);
                line[column] = value ? HistoryColour(*value) : kHistoryMissing;
            }
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(layout.grid.left, layout.grid.top, layout.grid.Width(),
                                layout.rowsShown * layout.rowHeight),
                          cells);
    }
    if (selectedChannel >= channels.axes.xmin && selectedChannel <= channels.axes.xmax) {
        const int left = HistoryColumnLeft(channels, selectedChannel);
        const int right = HistoryColumnRight(channels, selectedChannel);
        painter.setPen(QColor(viewstyle::kHighlight));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the given width and height, so the side lines
        // fall just outside the cells: for columns 40 to 43 they are at 39 and 44.
        painter.drawRect(
            QRect(left - 1, layout.grid.top, right - left + 1, layout.grid.Height() - 1));
    }
    painter.restore();
}
