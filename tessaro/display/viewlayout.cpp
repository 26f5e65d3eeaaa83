// SPDX-License-Identifier: MIT
#include "display/viewlayout.h"

#include <algorithm>
#include <cstdint>

namespace {

// r * sqrt(3)/2 in 16-bit fixed point.
int TimesHalfRootThree(int r)
{
    // 56756 / 65536 is about 0.86603, so 100 gives 86. The product is taken in 64 bits because 32
    // would overflow for `r` above 37837.
    return int((int64_t(r) * 56756) >> 16);
}

// To the nearest integer, halves away from zero.
int RoundAway(double v)
{
    // The cast cuts toward zero, so the half is added with the value's own sign: 2.5 gives 3 and
    // -2.5 gives -3.
    return int(v > 0 ? v + 0.5 : v - 0.5);
}

PixelPoint Offset(const PixelPoint &p, int dx, int dy)
{
    return {p.x + dx, p.y + dy};
}

} // namespace

ViewAreas LayoutView(const PixelRect &client, bool withHistory, int historyPercent)
{
    const int L = client.left, T = client.top;
    // Whole thirds: a width of 1000 gives three areas of 333, and the pixel left over stays
    // outside the upper ones. The lower areas run to the client's right edge.
    const int w3 = client.Width() / 3;
    const int h3 = client.Height() / 3;
    ViewAreas areas;
    areas.diagram = {L, T, L + w3 - 1, T + h3 - 1};
    areas.antennaGraph = {L + w3, T, L + 2 * w3 - 1, T + h3 - 1};
    areas.info = {L + 2 * w3, T, L + 3 * w3 - 1, T + h3 - 1};
    areas.channelGraph = {L, T + h3, client.right, T + 3 * h3};
    if (withHistory) {
        const int percent = std::clamp(historyPercent, kMinHistoryPercent, kMaxHistoryPercent);
        // With `h3` at 266 and 40 per cent, the history takes 532 * 40 / 100 = 212 pixels. Both
        // areas have the split as an edge.
        const int split = areas.channelGraph.bottom - 2 * h3 * percent / 100;
        areas.history = {L, split, client.right, areas.channelGraph.bottom};
        areas.channelGraph.bottom = split;
    }
    return areas;
}

std::array<PixelRect, kInfoRows> LayoutInfoRows(const PixelRect &infoArea, int margin)
{
    // A height of 266 with margins of 15 gives rows of 39, and the 2 pixels left over stay below
    // the last row.
    const int rowHeight = (infoArea.Height() - 2 * margin) / kInfoRows;
    std::array<PixelRect, kInfoRows> rows;
    for (int i = 0; i < kInfoRows; ++i) {
        const int shift = i * rowHeight;
        rows[i] = {infoArea.left + margin, infoArea.top + margin + shift, infoArea.right,
                   infoArea.top + rowHeight + margin - 1 + shift};
    }
    return rows;
}

InfoPanelLayout FitInfoPanel(const PixelRect &infoArea,
                             const std::array<std::string, kInfoRows> &texts,
                             const InfoTextMeasure &measure)
{
    const auto fitsIn = [&](const std::array<PixelRect, kInfoRows> &rows, int pixels) {
        for (int i = 0; i < kInfoRows; ++i) {
            const TextExtent extent = measure(pixels, texts[size_t(i)]);
            if (extent.cx > rows[size_t(i)].Width() || extent.cy > rows[size_t(i)].Height())
                return false;
        }
        return true;
    };
    const auto wide = LayoutInfoRows(infoArea);
    const auto narrow = LayoutInfoRows(infoArea, kInfoNarrowMargin);
    // Both margins are tried at each size before the next smaller one, so a larger font with
    // narrow margins wins over a smaller one with wide margins.
    for (int pixels = kInfoMaxFontPixels; pixels >= kInfoMinFontPixels; --pixels) {
        for (const auto &rows : {wide, narrow})
            if (fitsIn(rows, pixels))
                return {pixels, rows, true};
    }
    // Nothing fitted: the smallest font with the roomier rows, marked as not fitting.
    return {kInfoMinFontPixels, narrow, false};
}

