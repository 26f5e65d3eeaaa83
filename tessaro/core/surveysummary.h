// SPDX-License-Identifier: MIT
// A short answer for an installer at the end of a survey: how much was measured, the
// strongest channels, the least steady one, and where the strongest signal comes from.
// Computed from the same moving-window statistics that the graphs show.
#pragma once

#include "core/direction.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class SurveyStore;
struct StatsSettings;

struct ChannelLevel {
    int channel = 0;
    double mean = 0.0;
    double peak = 0.0;
};

// The arrival direction as a bearing and how far from straight above it lies.
struct Arrival {
    // Degrees clockwise from Fore, 0 <= bearing < 360 (90 is Starboard, 180 Aft, 270 Port).
    double bearingDeg = 0.0;
    // 0 when the signal comes from straight above the antenna, 1 when it comes from as
    // low as the outer elements point (60 degrees above the horizon) or lower. Near 0
    // the bearing means little.
    double offCentre = 0.0;
};

struct SurveySummary {
    int scans = 0;  // scan numbers among the samples
    std::size_t samples = 0;
    std::vector<ChannelLevel> strongest;       // by mean, strongest first, at most five
    std::optional<ChannelLevel> widestSpread;  // largest peak minus mean
    std::optional<Arrival> arrival;            // of the strongest channel
};

// The arrival for a direction estimate: its offset (u towards Starboard, v towards
// Fore) as a bearing and an off-centre fraction.
Arrival ArrivalFrom(const cDirection &direction);

// Summarises the store with the window and the antenna of `settings`.
SurveySummary SummarizeSurvey(const SurveyStore &store, const StatsSettings &settings);

// The summary as a few lines of text, each ending in "\n".
std::string FormatSurveySummary(const SurveySummary &summary);
