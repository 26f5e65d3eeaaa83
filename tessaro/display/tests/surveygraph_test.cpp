// SPDX-License-Identifier: MIT
// CSurveyGraph painted into a QImage with a real font: the plot, the bars, the latest mark,
// the highlight frame, the flag dot, the axes, the rotated y caption, and the rule that a
// graph without room draws nothing.
#include "display/surveygraph.h"

#include "display/viewstyle.h"
#include "displaytesting.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <initializer_list>

using namespace viewstyle;

namespace {

class SurveyGraphPaintTest : public ::testing::Test {
protected:
    SurveyGraphPaintTest()
    {
        EnsureGuiApplication();
        image.fill(kBackground);
        graph.SetXMin(1);
        graph.SetXMax(7);
        graph.SetYMin(-130);
        graph.SetYMax(-60);
        graph.SetXLabel("Antenna");
        graph.SetYLabel("RSSI");
        graph.SetArea({0, 0, 700, 300});
        graph.SetAxisPen(axisPen);
        graph.SetBackgroundBrush(plotBrush);
        graph.SetMeanBrush(meanBrush);
        graph.SetPeakBrush(peakBrush);
        graph.SetLatestBrush(latestBrush);
        graph.SetFlagBrush(flagBrush);
        graph.SetHighlightBrush(highlightBrush);
        graph.Points().resize(7);
    }

    // Bar x gets the values in order; the first is its latest.
    void SetBar(int x, std::initializer_list<double> values)
    {
        cSurveyPoint &point = graph.Points()[x - 1];
        point.SetIndex(x);
        for (double v : values)
            point.AddValue(v);
    }

    void Draw(bool highlight, int index)
    {
        QPainter painter(&image);
        graph.Draw(painter, highlight, index);
    }

    std::string At(int x, int y) const { return ColourAt(image, x, y); }

    QImage image{720, 320, QImage::Format_RGB32};
    QPen axisPen{QBrush(QColor(kAxis)), 3, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin};
    QBrush plotBrush{QColor(kPlot)}, meanBrush{QColor(kMean)}, peakBrush{QColor(kPeak)};
    QBrush latestBrush{QColor(kLatest)}, flagBrush{QColor(kFlag)}, highlightBrush{QColor(kHighlight)};
    CSurveyGraph graph;
};

} // namespace

TEST_F(SurveyGraphPaintTest, BarMeanPeakAndLatestRows)
{
    SetBar(3, {-110, -80, -110});  // latest -110, mean -100, peak -80
    Draw(false, CSurveyGraph::kNoHighlight);
    const GraphLayout &g = graph.Layout();
    ASSERT_TRUE(g.valid);
    const int left = g.SlotLeft(3), right = left + g.barWidth - 1, middle = g.SlotMiddle(3);

    // The peak part covers the rows Row(peak)..Row(mean) over the mean part, which shows below.
    EXPECT_EQ(At(middle, g.Row(-100) + 1), ColourName(kMean));
    EXPECT_EQ(At(left, g.Row(-100) + 10), ColourName(kMean));
    EXPECT_EQ(At(right, g.Row(-100) + 10), ColourName(kMean));
    EXPECT_EQ(At(middle, g.Row(-100)), ColourName(kPeak));
    EXPECT_EQ(At(middle, g.Row(-80)), ColourName(kPeak));
    EXPECT_EQ(At(middle, g.Row(-80) - 1), ColourName(kPlot));
    // Beside the bar: the plot (the neighbouring bars have no data).
    EXPECT_EQ(At(left - 2, g.Row(-100) + 10), ColourName(kPlot));
    EXPECT_EQ(At(right + 2, g.Row(-100) + 10), ColourName(kPlot));
    // The latest mark: one row, one pixel wider than the bar on each side.
    const int latest = g.Row(-110);
    EXPECT_EQ(At(middle, latest), ColourName(kLatest));
    EXPECT_EQ(At(left - 1, latest), ColourName(kLatest));
    EXPECT_EQ(At(right + 1, latest), ColourName(kLatest));
    EXPECT_EQ(At(left - 2, latest), ColourName(kPlot));
    EXPECT_EQ(At(middle, latest - 1), ColourName(kMean));
    EXPECT_EQ(At(middle, latest + 1), ColourName(kMean));
}

TEST_F(SurveyGraphPaintTest, EqualMeanAndPeakDrawOnePeakRow)
{
    SetBar(2, {-95, -95});
    Draw(false, CSurveyGraph::kNoHighlight);
    const GraphLayout &g = graph.Layout();
    const int middle = g.SlotMiddle(2);
    // The peak segment covers Row(-95) alone; the latest mark is drawn over it.
    EXPECT_EQ(At(middle, g.Row(-95)), ColourName(kLatest));
    EXPECT_EQ(At(middle, g.Row(-95) - 1), ColourName(kPlot));
    EXPECT_EQ(At(middle, g.Row(-95) + 1), ColourName(kMean));
}

TEST_F(SurveyGraphPaintTest, OutOfRangeValuesClampTheBarButNotTheLatestMark)
{
    SetBar(4, {-40, -50});  // above the range; latest -40
    graph.SetArea({0, 60, 700, 300});  // room above the plot for the mark
    Draw(false, CSurveyGraph::kNoHighlight);
    const GraphLayout &g = graph.Layout();
    const int middle = g.SlotMiddle(4);
    EXPECT_EQ(At(middle, g.plot.top), ColourName(kPeak));
    EXPECT_EQ(At(middle, g.plot.top - 1), ColourName(kBackground));
    // The mark lies above the plot, on the view's background.
    ASSERT_LT(g.Row(-40), g.plot.top - 1);
    ASSERT_GE(g.Row(-40), 0);
    EXPECT_EQ(At(middle, g.Row(-40)), ColourName(kLatest));
}

