// SPDX-License-Identifier: MIT
#include "display/surveyviewrenderer.h"

#include "core/surveycomparison.h"
#include "core/surveystore.h"
#include "display/qtgeometry.h"
#include "display/surveytexts.h"
#include "display/viewstyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// The value axis of both graphs: RSSI in dB.
constexpr int kRssiMin = -130;
constexpr int kRssiMax = -60;

// Both graphs get the same value range, so a bar of a given RSSI means the same on either; only
// the horizontal range and its label differ.
void SetUpGraph(CSurveyGraph &graph, int xmin, int xmax, const char *xLabel)
{
    graph.SetXMin(xmin);
    graph.SetXMax(xmax);
    graph.SetYMin(kRssiMin);
    graph.SetYMax(kRssiMax);
    graph.SetXLabel(xLabel);
    graph.SetYLabel("RSSI");
}

void DrawTextAt(QPainter &painter, const PixelPoint &p, const QString &text)
{
    DrawTextAt(painter, p.x, p.y, text);
}

// The four edges of a rectangle, one pixel wide, leaving what is inside as it was.
void FillOutline(QPainter &painter, const PixelRect &r, const QColor &color)
{
    // The right and bottom of a PixelRect lie just outside it, hence the -1 for the far edges:
    // with top 10 and bottom 15 the lines fall on rows 10 and 14.
    painter.fillRect(QRect(r.left, r.top, r.Width(), 1), color);
    painter.fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), color);
    painter.fillRect(QRect(r.left, r.top, 1, r.Height()), color);
    painter.fillRect(QRect(r.right - 1, r.top, 1, r.Height()), color);
}

// A reference mean's marker reaches this far above and below its row, and its ring on the
// diagram has this radius, just outside the survey's own direction markers.
constexpr int kReferenceMarkHalfHeight = 2;
constexpr int kReferenceRingRadius = kSampleMarkerRadius + 2;
constexpr int kReferenceRingPen = 2;

} // namespace

// The graphs are declared before the pen and the brushes and so are constructed first. They are
// therefore given their drawing objects in the body, when all members exist, and not in the
// initializer list.
SurveyViewRenderer::SurveyViewRenderer(const SurveyStore &store, const SurveySettings &settings)
    : store(store),
      settings(settings),
      axisPen(QBrush(QColor(viewstyle::kAxis)), viewstyle::kAxisPenWidth, Qt::SolidLine,
              Qt::SquareCap, Qt::RoundJoin),
      plotBrush(QColor(viewstyle::kPlot)),
      meanBrush(QColor(viewstyle::kMean)),
      peakBrush(QColor(viewstyle::kPeak)),
      latestBrush(QColor(viewstyle::kLatest)),
      flagBrush(QColor(viewstyle::kFlag)),
      highlightBrush(QColor(viewstyle::kHighlight)),
      diagramFont(viewstyle::BoldSansFont(viewstyle::kDiagramFontPixels))
{
    // Channels start at kFirstChannel and antenna elements at 1. The code that turns a hit in a
    // graph into an index of its points subtracts the same bases.
    SetUpGraph(channelGraph, kFirstChannel, kLastChannel, "Channel");
    SetUpGraph(antennaGraph, 1, kElementCount, "Antenna");
    for (CSurveyGraph *graph : {&channelGraph, &antennaGraph}) {
        graph->SetAxisPen(axisPen);
        graph->SetBackgroundBrush(plotBrush);
        graph->SetMeanBrush(meanBrush);
        graph->SetPeakBrush(peakBrush);
        graph->SetLatestBrush(latestBrush);
    }
    // Only the channel graph marks the newest sample and the selection.
    channelGraph.SetFlagBrush(flagBrush);
    channelGraph.SetHighlightBrush(highlightBrush);
}

// Recomputes all areas from the size and the two history members, so the history setters call it
// again with the unchanged size. The history's own row layout is not touched here; Render makes
// it.
void SurveyViewRenderer::SetClientSize(int width, int height)
{
    client = {0, 0, width, height};
    areas = LayoutView(client, historyShown, historyPercent);
    antennaGraph.SetArea(areas.antennaGraph);
    channelGraph.SetArea(areas.channelGraph);
}

