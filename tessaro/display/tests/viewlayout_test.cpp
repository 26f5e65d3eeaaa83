// SPDX-License-Identifier: MIT
// The survey view's layout with fixed text extents: the four areas, the panel rows, the
// antenna diagram, and where the direction markers land.
#include "display/viewlayout.h"

#include "core/direction.h"
#include "core/elementdirections.h"
#include "displaytesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// "Port" is 29 wide, "Aft" 22, "Fore" 29, "Starboard" 64, "0" 8; all 14 high.
const FixedTextMetrics kMetrics(7, 1, 14);

double Distance(const PixelPoint &a, double x, double y)
{
    return std::hypot(a.x - x, a.y - y);
}

} // namespace

TEST(ViewLayoutTest, AreasOf900By600)
{
    const ViewAreas areas = LayoutView({0, 0, 900, 600});
    EXPECT_EQ(areas.diagram, (PixelRect{0, 0, 299, 199}));
    EXPECT_EQ(areas.antennaGraph, (PixelRect{300, 0, 599, 199}));
    EXPECT_EQ(areas.info, (PixelRect{600, 0, 899, 199}));
    EXPECT_EQ(areas.channelGraph, (PixelRect{0, 200, 900, 600}));
}

TEST(ViewLayoutTest, AreasOfASizeNotDivisibleByThree)
{
    const ViewAreas areas = LayoutView({0, 0, 1000, 700});
    EXPECT_EQ(areas.info, (PixelRect{666, 0, 998, 232}));
    EXPECT_EQ(areas.channelGraph, (PixelRect{0, 233, 1000, 699}));
}

TEST(ViewLayoutTest, InfoPanelRows)
{
    // (199 - 30) / 6 = 28 rows high, starting 15 in from the left and the top.
    const auto rows = LayoutInfoRows({600, 0, 899, 199});
    EXPECT_EQ(rows[0], (PixelRect{615, 15, 899, 42}));
    EXPECT_EQ(rows[1], (PixelRect{615, 43, 899, 70}));
    EXPECT_EQ(rows[5], (PixelRect{615, 155, 899, 182}));
}

// A font whose characters are half its pixel size wide, with lines 3 pixels taller than it.
TextExtent HalfWidthFont(int pixels, std::string_view text)
{
    return {int(text.size()) * pixels / 2, pixels + 3};
}

std::array<std::string, kInfoRows> TextsOfLength(size_t length)
{
    std::array<std::string, kInfoRows> texts;
    texts.fill(std::string(length, 'x'));
    return texts;
}

TEST(ViewLayoutTest, InfoPanelFontFitsTheTextsToTheirRows)
{
    const struct {
        const char *what;
        PixelRect area;
        size_t textLength;
        int fontPixels;
        int margin;
        bool fits;
    } cases[] = {
        // Rows 27 high: the full 18-pixel font within the 15-pixel margins.
        {"room to spare", {600, 0, 899, 199}, 20, 18, 15, true},
        // 285 wide for 40 characters: 14 pixels.
        {"narrow", {0, 0, 300, 199}, 40, 14, 15, true},
        // 37 characters: 15 pixels in 285, 16 in the 296 that the narrow margin leaves.
        {"a little narrow", {0, 0, 300, 199}, 37, 16, 4, true},
        // Rows of 7 within the 15-pixel margins, of 11 within the narrow ones: 8 pixels.
        {"short", {0, 0, 600, 80}, 20, 8, 4, true},
        // Even 7 pixels do not fit: the smallest font, the texts cut at their rows.
        {"tiny", {0, 0, 100, 30}, 20, 7, 4, false},
    };
    for (const auto &c : cases) {
        const InfoPanelLayout panel =
            FitInfoPanel(c.area, TextsOfLength(c.textLength), HalfWidthFont);
        EXPECT_EQ(panel.fontPixels, c.fontPixels) << c.what;
        EXPECT_EQ(panel.rows, LayoutInfoRows(c.area, c.margin)) << c.what;
        EXPECT_EQ(panel.fits, c.fits) << c.what;
        if (!c.fits)
            continue;
        for (int row = 0; row < kInfoRows; ++row) {
            const PixelRect &r = panel.rows[size_t(row)];
            EXPECT_LE(HalfWidthFont(panel.fontPixels, TextsOfLength(c.textLength)[0]).cx, r.Width())
                << c.what;
            EXPECT_LE(panel.fontPixels + 3, r.Height()) << c.what;
            EXPECT_LE(r.bottom, c.area.bottom) << c.what;
            if (row > 0) {
                EXPECT_GT(r.top, panel.rows[size_t(row - 1)].bottom - 1) << c.what;
            }
        }
    }
}