TEST_F(SurveyGraphPaintTest, HighlightFrameAndFlagDot)
{
    SetBar(5, {-100, -90});  // mean -95, peak -90
    graph.Points()[4].SetFlagged(true);
    Draw(true, 5);
    const GraphLayout &g = graph.Layout();
    const int left = g.SlotLeft(5), right = left + g.barWidth - 1, middle = g.SlotMiddle(5);
    const int top = g.Row(-90);
    EXPECT_EQ(At(left - 1, top + 20), ColourName(kHighlight));
    EXPECT_EQ(At(right + 1, top + 20), ColourName(kHighlight));
    EXPECT_EQ(At(middle, top - 1), ColourName(kHighlight));
    EXPECT_EQ(At(left - 1, top - 1), ColourName(kHighlight));
    EXPECT_EQ(At(left - 2, top + 20), ColourName(kPlot));
    EXPECT_EQ(At(middle, top - 2), ColourName(kPlot));
    EXPECT_EQ(At(middle, top), ColourName(kPeak));
    // The dot sits on the x axis under the bar, drawn over the axis.
    const PixelRect dot = g.FlagDotRect(5);
    EXPECT_EQ(At((dot.left + dot.right) / 2, (dot.top + dot.bottom) / 2), ColourName(kFlag));
    EXPECT_EQ(At(middle, g.plot.bottom), ColourName(kFlag));
}

TEST_F(SurveyGraphPaintTest, NoHighlightElsewhereOrWithoutTheFlag)
{
    SetBar(5, {-100, -90});
    Draw(true, 6);
    const GraphLayout &g = graph.Layout();
    EXPECT_EQ(At(g.SlotLeft(5) - 1, g.Row(-90) + 20), ColourName(kPlot));
    EXPECT_EQ(At(g.SlotMiddle(5), g.plot.bottom), ColourName(kAxis));  // no dot either
}

TEST_F(SurveyGraphPaintTest, PlotAxesAndTicks)
{
    Draw(false, CSurveyGraph::kNoHighlight);
    const GraphLayout &g = graph.Layout();
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(At(g.plot.left + 5, g.plot.top + 5), ColourName(kPlot));
    EXPECT_EQ(At(g.plot.right - 5, g.plot.bottom - 5), ColourName(kPlot));
    EXPECT_EQ(At(g.plot.right + 5, g.plot.top + 5), ColourName(kBackground));
    // The axes are 3 pixels wide, centred on the plot's bottom and left edges.
    for (int d : {-1, 0, 1}) {
        EXPECT_EQ(At(g.plot.left + 40, g.plot.bottom + d), ColourName(kAxis)) << d;
        EXPECT_EQ(At(g.plot.left + d, g.plot.top + 40), ColourName(kAxis)) << d;
    }
    EXPECT_EQ(At(g.plot.left + 40, g.plot.bottom - 2), ColourName(kPlot));
    // A tick mark under every bar slot and beside every y tick.
    for (int x : g.XTicks())
        EXPECT_EQ(At(g.SlotMiddle(x), g.plot.bottom + 2), ColourName(kAxis)) << x;
    for (int v : g.YTicks())
        EXPECT_EQ(At(g.plot.left - 2, g.Row(v)), ColourName(kAxis)) << v;
}

TEST_F(SurveyGraphPaintTest, YCaptionRunsUpward)
{
    Draw(false, CSurveyGraph::kNoHighlight);
    const GraphLayout &g = graph.Layout();
    // Every pixel of text left of the y tick labels (the widest starts at the caption's right
    // edge) is the caption's.
    int top = image.height(), bottom = -1, leftmost = image.width(), rightmost = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < g.yCaption.right; ++x) {
            if (image.pixel(x, y) == kBackground)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            leftmost = std::min(leftmost, x);
            rightmost = std::max(rightmost, x);
        }
    }
    ASSERT_GE(bottom, 0) << "no caption drawn";
    EXPECT_GE(top, g.yCaption.top);
    EXPECT_LE(bottom, g.yCaption.bottom);
    EXPECT_GE(leftmost, g.yCaption.left);
    EXPECT_GT(bottom - top, rightmost - leftmost);  // "RSSI" on its side: taller than wide
}

TEST_F(SurveyGraphPaintTest, TooSmallDrawsNothingAndGrowingBackDrawsAgain)
{
    SetBar(3, {-100});
    graph.SetArea({0, 0, 700, 40});
    Draw(false, CSurveyGraph::kNoHighlight);
    EXPECT_FALSE(graph.Layout().valid);
    QImage blank(image.size(), image.format());
    blank.fill(kBackground);
    EXPECT_EQ(image, blank);

    graph.SetArea({0, 0, 700, 300});
    Draw(false, CSurveyGraph::kNoHighlight);
    ASSERT_TRUE(graph.Layout().valid);
    EXPECT_EQ(At(graph.Layout().SlotMiddle(3), graph.Layout().Row(-110)), ColourName(kMean));
}
