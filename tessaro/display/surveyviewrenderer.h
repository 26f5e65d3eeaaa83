// SPDX-License-Identifier: MIT
// Paints the whole survey view (antenna diagram, antenna graph, information panel and
// channel graph) into any QPainter at any size: the view widget's paint and
// tessaro-cli render use it alike.
#pragma once

#include "core/channelhistory.h"
#include "core/direction.h"
#include "core/surveysettings.h"
#include "display/historypicture.h"
#include "display/surveygraph.h"
#include "display/viewlayout.h"

#include <QBrush>
#include <QFont>
#include <QPen>

class QPainter;
class SurveyStore;

class SurveyViewRenderer {
public:
    // Both must outlive the renderer.
    SurveyViewRenderer(const SurveyStore &store, const SurveySettings &settings);
    // The graphs borrow the renderer's pens and brushes.
    SurveyViewRenderer(const SurveyViewRenderer &) = delete;
    SurveyViewRenderer &operator=(const SurveyViewRenderer &) = delete;

    // Lays the four areas out for a client area of this size.
    void SetClientSize(int width, int height);
    // The channel history pane under the channel graph, off at first; the next Refresh
    // fills it.
    void SetHistoryShown(bool shown);
    bool IsHistoryShown() const { return historyShown; }
    // The history's height in per cent of the lower two thirds of the view, kept within
    // kMinHistoryPercent..kMaxHistoryPercent.
    void SetHistoryPercent(int percent);
    int HistoryPercent() const { return historyPercent; }
    const ChannelHistory &History() const { return history; }
    const HistoryLayout &HistoryPaneLayout() const { return historyLayout; }
    // The view's update step: the statistics of both graphs and both directions for the
    // selected channel (-1 = none) with the settings of the moment, which every Render
    // until the next Refresh shows.
    void Refresh(int selectedChannel);
    // Paints every pixel of the client area.
    void Render(QPainter &painter);

    // A reference survey to compare with, or null for none: Refresh then takes its channel
    // means, drawn as outline markers over the channel graph's bars, its direction for the
    // selected channel, drawn as a hollow marker on the antenna diagram, and a line
    // "Compared with: NAME (+4.2 dB)" for the panel (the change on the strongest channels).
    // The store must outlive the renderer or the next SetReference.
    void SetReference(const SurveyStore *reference, const std::string &name);
    bool HasReference() const { return reference != nullptr; }
    // The panel's comparison line as last refreshed; empty without a reference.
    const std::string &ComparisonText() const { return comparisonText; }

    // The channel that a click on a pixel of the channel graph's plot selects, as last
    // rendered: the channel under it when that one has a bar or no channel has one, else
    // the channel with a bar whose slot middle lies nearest (the lower one of two as
    // near), so that a click between the bars of a sweep with a step never selects a
    // channel without samples. value is the RSSI of the pixel's row. False outside the
    // plot. A click in the history's cells picks the channel of its column the same way.
    bool SelectChannelAt(int px, int py, int &channel, double &value) const;

    // The tool tip of what lies under a pixel, as last rendered: a channel bar, an antenna
    // element's bar or a history cell; empty elsewhere.
    std::string ToolTipAt(int px, int py) const;

    const ViewAreas &Areas() const { return areas; }
    const CSurveyGraph &ChannelGraph() const { return channelGraph; }
    const CSurveyGraph &AntennaGraph() const { return antennaGraph; }
    // Each row's text, top row first.
    std::array<std::string, kInfoRows> InfoTexts() const;
    // The panel's rows and font for texts measured on the device (null: the screen). The
    // font is chosen for the widest texts the survey can come to show, not for the texts
    // of the moment, so that it keeps its size while the numbers change.
    InfoPanelLayout InfoLayout(QPaintDevice *device) const;

private:
    struct InfoValues {
        int windowSize;
        int completedScans;
        int currentChannel;
        int selectedChannel;
        int selectedScans;
        std::string antennaText;
        std::string imei;
    };
    static std::array<std::string, kInfoRows> FormatInfoTexts(const InfoValues &values);
    InfoValues CurrentInfoValues() const;
    void DrawInfoPanel(QPainter &painter) const;
    void DrawAntennaDiagram(QPainter &painter) const;
    void DrawMarker(QPainter &painter, const AntennaDiagramLayout &diagram,
                    const cDirection &direction, const QBrush &brush, int radius) const;
    // The area of the panel's six rows: the whole panel, less a row for the comparison.
    PixelRect InfoRowsArea() const;
    void RefreshReference();
    void DrawReferenceMeans(QPainter &painter) const;
    void DrawComparisonLine(QPainter &painter, const InfoPanelLayout &layout) const;

    const SurveyStore &store;
    const SurveySettings &settings;
    StatsSettings shownSettings;  // those of the last Refresh
    int32_t completedScans = 0;
    int32_t selectedChannelScans = 0;

    PixelRect client;
    ViewAreas areas;
    bool historyShown = false;
    int historyPercent = kDefaultHistoryPercent;
    ChannelHistory history;
    HistoryLayout historyLayout;  // of the last Render
    int selectedChannel = -1;
    CSurveyGraph channelGraph;
    CSurveyGraph antennaGraph;
    cDirection sampleDirection;
    cDirection peakDirection;

    const SurveyStore *reference = nullptr;
    std::string referenceName;
    std::vector<cSurveyPoint> referenceMeans;  // its channel statistics, as last refreshed
    cDirection referenceDirection;             // for the selected channel
    std::string comparisonText;

    // The drawing objects, lent to both graphs.
    QPen axisPen;
    QBrush plotBrush;
    QBrush meanBrush;
    QBrush peakBrush;
    QBrush latestBrush;
    QBrush flagBrush;
    QBrush highlightBrush;
    QFont diagramFont;
};