TEST(ViewLayoutTest, InfoPanelTakesTheLargestFontOfEitherMargin)
{
    // 18 pixels need rows of 21: not within the 15-pixel margins of a panel 150 high
    // ((150 - 30) / 6 = 20, rows of 19), but within the narrow ones ((150 - 8) / 6 = 23).
    const PixelRect area{0, 0, 600, 150};
    const InfoPanelLayout panel = FitInfoPanel(area, TextsOfLength(10), HalfWidthFont);
    EXPECT_EQ(panel.fontPixels, 18);
    EXPECT_EQ(panel.rows, LayoutInfoRows(area, kInfoNarrowMargin));
}

TEST(ViewLayoutTest, AntennaDiagram)
{
    const AntennaDiagramLayout d = LayoutAntennaDiagram({0, 0, 299, 199}, kMetrics);
    EXPECT_EQ(d.centre, (PixelPoint{149, 99}));
    // min(299 - 29 - 22, 199 - 14 - 14) = 171, halved: 85.
    EXPECT_EQ(d.radius, 85);
    EXPECT_EQ(d.fore, (PixelPoint{149 - 14, 99 - 85 - 14}));
    EXPECT_EQ(d.aft, (PixelPoint{149 - 11, 99 + 85}));
    EXPECT_EQ(d.port, (PixelPoint{149 - 85 - 29, 99 - 7}));
    EXPECT_EQ(d.starboard, (PixelPoint{149 + 85, 99 - 7}));
    // dx = (85 * 56756) >> 16 = 73, dy = 42.
    const std::array<PixelPoint, 7> hexagon = {
        PixelPoint{149, 14}, {222, 56}, {222, 141}, {149, 183}, {76, 141}, {76, 56}, {149, 14}};
    EXPECT_EQ(d.hexagon, hexagon);
    // r2 = 70, dx2 = (70 * 56756) >> 16 = 60, dy2 = 35; "0" is 8 x 14.
    const std::array<PixelPoint, 7> numbers = {
        PixelPoint{149 - 35, 99 - 60}, {149 - 70, 99 - 7}, {149 - 35, 99 + 60 - 14}, {149 + 35 - 8, 99 + 60 - 14},
        {149 + 70 - 8, 99 - 7}, {149 + 35 - 8, 99 - 60}, {149 - 8, 99 - 7}};
    EXPECT_EQ(d.numbers, numbers);
}

TEST(ViewLayoutTest, MarkerOfOneDominantOuterElementFacesItsNumber)
{
    const AntennaDiagramLayout d = LayoutAntennaDiagram({0, 0, 299, 199}, kMetrics);
    for (int element = 0; element < 6; ++element) {
        std::array<double, 7> values;
        values.fill(-200.0);
        values[element] = -60.0;
        cDirection direction;
        direction.Accumulate(values);
        double u = 0.0, v = 0.0;
        direction.GetOffset(u, v);
        const PixelPoint m = DirectionMarkerCentre(d, u, v);
        // 0.866 r from the centre, toward the element's azimuth (+y drawn upward).
        const double az = std::atan2(kElementDirections[element][1], kElementDirections[element][0]);
        EXPECT_NEAR(m.x, d.centre.x + 0.866 * 85 * std::cos(az), 0.51) << element + 1;
        EXPECT_NEAR(m.y, d.centre.y - 0.866 * 85 * std::sin(az), 0.51) << element + 1;
        // The nearest number cell is the element's own.
        int nearest = -1;
        double best = 1e9;
        for (int n = 0; n < 7; ++n) {
            const double distance = Distance(m, d.numbers[n].x + 4.0, d.numbers[n].y + 7.0);
            if (distance < best) {
                best = distance;
                nearest = n;
            }
        }
        EXPECT_EQ(nearest, element) << element + 1;
    }
}

TEST(ViewLayoutTest, MarkerOffsetsRoundToTheNearestPixel)
{
    const struct {
        int radius;
        double u, v;
        PixelPoint m;
    } cases[] = {
        {10, 0.0, 0.0, {100, 100}},  // equal values: the centre
        {10, 1.0, 0.0, {109, 100}},  // 8.66 -> 9
        {10, -1.0, 0.0, {91, 100}},  // -8.66 -> -9
        {10, 0.0, 1.0, {100, 91}},   // upward is toward the top of the picture
        {10, 0.0, -1.0, {100, 109}},
        {5, 1.0, -1.0, {104, 104}},  // 4.33 -> 4
        {5, -1.0, 1.0, {96, 96}},    // -4.33 -> -4
    };
    for (const auto &c : cases) {
        AntennaDiagramLayout d;
        d.centre = {100, 100};
        d.radius = c.radius;
        EXPECT_EQ(DirectionMarkerCentre(d, c.u, c.v), c.m) << c.radius << ": " << c.u << "," << c.v;
    }
}