AntennaDiagramLayout LayoutAntennaDiagram(const PixelRect &area, const TextMetrics &metrics)
{
    const TextExtent fore = metrics.Extent("Fore");
    const TextExtent aft = metrics.Extent("Aft");
    const TextExtent port = metrics.Extent("Port");
    const TextExtent starboard = metrics.Extent("Starboard");

    AntennaDiagramLayout d;
    const PixelPoint c = area.Centre();
    d.centre = c;
    // Room for "Port" and "Aft" is kept on both axes; "Starboard" may run past the area.
    const int size = std::min(area.Width() - port.cx - aft.cx, area.Height() - port.cy - aft.cy);
    // An area of 300 by 250 with "Port" 24 by 14 and "Aft" 18 by 14 leaves 258 and 222, so the
    // radius is 111.
    const int r = size / 2;
    d.radius = r;

    // The labels start at the full radius. The side edges lie only 0.866 of it out, so at radius
    // 100 there are 14 pixels between them and "Port" or "Starboard".
    d.fore = {c.x - fore.cx / 2, c.y - r - fore.cy};
    d.aft = {c.x - aft.cx / 2, c.y + r};
    d.port = {c.x - r - port.cx, c.y - port.cy / 2};
    d.starboard = {c.x + r, c.y - starboard.cy / 2};

    // A regular hexagon with a corner at the top.
    const int dx = TimesHalfRootThree(r);
    const int dy = r / 2;
    // Each corner is a step from the one before. At radius 100 the steps are 86 and 50, which puts
    // corner 1 at (86, -50) and corner 3 at (0, 100) from the centre.
    d.hexagon[0] = Offset(c, 0, -r);
    d.hexagon[1] = Offset(d.hexagon[0], dx, dy);
    d.hexagon[2] = Offset(d.hexagon[1], 0, r);
    d.hexagon[3] = Offset(d.hexagon[2], -dx, dy);
    d.hexagon[4] = Offset(d.hexagon[3], -dx, -dy);
    d.hexagon[5] = Offset(d.hexagon[4], 0, -r);
    d.hexagon[6] = d.hexagon[0];

    // The numbers sit just inside the middle of their edges.
    const TextExtent e = metrics.Extent("0");
    // Three pixels inside the edges: at radius 100, `r2` is 83, `dx2` 71 and `dy2` 41.
    const int r2 = dx - 3;
    const int dx2 = TimesHalfRootThree(r2);
    const int dy2 = r2 / 2;
    // These are top-left corners, so numbers on the right or at the bottom are pulled back by the
    // digit's width or height to stay inside the hexagon.
    d.numbers = {
        Offset(c, -dy2, -dx2),                   // 1 upper left
        Offset(c, -r2, -e.cy / 2),               // 2 left
        Offset(c, -dy2, dx2 - e.cy),             // 3 lower left
        Offset(c, dy2 - e.cx, dx2 - e.cy),       // 4 lower right
        Offset(c, r2 - e.cx, -e.cy / 2),         // 5 right
        Offset(c, dy2 - e.cx, -dx2),             // 6 upper right
        Offset(c, -e.cx, -e.cy / 2),             // 7 centre
    };
    return d;
}

PixelPoint DirectionMarkerCentre(const AntennaDiagramLayout &diagram, double u, double v)
{
    // 0.866 = sqrt(3)/2: from the centre to the middle of an edge.
    const double r = diagram.radius;
    // Pixel rows grow downward, hence the minus for `v`. At radius 100, (0.5, 0.866) lands 43
    // pixels right of the centre and 75 above it.
    return Offset(diagram.centre, RoundAway(r * (0.866 * u)), RoundAway(-(r * (0.866 * v))));
}