void SurveyViewRenderer::SetHistoryShown(bool shown)
{
    historyShown = shown;
    // The grid of the last Render no longer matches the new areas. Emptying it keeps mouse lookups
    // from using the old rows before the next Render lays them out again.
    historyLayout = {};
    if (!shown)
        history = {};
    SetClientSize(client.Width(), client.Height());
}

void SurveyViewRenderer::SetHistoryPercent(int percent)
{
    // Callers may pass any number, such as a drag that has left the view; the limits are applied
    // here, before the layout uses the value.
    historyPercent = std::clamp(percent, kMinHistoryPercent, kMaxHistoryPercent);
    SetClientSize(client.Width(), client.Height());
}

// Takes one copy of the settings first and uses it for every query, so that the graphs,
// directions, history and panel texts agree even if the settings change before the next Render.
// The reference comes last because it reads the copied settings and the selected channel.
void SurveyViewRenderer::Refresh(int channel)
{
    selectedChannel = channel;
    shownSettings = StatsSettingsOf(settings);
    ChannelStats channels = store.GetChannelStats(shownSettings, selectedChannel);
    // Only the points are moved out; the scan counts read below are separate members and keep
    // their values.
    channelGraph.Points() = std::move(channels.points);
    completedScans = channels.completedScans;
    selectedChannelScans = channels.selectedChannelScans;
    AntennaStats antennae = store.GetAntennaStats(shownSettings, selectedChannel);
    antennaGraph.Points() = std::move(antennae.points);
    sampleDirection = antennae.sampleDirection;
    peakDirection = antennae.peakDirection;
    // The history is queried only while its pane is shown, which spares the work on every refresh
    // otherwise.
    if (historyShown)
        history = GetChannelHistory(store, shownSettings.selectedAntenna);
    RefreshReference();
}

void SurveyViewRenderer::SetReference(const SurveyStore *store, const std::string &name)
{
    // The parameter hides the member of the same name: here store is the reference survey, not the
    // one being displayed. Everything derived from the former reference is dropped below, so none
    // of its values can appear under the new name before the next Refresh.
    reference = store;
    referenceName = store ? name : std::string();
    referenceMeans.clear();
    referenceDirection.Clear();
    comparisonText.clear();
}

void SurveyViewRenderer::RefreshReference()
{
    if (!reference)
        return;
    // Only the points are kept, so no channel is selected (-1) for this query. The direction below
    // does need the selected channel, to be comparable with the survey's own.
    referenceMeans = reference->GetChannelStats(shownSettings, -1).points;
    referenceDirection = reference->GetAntennaStats(shownSettings, selectedChannel).sampleDirection;
    // When the comparison yields no strongest entry, the text in brackets says so in place of a
    // change in dB.
    const SurveyComparison comparison = CompareSurveys(*reference, store, shownSettings);
    comparisonText = "Compared with: " + referenceName + " ("
        + (comparison.strongest ? SignedDb(comparison.strongest->Change()) + " dB"
                                : std::string("no channel in common"))
        + ")";
}

// The order matters: the reference marks go over the finished bars, and the history takes its
// columns from the channel graph's layout. The outer save and restore also undo the pens, brushes,
// font and render hint that the antenna diagram leaves set.
void SurveyViewRenderer::Render(QPainter &painter)
{
    painter.save();
    const QColor background(viewstyle::kBackground);
    painter.fillRect(ToQRect(client), background);
    // Every text of the view stands on the view's background unless told otherwise.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(background);

    const bool highlight = selectedChannel != -1;
    channelGraph.Draw(painter, highlight, highlight ? selectedChannel : CSurveyGraph::kNoHighlight);
    DrawReferenceMeans(painter);
    antennaGraph.Draw(painter, false, CSurveyGraph::kNoHighlight);
    if (historyShown) {
        const QFont font = viewstyle::BoldSansFont(viewstyle::kGraphFontPixels);
        painter.setFont(font);
        // Kept in a member because clicks and tool tips are later resolved against exactly the
        // rows painted here. The text is measured on the painter's own device, which need not be
        // the screen.
        historyLayout = LayoutHistory(areas.history, channelGraph.Layout(), history.ScanCount(),
                                      QtTextMetrics(font, painter.device()));
        DrawHistory(painter, historyLayout, channelGraph.Layout(), history, selectedChannel);
    }
    DrawInfoPanel(painter);
    DrawAntennaDiagram(painter);
    painter.restore();
}

