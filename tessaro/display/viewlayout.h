// SPDX-License-Identifier: MIT
// Where the survey view puts things, in whole pixels: its four areas, the rows of the
// information panel, and the antenna diagram with its labels, hexagon, element numbers and
// direction markers.
#pragma once

#include "display/pixelgeometry.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

// The upper third holds the diagram, the antenna graph and the panel side by side; the
// channel graph takes the rest, or with the history shown the history takes historyPercent
// per cent of the rest at its bottom.
struct ViewAreas {
    PixelRect diagram;
    PixelRect antennaGraph;
    PixelRect info;
    PixelRect channelGraph;
    PixelRect history;  // empty unless the history is shown
};

// The history's share of the lower two thirds: its default and the range that the user may
// drag it in.
inline constexpr int kDefaultHistoryPercent = 40;
inline constexpr int kMinHistoryPercent = 10;
inline constexpr int kMaxHistoryPercent = 80;
ViewAreas LayoutView(const PixelRect &client, bool withHistory = false,
                     int historyPercent = kDefaultHistoryPercent);

inline constexpr int kInfoRows = 6;

// The text rectangle of each panel row, top row first: six equal rows inside a margin on
// the left and at the top and bottom (15 pixels in the full-size panel).
std::array<PixelRect, kInfoRows> LayoutInfoRows(const PixelRect &infoArea, int margin = 15);

inline constexpr int kInfoMaxFontPixels = 18;
inline constexpr int kInfoMinFontPixels = 7;
inline constexpr int kInfoNarrowMargin = 4;

struct InfoPanelLayout {
    int fontPixels = kInfoMaxFontPixels;
    std::array<PixelRect, kInfoRows> rows;
    // False when even the smallest font does not fit: the texts are then cut at their rows.
    bool fits = true;
};

// Measures a text in the panel's font at a pixel size.
using InfoTextMeasure = std::function<TextExtent(int fontPixels, std::string_view text)>;

// The largest font of at most 18 pixels in which each text fits its row (the widths and the
// font's line height), with the 15-pixel margins where they leave the room and the narrow
// ones where they do not.
InfoPanelLayout FitInfoPanel(const PixelRect &infoArea,
                             const std::array<std::string, kInfoRows> &texts,
                             const InfoTextMeasure &measure);

struct AntennaDiagramLayout {
    PixelPoint centre;
    int radius = 0;  // of the hexagon's corners
    // Top-left corners of the four side labels.
    PixelPoint fore, aft, port, starboard;
    // The corners from the top one clockwise, the top one again at the end.
    std::array<PixelPoint, 7> hexagon;
    // Top-left corners of the element numbers 1 to 7, each facing its element's edge (the
    // centre for 7).
    std::array<PixelPoint, 7> numbers;
};

// `metrics` measures in the diagram's font.
AntennaDiagramLayout LayoutAntennaDiagram(const PixelRect &area, const TextMetrics &metrics);

// The centre of a direction marker for a direction offset (u, v), +v upward: an offset of
// length 1 (one outer element alone) lands on the middle of that element's hexagon edge.
PixelPoint DirectionMarkerCentre(const AntennaDiagramLayout &diagram, double u, double v);

inline constexpr int kSampleMarkerRadius = 7;
inline constexpr int kPeakMarkerRadius = 6;
