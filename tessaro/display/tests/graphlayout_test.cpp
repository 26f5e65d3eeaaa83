// SPDX-License-Identifier: MIT
// The graph layout with fixed text extents: plot and caption rectangles, ticks, the value
// mapping of bars and marks, the "too small" rule and HitTest on the plot's edges.
#include "display/graphlayout.h"

#include "displaytesting.h"

#include <gtest/gtest.h>

namespace {

// Digits 7 pixels each plus one, 14 high: "1" is 8 wide, "251" 22, "-130" 29.
const FixedTextMetrics kMetrics(7, 1, 14);

const GraphAxes kChannelAxes{1, 251, -130, -60};
const GraphAxes kAntennaAxes{1, 7, -130, -60};

GraphLayout ChannelLayout(const PixelRect &area)
{
    return LayoutGraph(area, kChannelAxes, "Channel", "RSSI", kMetrics);
}

// 1100 x 310: bars 3 wide, a plot 1023 wide (23 labels of 22 fit) and 263 high (9 fit).
const PixelRect kChannelArea{0, 0, 1100, 310};

} // namespace

TEST(GraphLayoutTest, ChannelGraphRectangles)
{
    const GraphLayout g = ChannelLayout(kChannelArea);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.yCaptionWidth, 16);
    EXPECT_EQ(g.yTickLabelWidth, 31);
    EXPECT_EQ(g.barWidth, 3);
    EXPECT_EQ(g.xCaptionHeight, 16);
    EXPECT_EQ(g.xTickLabelHeight, 16);
    EXPECT_EQ(g.plotHeight, 268);
    EXPECT_EQ(g.plot, (PixelRect{52, 5, 1075, 268}));
    EXPECT_EQ(g.xCaption, (PixelRect{538, 291, 588, 305}));
    EXPECT_EQ(g.yCaption, (PixelRect{5, 122, 19, 151}));  // "RSSI" on its side: 14 wide, 29 high
    EXPECT_EQ(g.xTickCount, 23);
    EXPECT_EQ(g.yTickCount, 9);
}

TEST(GraphLayoutTest, ChannelGraphTicks)
{
    const GraphLayout g = ChannelLayout(kChannelArea);
    // Step (250 + 22) / 23 = 11, made nice: 20. 241 is left out, it lies within a step of 251.
    EXPECT_EQ(g.XTicks(), (std::vector<int>{1, 21, 41, 61, 81, 101, 121, 141, 161, 181, 201, 221, 251}));
    // Step (70 + 8) / 9 = 8, made nice: 10.
    EXPECT_EQ(g.YTicks(), (std::vector<int>{-130, -120, -110, -100, -90, -80, -70, -60}));
    EXPECT_EQ(g.SlotMiddle(1), 52 + 10 + 1);
    EXPECT_EQ(g.SlotMiddle(251), 52 + 10 + 250 * 4 + 1);
    EXPECT_EQ(g.Row(-60), g.plot.top);
    EXPECT_EQ(g.Row(-130), g.plot.bottom);
}

