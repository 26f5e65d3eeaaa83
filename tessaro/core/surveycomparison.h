// SPDX-License-Identifier: MIT
// Two surveys side by side: survey B (say, a second mounting spot) against a reference
// survey A, both seen through the same moving-window statistics that the graphs show.
// Only channels with bars in both surveys are compared; a channel that only one survey
// has is listed, never taken as a value of zero.
#pragma once

#include "core/surveysummary.h"

#include <optional>
#include <string>
#include <vector>

class SurveyStore;
struct StatsSettings;

// One channel that both surveys have.
struct ChannelDifference {
    int channel = 0;
    ChannelLevel reference;  // A
    ChannelLevel compared;   // B
    double MeanChange() const { return compared.mean - reference.mean; }  // B - A
    double PeakChange() const { return compared.peak - reference.peak; }  // B - A
};

// The mean level of each survey's strongest common channels (at most five each, chosen
// by that survey's own means) and how much B's lie above A's.
struct StrongestLevels {
    std::vector<int> referenceChannels;  // strongest first
    std::vector<int> comparedChannels;
    double referenceMean = 0.0;  // the mean of those channels' means
    double comparedMean = 0.0;
    double Change() const { return comparedMean - referenceMean; }
};

// How the arrival on one channel turned from A to B.
struct BearingChange {
    int channel = 0;  // the reference's strongest common channel
    Arrival reference;
    Arrival compared;
    // Degrees, positive clockwise seen from above with Fore up, in (-180, 180].
    double changeDeg = 0.0;
};

struct SurveyComparison {
    std::vector<ChannelDifference> channels;  // common channels, in channel order
    std::vector<int> onlyInReference;         // channels with a bar in A alone
    std::vector<int> onlyInCompared;          // in B alone
    // At most five each: the largest rises of the mean (largest first) and the largest
    // falls (largest first). A channel that did not change is neither.
    std::vector<ChannelDifference> gainers;
    std::vector<ChannelDifference> losers;
    std::optional<StrongestLevels> strongest;  // none without a common channel
    std::optional<BearingChange> bearing;      // none without a common channel
};

inline constexpr std::size_t kComparedStrongestCount = 5;

// Compares B against the reference A, both with the window and antenna of `settings`.
SurveyComparison CompareSurveys(const SurveyStore &reference, const SurveyStore &compared,
                                const StatsSettings &settings);

// The change of bearing from `from` to `to`, in (-180, 180], positive clockwise.
double BearingDifference(double fromDeg, double toDeg);

// One line without line end, for example "B is stronger by 4.2 dB on the five strongest
// channels; the signal arrives 15° further clockwise".
std::string ComparisonVerdict(const SurveyComparison &comparison);

// The comparison as lines of text, each ending in "\n": the table of common channels,
// the channels of one survey alone, gainers and losers, the strongest channels, the
// bearing and the verdict.
std::string FormatSurveyComparison(const SurveyComparison &comparison);

// A difference in dB with its sign and one decimal: "+4.2", "-0.3", "0.0".
std::string SignedDb(double difference);