// Works in two steps: first the column under the pixel, from the graph or else from the history,
// then a move to the nearest channel with a bar if that column has none. The value stays that of
// the pixel or cell hit, even when the channel moves.
bool SurveyViewRenderer::SelectChannelAt(int px, int py, int &channel, double &value) const
{
    if (!channelGraph.HitTest(px, py, channel, value)) {
        channel = HistoryChannelAt(historyLayout, channelGraph.Layout(), px, py);
        if (channel == -1)
            return false;
        // Whole rows from the top of the grid give the scan's index: with the grid at 400 and rows
        // of 6 pixels, a click at 415 gives 15 / 6 = row 2, the third one.
        const std::optional<double> cell =
            history.Cell((py - historyLayout.grid.top) / historyLayout.rowHeight, channel);
        // A cell without a value reports 0.0; the click still selects a channel.
        value = cell.value_or(0.0);
    }
    const std::vector<cSurveyPoint> &points = channelGraph.Points();
    const auto hasBar = [&](int c) {
        // Point 0 belongs to kFirstChannel. A channel below that turns into a huge unsigned number
        // and fails the bounds test, so one comparison covers both ends.
        const size_t at = size_t(c - kFirstChannel);
        return at < points.size() && points[at].IsValid();
    };
    if (hasBar(channel))
        return true;
    const GraphLayout &layout = channelGraph.Layout();
    int nearest = -1;
    int nearestDistance = 0;
    for (int c = kFirstChannel; c <= kLastChannel; ++c) {
        const int distance = std::abs(layout.SlotMiddle(c) - px);
        // Channels are tried in rising order and only a strictly smaller distance replaces the
        // find, so a tie stays with the lower one: for a click at 105 between middles at 100 and
        // 110, both 5 away, the channel at 100 wins.
        if (hasBar(c) && (nearest == -1 || distance < nearestDistance)) {
            nearest = c;
            nearestDistance = distance;
        }
    }
    // Without a single bar the channel under the pixel stands as it was found.
    if (nearest != -1)
        channel = nearest;
    return true;
}

std::string SurveyViewRenderer::ToolTipAt(int px, int py) const
{
    int x = -1;
    double value = 0.0;
    // A position beyond the points yields a default point instead of a read past the end, for
    // instance before the first Refresh has filled them.
    const auto pointAt = [](const std::vector<cSurveyPoint> &points, size_t at) {
        return at < points.size() ? points[at] : cSurveyPoint{};
    };
    if (channelGraph.HitTest(px, py, x, value))
        return ChannelToolTip(x, pointAt(channelGraph.Points(), size_t(x - kFirstChannel)));
    // Elements are numbered from 1 but stored from 0, hence x - 1.
    if (antennaGraph.HitTest(px, py, x, value))
        return AntennaToolTip(x, selectedChannel, pointAt(antennaGraph.Points(), size_t(x - 1)));
    const int channel = HistoryChannelAt(historyLayout, channelGraph.Layout(), px, py);
    if (channel != -1) {
        // A refresh since the last render may have left fewer rows than were drawn.
        const int row = (py - historyLayout.grid.top) / historyLayout.rowHeight;
        if (row < historyLayout.rowsShown && row < history.ScanCount())
            return HistoryToolTip(channel, history.ScanNumber(row), history.Cell(row, channel));
    }
    return {};
}

// Depends on nothing but its argument, so the same wording serves the texts shown and the widest
// texts that InfoLayout measures. Channel 40 with 7 scans reads "40 (7 scans)", and no selection
// reads "-".
std::array<std::string, kInfoRows> SurveyViewRenderer::FormatInfoTexts(const InfoValues &values)
{
    const std::string selected = values.selectedChannel == -1
        ? std::string("-")
        : std::to_string(values.selectedChannel) + " (" + std::to_string(values.selectedScans)
            + " scans)";
    return {
        "Average / Peak Window Size: " + std::to_string(values.windowSize),
        "Completed Scans: " + std::to_string(values.completedScans),
        "Current Channel: " + std::to_string(values.currentChannel),
        "Selected Channel: " + selected,
        "Selected Antenna: " + values.antennaText,
        "Equipment ID (IMEI): " + values.imei,
    };
}

SurveyViewRenderer::InfoValues SurveyViewRenderer::CurrentInfoValues() const
{
    // The values must follow the order of the fields in InfoValues: the first five are all
    // integers, so a swap would compile unnoticed. The current channel and the IMEI are read from
    // the store at each call, the rest dates from the last Refresh.
    return {shownSettings.windowSize,
            completedScans,
            store.GetCurrentChannel(),
            selectedChannel,
            selectedChannelScans,
            AntennaText(shownSettings.selectedAntenna),
            ShownImei(store)};
}