TEST(GraphLayoutTest, AntennaGraphHasOneTickUnderEveryBar)
{
    const GraphLayout g = LayoutGraph({300, 0, 599, 199}, kAntennaAxes, "Antenna", "RSSI", kMetrics);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.barWidth, 30);
    EXPECT_EQ(g.XTicks(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    for (int antenna = 1; antenna <= 7; ++antenna)
        EXPECT_EQ(g.SlotMiddle(antenna), 352 + 10 + (antenna - 1) * 31 + 15) << antenna;
}

TEST(GraphLayoutTest, NiceStep)
{
    const struct {
        int s, step;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {3, 4}, {6, 10}, {11, 20}, {45, 50}, {501, 1000}, {1000, 1000}, {1001, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(NiceStep(c.s), c.step) << c.s;
}

TEST(GraphLayoutTest, TooSmallDoesNotFitAndOneMorePixelDoes)
{
    // Width: 327 leaves bars 0 wide and nothing over; 326 leaves one pixel too few.
    // Height: 75 leaves a plot 28 high, room for one y label of 14; 74 for none.
    const struct {
        PixelRect area;
        bool valid;
    } cases[] = {
        {{0, 0, 327, 310}, true}, {{0, 0, 326, 310}, false},
        {{0, 0, 1100, 75}, true}, {{0, 0, 1100, 74}, false},
        {{0, 0, 1100, 41}, false}, {{0, 0, 0, 0}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChannelLayout(c.area).valid, c.valid) << c.area.Width() << " x " << c.area.Height();
}

TEST(GraphLayoutTest, BarsAreClampedToTheValueRangeButLatestMarksAreNot)
{
    const GraphLayout g = ChannelLayout(kChannelArea);
    const int left = g.SlotLeft(57);
    EXPECT_EQ(left, 52 + 10 + 56 * 4);
    // Row(-95) = 268 - trunc(263 * 35 / 70 + 0.5) = 136.
    EXPECT_EQ(g.BarRect(57, -95, -130, 0), (PixelRect{left, 136, left + 3, 269}));
    // Above the range: to the plot's top row; below it: the bottom row alone.
    EXPECT_EQ(g.BarRect(57, -40, -130, 0), (PixelRect{left, 5, left + 3, 269}));
    EXPECT_EQ(g.BarRect(57, -200, -130, 0), (PixelRect{left, 268, left + 3, 269}));
    // Mean equal to peak: a segment one row high.
    EXPECT_EQ(g.BarRect(57, -95, -95, 0), (PixelRect{left, 136, left + 3, 137}));
    // The highlight grows on the left, top and right, not at the bottom.
    EXPECT_EQ(g.BarRect(57, -95, -130, 1), (PixelRect{left - 1, 135, left + 4, 269}));
    // A latest value of -40 lies 263 * 90 / 70 rows above the bottom, far above the plot.
    EXPECT_EQ(g.LatestMarkRect(57, -95), (PixelRect{left - 1, 136, left + 4, 137}));
    EXPECT_EQ(g.LatestMarkRect(57, -40), (PixelRect{left - 1, 268 - 338, left + 4, 268 - 337}));
    EXPECT_EQ(g.LatestMarkRect(57, -140).top, 268 + 37);
    // Absurd values stay far outside without overflowing.
    EXPECT_LT(g.LatestMarkRect(57, 1e300).top, -1000000);
    EXPECT_GT(g.LatestMarkRect(57, -1e300).top, 1000000);
}

TEST(GraphLayoutTest, FlagDotStraddlesTheAxisUnderTheBar)
{
    const GraphLayout g = ChannelLayout(kChannelArea);
    const int left = g.SlotLeft(57);
    EXPECT_EQ(g.FlagDotRect(57), (PixelRect{left - 2, 268 - 4, left + 3 + 1 + 1 + 2, 268 + 5}));
}

TEST(GraphLayoutTest, HitTestOnTheEdgesOfThePlot)
{
    const GraphLayout g = ChannelLayout(kChannelArea);  // plot (52, 5, 1075, 268)
    const struct {
        int px, py;
        bool hit;
        int x;
        double value;
    } cases[] = {
        {52, 5, true, 1, -60.0},                       // top-left corner, in the left margin
        {1074, 267, true, 251, -130.0 + 70.0 / 263},   // last column and row, in the right margin
        {286, 136, true, 57, -130.0 + 70.0 * 132 / 263},  // first column of channel 57
        {285, 136, true, 56, -130.0 + 70.0 * 132 / 263},  // the gap before it belongs to 56
        {1075, 100, false, -1, -9999.999},             // right edge
        {100, 268, false, -1, -9999.999},              // bottom edge
        {51, 100, false, -1, -9999.999},
        {100, 4, false, -1, -9999.999},
    };
    for (const auto &c : cases) {
        int x = 0;
        double value = 0.0;
        EXPECT_EQ(g.HitTest(c.px, c.py, x, value), c.hit) << c.px << "," << c.py;
        EXPECT_EQ(x, c.x) << c.px << "," << c.py;
        EXPECT_NEAR(value, c.value, 1e-9) << c.px << "," << c.py;
    }
}

TEST(GraphLayoutTest, NothingIsHitInAGraphThatDidNotFit)
{
    const GraphLayout g = ChannelLayout({0, 0, 326, 310});
    int x = 0;
    double value = 0.0;
    EXPECT_FALSE(g.HitTest(g.plot.left + 1, g.plot.top + 1, x, value));
    EXPECT_EQ(x, -1);
}
