// SPDX-License-Identifier: MIT
#include "display/surveygraph.h"

#include "display/qtgeometry.h"
#include "display/viewstyle.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

namespace {

// Paints a bar graph in layers, later ones covering earlier ones: background, bars, axes,
// captions, ticks, then flag dots. Draw first computes the layout and stores it, and the helpers
// read their positions from it, as does a later HitTest. They also rely on the font Draw sets on
// the painter and leave pens and brushes changed, which Draw's closing restore undoes. A brush or
// pen that was not set leaves out its part.
void FillRect(QPainter &painter, const PixelRect &rect, const QBrush *brush)
{
    if (brush)
        painter.fillRect(ToQRect(rect), *brush);
}

void DrawLine(QPainter &painter, const PixelPoint &from, const PixelPoint &to)
{
    painter.drawLine(ToQPoint(from), ToQPoint(to));
}

} // namespace

CSurveyGraph::CSurveyGraph() : font(viewstyle::BoldSansFont(viewstyle::kGraphFontPixels)) {}

void CSurveyGraph::Draw(QPainter &painter, bool highlight, int highlightIndex)
{
    // Measured with the same font and device that are painted with, so texts fit their cells. A
    // layout that does not fit is stored too, which makes HitTest report false.
    layout = LayoutGraph(area, axes, xLabel, yLabel, QtTextMetrics(font, painter.device()));
    if (!layout.valid)
        return;

    painter.save();
    // Every rectangle and line on exactly the pixels the layout computed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    FillRect(painter, layout.plot, backgroundBrush);
    DrawBars(painter, highlight, highlightIndex);
    DrawAxes(painter);
    DrawCaptions(painter);
    DrawXTicks(painter);
    DrawYTicks(painter);
    DrawFlags(painter);
    painter.restore();
}

void CSurveyGraph::DrawBars(QPainter &painter, bool highlight, int highlightIndex) const
{
    for (const cSurveyPoint &point : points) {
        if (!point.IsValid())
            continue;
        const int x = point.GetIndex();
        const double mean = point.GetMean();
        const double peak = point.GetPeak();
        // The highlight shows as a one-pixel frame on the left, top and right once the bar
        // covers the rest of it.
        if (highlight && x == highlightIndex && highlightBrush)
            FillRect(painter, layout.BarRect(x, peak, axes.ymin, 1), highlightBrush);
        // With ymin -130, mean -90 and peak -80, the mean brush fills from -90 down to -130 and
        // the peak brush from -80 down to -90. The latest mark comes last, so it stays visible
        // over both.
        FillRect(painter, layout.BarRect(x, mean, axes.ymin, 0), meanBrush);
        FillRect(painter, layout.BarRect(x, peak, mean, 0), peakBrush);
        FillRect(painter, layout.LatestMarkRect(x, point.GetLatest()), latestBrush);
    }
}

void CSurveyGraph::DrawAxes(QPainter &painter) const
{
    if (!axisPen)
        return;
    painter.setPen(*axisPen);
    const PixelPoint origin = layout.DataToPoint(axes.xmin, axes.ymin);
    DrawLine(painter, origin, layout.DataToPoint(axes.xmax, axes.ymin));
    DrawLine(painter, origin, layout.DataToPoint(axes.xmin, axes.ymax));
}

void CSurveyGraph::DrawCaptions(QPainter &painter) const
{
    painter.setPen(QColor(viewstyle::kText));
    DrawTextAt(painter, layout.xCaption.left, layout.xCaption.top, QString::fromStdString(xLabel));
    // The y caption runs upward from the bottom-left corner of its cell.
    painter.save();
    // After moving and turning, the text's x direction points up the screen and its y direction
    // points right, so drawing at (0, 0) starts in the cell's bottom-left corner. The inner save
    // and restore keep the turn away from the ticks.
    painter.translate(layout.yCaption.left, layout.yCaption.bottom);
    painter.rotate(-90);
    DrawTextAt(painter, 0, 0, QString::fromStdString(yLabel));
    painter.restore();
}

void CSurveyGraph::DrawXTicks(QPainter &painter) const
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int labelTop = layout.plot.bottom + 2;
    for (int v : layout.XTicks()) {
        const int x = layout.SlotMiddle(v);
        const QString label = QString::number(v);
        // Set again for each label, because the tick line below switches to the axis pen.
        painter.setPen(QColor(viewstyle::kText));
        DrawTextAt(painter, x - metrics.horizontalAdvance(label) / 2, labelTop, label);
        if (axisPen) {
            painter.setPen(*axisPen);
            DrawLine(painter, {x, layout.plot.bottom}, {x, layout.plot.bottom + 2});
        }
    }
}

void CSurveyGraph::DrawYTicks(QPainter &painter) const
{
    const QFontMetrics metrics = painter.fontMetrics();
    for (int v : layout.YTicks()) {
        const int y = layout.Row(v);
        const QString label = QString::number(v);
        painter.setPen(QColor(viewstyle::kText));
        // Right-aligned: with the plot's left edge at 50, a label 20 pixels wide starts at 26 and
        // ends 4 pixels short of the plot, clear of the tick mark.
        DrawTextAt(painter, layout.plot.left - 2 - metrics.horizontalAdvance(label) - 2,
                   y - metrics.height() / 2, label);
        if (axisPen) {
            painter.setPen(*axisPen);
            DrawLine(painter, {layout.plot.left, y}, {layout.plot.left - 2, y});
        }
    }
}

void CSurveyGraph::DrawFlags(QPainter &painter) const
{
    if (!flagBrush)
        return;
    // Without a pen the dots get no outline, only the brush's fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(*flagBrush);
    for (const cSurveyPoint &point : points) {
        if (point.IsValid() && point.IsFlagged())
            painter.drawEllipse(ToQRect(layout.FlagDotRect(point.GetIndex())));
    }
}