std::array<std::string, kInfoRows> SurveyViewRenderer::InfoTexts() const
{
    return FormatInfoTexts(CurrentInfoValues());
}

InfoPanelLayout SurveyViewRenderer::InfoLayout(QPaintDevice *device) const
{
    // The widest of each value: window sizes up to 100, five-digit scan counts, three-digit
    // channels, "All" antennae; the IMEI as it is.
    constexpr int kWidestWindowSize = 100;
    constexpr int kWidestScanCount = 99999;
    InfoValues widest = CurrentInfoValues();
    // Taking the larger of the two lets a real value beyond the assumed width still count, so the
    // font is chosen for it as well.
    widest.windowSize = std::max(widest.windowSize, kWidestWindowSize);
    widest.completedScans = std::max(widest.completedScans, kWidestScanCount);
    widest.currentChannel = std::max(widest.currentChannel, kLastChannel);
    // Set even when nothing is selected, because "-" would be measured far too narrow for the text
    // with channel and scan count that a later click brings.
    widest.selectedChannel = kLastChannel;
    widest.selectedScans = std::max(widest.selectedScans, kWidestWindowSize);
    widest.antennaText = "All";
    // One entry per font size, so measuring several texts at a size builds its font only once.
    // QFontMetrics has no default constructor, which rules out the map's index operator.
    std::map<int, QFontMetrics> metrics;
    const auto measure = [&](int pixels, std::string_view text) {
        auto at = metrics.find(pixels);
        if (at == metrics.end())
            at = metrics.emplace(pixels, QFontMetrics(viewstyle::BoldSansFont(pixels), device))
                     .first;
        // A string_view need not end in a zero byte, so its length is passed along.
        const QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
        return TextExtent{at->second.horizontalAdvance(shown), at->second.height()};
    };
    return FitInfoPanel(InfoRowsArea(), FormatInfoTexts(widest), measure);
}

PixelRect SurveyViewRenderer::InfoRowsArea() const
{
    PixelRect rows = areas.info;
    // With six rows a seventh of the panel is set aside: of 140 pixels, 20 go to the comparison
    // and 120 remain. The test is for the reference and not for its text, so the rows do not jump
    // when the text arrives with the next Refresh.
    if (reference)
        rows.bottom -= areas.info.Height() / (kInfoRows + 1);
    return rows;
}

void SurveyViewRenderer::DrawInfoPanel(QPainter &painter) const
{
    const InfoPanelLayout layout = InfoLayout(painter.device());
    const QFont font = viewstyle::BoldSansFont(layout.fontPixels);
    const QFontMetrics metrics(font, painter.device());
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(viewstyle::kText));
    const auto texts = InfoTexts();
    for (int i = 0; i < kInfoRows; ++i) {
        const QRect row = ToQRect(layout.rows[size_t(i)]);
        QString text = QString::fromStdString(texts[size_t(i)]);
        // Texts are shortened only when the layout reports that its font could not make them fit.
        if (!layout.fits)
            text = metrics.elidedText(text, Qt::ElideRight, row.width());
        // Each row stays within its own rectangle, whatever the font does.
        painter.setClipRect(row);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    // Lifts the last row's clip, which would otherwise hide the comparison line below it.
    painter.restore();
    DrawComparisonLine(painter, layout);
}

void SurveyViewRenderer::DrawComparisonLine(QPainter &painter, const InfoPanelLayout &layout) const
{
    if (comparisonText.empty())
        return;
    // One more row below the six, in their font, cut at the panel's edge when too long.
    const PixelRect &last = layout.rows.back();
    const int rowHeight = last.Height() + 1;
    // Starts one pixel below the last row and ends no lower than the panel: with that row 18 high
    // and ending at 120 in a panel ending at 139, it begins at 121 and gets min(19, 18) = 18
    // pixels. Nothing is drawn if no height remains.
    const QRect row(last.left, last.bottom + 1, last.Width(),
                    std::min(rowHeight, areas.info.bottom - last.bottom - 1));
    if (row.height() <= 0)
        return;
    const QFont font = viewstyle::BoldSansFont(layout.fontPixels);
    const QString text = QFontMetrics(font, painter.device())
                             .elidedText(QString::fromStdString(comparisonText), Qt::ElideRight, row.width());
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(viewstyle::kText));
    painter.setClipRect(row);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}

