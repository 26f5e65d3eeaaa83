// SPDX-License-Identifier: MIT
// A bar graph of statistics points: one bar slot per integer x value, each bar the mean
// with the mean-to-peak segment above it and a mark at the latest value, against a fixed
// value axis with captions and ticks; a highlight frame around one bar and a dot under
// flagged bars. Also maps a pixel back to an x value and a value of the axis.
#pragma once

#include "core/surveypoint.h"
#include "display/graphlayout.h"

#include <QFont>

#include <climits>
#include <string>
#include <vector>

class QBrush;
class QPainter;
class QPen;

class CSurveyGraph {
public:
    // What the view passes as the highlight index when nothing is highlighted.
    static constexpr int kNoHighlight = INT_MIN;

    CSurveyGraph();

    // The rectangle the graph lays itself out in.
    void SetArea(const PixelRect &rect) { area = rect; }
    // The caller keeps xmin < xmax and ymin < ymax.
    void SetXMin(int v) { axes.xmin = v; }
    void SetXMax(int v) { axes.xmax = v; }
    void SetYMin(int v) { axes.ymin = v; }
    void SetYMax(int v) { axes.ymax = v; }
    void SetXLabel(const std::string &text) { xLabel = text; }
    void SetYLabel(const std::string &text) { yLabel = text; }

    // Brushes and the pen stay the caller's and must outlive every Draw. A graph without a
    // highlight brush highlights nothing; one without a flag brush draws no dots.
    void SetBackgroundBrush(const QBrush &brush) { backgroundBrush = &brush; }
    void SetMeanBrush(const QBrush &brush) { meanBrush = &brush; }
    void SetPeakBrush(const QBrush &brush) { peakBrush = &brush; }
    void SetLatestBrush(const QBrush &brush) { latestBrush = &brush; }
    void SetFlagBrush(const QBrush &brush) { flagBrush = &brush; }
    void SetHighlightBrush(const QBrush &brush) { highlightBrush = &brush; }
    void SetAxisPen(const QPen &pen) { axisPen = &pen; }

    // One point per x value, at position x - xmin; the statistics queries fill it.
    std::vector<cSurveyPoint> &Points() { return points; }
    const std::vector<cSurveyPoint> &Points() const { return points; }

    // Lays out with the painter's text extents, then draws, unless the graph does not fit.
    // highlightIndex is an x value, or kNoHighlight when highlight is false.
    void Draw(QPainter &painter, bool highlight, int highlightIndex);
    // Against the layout of the last Draw, which is the picture on screen.
    bool HitTest(int px, int py, int &x, double &value) const { return layout.HitTest(px, py, x, value); }
    const GraphLayout &Layout() const { return layout; }

private:
    void DrawBars(QPainter &painter, bool highlight, int highlightIndex) const;
    void DrawAxes(QPainter &painter) const;
    void DrawCaptions(QPainter &painter) const;
    void DrawXTicks(QPainter &painter) const;
    void DrawYTicks(QPainter &painter) const;
    void DrawFlags(QPainter &painter) const;

    std::vector<cSurveyPoint> points;
    PixelRect area;
    GraphAxes axes;
    std::string xLabel = "x label";
    std::string yLabel = "y label";
    // The y caption uses the same font, with the painter turned a quarter anticlockwise.
    QFont font;

    const QBrush *backgroundBrush = nullptr;
    const QBrush *meanBrush = nullptr;
    const QBrush *peakBrush = nullptr;
    const QBrush *latestBrush = nullptr;
    const QBrush *flagBrush = nullptr;
    const QBrush *highlightBrush = nullptr;
    const QPen *axisPen = nullptr;

    GraphLayout layout;
};
