// SPDX-License-Identifier: MIT
// The survey view's colours and fonts, shared by its two graphs, its panel and its diagram.
#pragma once

#include <QColor>
#include <QFont>
#include <QRgb>

namespace viewstyle {

inline constexpr QRgb kAxis = qRgb(255, 255, 255);         // axes, ticks, hexagon outline
inline constexpr QRgb kPlot = qRgb(99, 99, 99);            // plot background, hexagon fill
inline constexpr QRgb kMean = qRgb(12, 186, 192);          // mean bars, sample direction
inline constexpr QRgb kPeak = qRgb(224, 0, 0);             // mean-to-peak bars, peak direction
inline constexpr QRgb kLatest = qRgb(0, 0, 0);             // latest-value marks
inline constexpr QRgb kFlag = qRgb(51, 245, 0);            // dot under the newest sample's channel
inline constexpr QRgb kHighlight = qRgb(255, 157, 0);      // frame of the selected channel's bar
inline constexpr QRgb kBackground = qRgb(0, 17, 34);       // the view, and behind all text
inline constexpr QRgb kText = qRgb(12, 186, 192);          // all text
inline constexpr QRgb kReference = qRgb(255, 240, 140);    // outlines of a reference survey

inline constexpr int kAxisPenWidth = 3;
inline constexpr int kGraphFontPixels = 12;
inline constexpr int kDiagramFontPixels = 12;
// The information panel's font is as large as its room allows, up to kInfoMaxFontPixels
// (viewlayout.h).

// Bold sans-serif at a height in pixels; any sans-serif face of the system serves.
QFont BoldSansFont(int pixelSize);

} // namespace viewstyle