void SurveyViewRenderer::DrawReferenceMeans(QPainter &painter) const
{
    const GraphLayout &layout = channelGraph.Layout();
    if (!reference || !layout.valid)
        return;
    painter.save();
    // Marks at the ends of the scale reach beyond their row, and the clip keeps them off the axes
    // and labels.
    painter.setClipRect(ToQRect(layout.plot));
    const QColor color(viewstyle::kReference);
    for (const cSurveyPoint &point : referenceMeans) {
        if (!point.IsValid())
            continue;
        const int channel = int(point.GetIndex());
        // Clamped to the plot like the bars, so that a mean off the scale still shows.
        const int row = layout.Row(std::clamp(point.GetMean(), double(layout.axes.ymin),
                                              double(layout.axes.ymax)));
        // The mark sticks out one pixel on either side of the bar's width: for a slot starting at
        // 50 and a bar 6 wide it covers columns 49 to 56. In height it takes the mean's row and
        // two more each way, five in all.
        const int left = layout.SlotLeft(channel) - 1;
        FillOutline(painter,
                    {left, row - kReferenceMarkHalfHeight, left + layout.barWidth + 2,
                     row + kReferenceMarkHalfHeight + 1},
                    color);
    }
    painter.restore();
}

// Sets font, pen, brush and render hint without saving them, and relies on Render to restore the
// painter afterwards.
void SurveyViewRenderer::DrawAntennaDiagram(QPainter &painter) const
{
    painter.setFont(diagramFont);
    const AntennaDiagramLayout d = LayoutAntennaDiagram(areas.diagram, QtTextMetrics(diagramFont, painter.device()));
    painter.setPen(QColor(viewstyle::kText));
    DrawTextAt(painter, d.fore, QStringLiteral("Fore"));
    DrawTextAt(painter, d.aft, QStringLiteral("Aft"));
    DrawTextAt(painter, d.port, QStringLiteral("Port"));
    DrawTextAt(painter, d.starboard, QStringLiteral("Starboard"));

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(axisPen);
    painter.setBrush(plotBrush);
    QPolygon hexagon;
    for (const PixelPoint &corner : d.hexagon)
        hexagon << ToQPoint(corner);
    painter.drawPolygon(hexagon);

    // The numbers stand on the hexagon's colour; the view's background comes back after.
    painter.setPen(QColor(viewstyle::kText));
    // Texts are painted with an opaque background, so without this change each number would stand
    // in a box of the view's background colour on the hexagon.
    const QBrush previousBackground = painter.background();
    painter.setBackground(QColor(viewstyle::kPlot));
    for (int element = 0; element < kElementCount; ++element)
        DrawTextAt(painter, d.numbers[element], QString::number(element + 1));
    painter.setBackground(previousBackground);

    // The peak marker goes over the sample marker.
    DrawMarker(painter, d, sampleDirection, meanBrush, kSampleMarkerRadius);
    DrawMarker(painter, d, peakDirection, peakBrush, kPeakMarkerRadius);

    // The reference's direction as a ring around where its marker would be.
    if (reference && referenceDirection.IsValid()) {
        double u = 0.0, v = 0.0;
        referenceDirection.GetOffset(u, v);
        const PixelPoint m = DirectionMarkerCentre(d, u, v);
        painter.setPen(QPen(QColor(viewstyle::kReference), kReferenceRingPen));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ToQPoint(m), kReferenceRingRadius, kReferenceRingRadius);
    }
}

void SurveyViewRenderer::DrawMarker(QPainter &painter, const AntennaDiagramLayout &diagram,
                                    const cDirection &direction, const QBrush &brush, int radius) const
{
    // A direction that is not valid, as when there is nothing to derive it from, gets no marker.
    if (!direction.IsValid())
        return;
    double u = 0.0, v = 0.0;
    direction.GetOffset(u, v);
    const PixelPoint m = DirectionMarkerCentre(diagram, u, v);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    // With no pen the disc fills just this square: radius 5 around 100 spans 95 to 105, ten pixels
    // across.
    painter.drawEllipse(ToQRect({m.x - radius, m.y - radius, m.x + radius, m.y + radius}));
}
