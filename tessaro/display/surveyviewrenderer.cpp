#include "display/surveyviewrenderer.h"

#include "core/surveystore.h"
#include "display/qtgeometry.h"
#include "display/viewstyle.h"

#include <QPainter>
#include <QPolygon>

#include <cstdlib>

namespace {

// The value axis of both graphs: RSSI in dB.
constexpr int kRssiMin = -130;
constexpr int kRssiMax = -60;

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

} // namespace

SurveyViewRenderer::SurveyViewRenderer(const SurveyStore &store, const SurveySettings &settings)
    : store(store),
      settings(settings),
      axisPen(QBrush(QColor(viewstyle::kAxis)), viewstyle::kAxisPenWidth, Qt::SolidLine, Qt::SquareCap,
              Qt::RoundJoin),
      plotBrush(QColor(viewstyle::kPlot)),
      meanBrush(QColor(viewstyle::kMean)),
      peakBrush(QColor(viewstyle::kPeak)),
      latestBrush(QColor(viewstyle::kLatest)),
      flagBrush(QColor(viewstyle::kFlag)),
      highlightBrush(QColor(viewstyle::kHighlight)),
      infoFont(viewstyle::BoldSansFont(viewstyle::kInfoFontPixels)),
      diagramFont(viewstyle::BoldSansFont(viewstyle::kDiagramFontPixels))
{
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

void SurveyViewRenderer::SetClientSize(int width, int height)
{
    client = {0, 0, width, height};
    areas = LayoutView(client);
    antennaGraph.SetArea(areas.antennaGraph);
    channelGraph.SetArea(areas.channelGraph);
}

void SurveyViewRenderer::Refresh(int channel)
{
    selectedChannel = channel;
    shownSettings = StatsSettingsOf(settings);
    ChannelStats channels = store.GetChannelStats(shownSettings, selectedChannel);
    channelGraph.Points() = std::move(channels.points);
    completedScans = channels.completedScans;
    selectedChannelScans = channels.selectedChannelScans;
    AntennaStats antennae = store.GetAntennaStats(shownSettings, selectedChannel);
    antennaGraph.Points() = std::move(antennae.points);
    sampleDirection = antennae.sampleDirection;
    peakDirection = antennae.peakDirection;
}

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
    antennaGraph.Draw(painter, false, CSurveyGraph::kNoHighlight);
    DrawInfoPanel(painter);
    DrawAntennaDiagram(painter);
    painter.restore();
}

bool SurveyViewRenderer::SelectChannelAt(int px, int py, int &channel, double &value) const
{
    if (!channelGraph.HitTest(px, py, channel, value))
        return false;
    const std::vector<cSurveyPoint> &points = channelGraph.Points();
    const auto hasBar = [&](int c) {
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
        if (hasBar(c) && (nearest == -1 || distance < nearestDistance)) {
            nearest = c;
            nearestDistance = distance;
        }
    }
    if (nearest != -1)
        channel = nearest;
    return true;
}

std::array<std::string, kInfoRows> SurveyViewRenderer::InfoTexts() const
{
    const std::string selected = selectedChannel == -1
        ? std::string("-")
        : std::to_string(selectedChannel) + " (" + std::to_string(selectedChannelScans) + " scans)";
    return {
        "Average / Peak Window Size: " + std::to_string(shownSettings.windowSize),
        "Completed Scans: " + std::to_string(completedScans),
        "Current Channel: " + std::to_string(store.GetCurrentChannel()),
        "Selected Channel: " + selected,
        "Selected Antenna: " + AntennaText(shownSettings.selectedAntenna),
        "Equipment ID (IMEI): " + store.GetImei(),
    };
}

void SurveyViewRenderer::DrawInfoPanel(QPainter &painter) const
{
    painter.setFont(infoFont);
    painter.setPen(QColor(viewstyle::kText));
    const auto rows = LayoutInfoRows(areas.info);
    const auto texts = InfoTexts();
    for (int i = 0; i < kInfoRows; ++i)
        painter.drawText(ToQRect(rows[i]), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(texts[i]));
}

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
    const QBrush previousBackground = painter.background();
    painter.setBackground(QColor(viewstyle::kPlot));
    for (int element = 0; element < kElementCount; ++element)
        DrawTextAt(painter, d.numbers[element], QString::number(element + 1));
    painter.setBackground(previousBackground);

    // The peak marker goes over the sample marker.
    DrawMarker(painter, d, sampleDirection, meanBrush, kSampleMarkerRadius);
    DrawMarker(painter, d, peakDirection, peakBrush, kPeakMarkerRadius);
}

void SurveyViewRenderer::DrawMarker(QPainter &painter, const AntennaDiagramLayout &diagram,
                                    const cDirection &direction, const QBrush &brush, int radius) const
{
    if (!direction.IsValid())
        return;
    double u = 0.0, v = 0.0;
    direction.GetOffset(u, v);
    const PixelPoint m = DirectionMarkerCentre(diagram, u, v);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(ToQRect({m.x - radius, m.y - radius, m.x + radius, m.y + radius}));
}
