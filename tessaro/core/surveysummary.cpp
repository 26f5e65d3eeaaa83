// SPDX-License-Identifier: MIT
#include "core/surveysummary.h"

#include "core/onedecimal.h"
#include "core/surveystore.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <numbers>

namespace {

// Boils a survey down to a few figures and then to text. SummarizeSurvey ranks the channels that
// have values by mean, finds the widest gap between mean and peak, and takes the arrival from the
// antenna statistics of the strongest channel; FormatSurveySummary writes the lines and leaves out
// parts that are absent. The scan and sample totals cover the whole store, the other figures only
// the window of the settings.
constexpr std::size_t kStrongestCount = 5;

// Values in dB with one decimal, and the fraction with two, always with a decimal point:
// the summary reads the same in every locale.
std::string Db(double value)
{
    char text[kOneDecimalMaxChars];
    return std::string(text, WriteOneDecimal(text, value));
}

std::string Fraction(double value)
{
    // Whole hundredths keep the locale out of it: 0.07 becomes 7, and the extra zero makes that
    // "0.07" rather than "0.7".
    const long hundredths = std::lround(std::clamp(value, 0.0, 1.0) * 100.0);
    return std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "")
        + std::to_string(hundredths % 100);
}

std::string Padded(const std::string &text, std::size_t width)
{
    // Text already wider than `width` stays as it is; the comparison keeps the unsigned difference
    // from wrapping.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace

Arrival ArrivalFrom(const cDirection &direction)
{
    Arrival arrival;
    if (!direction.IsValid())
        return arrival;
    double u = 0.0, v = 0.0;  // u towards Starboard, v towards Fore, as the diagram draws them
    direction.GetOffset(u, v);
    // With u as the first argument the angle runs clockwise from Fore: u = 1, v = 0 gives 90, and
    // u = -1, v = 0 gives -90, which becomes 270.
    double bearing = std::atan2(u, v) * 180.0 / std::numbers::pi;
    if (bearing < 0.0)
        bearing += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    arrival.bearingDeg = bearing >= 360.0 ? 0.0 : bearing;
    arrival.offCentre = std::min(1.0, std::hypot(u, v));
    return arrival;
}

SurveySummary SummarizeSurvey(const SurveyStore &store, const StatsSettings &settings)
{
    SurveySummary summary;
    // One bit for each scan number; scans that share a number after a wrap count once.
    std::bitset<256> scans;
    for (const cRssi &sample : store.GetSamples())
        scans.set(sample.scan);
    summary.scans = int(scans.count());
    summary.samples = store.GetSamples().size();

    std::vector<ChannelLevel> levels;
    for (const cSurveyPoint &point : store.GetChannelStats(settings, -1).points) {
        if (point.IsValid())
            levels.push_back({int(point.GetIndex()), point.GetMean(), point.GetPeak()});
    }
    // The strongest channel and the maximum below both need at least one level.
    if (levels.empty())
        return summary;

    // Equal means keep channel order, so the result does not depend on the sort.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const ChannelLevel &a, const ChannelLevel &b) { return a.mean > b.mean; });
    summary.strongest.assign(levels.begin(),
                             levels.begin() + std::min(kStrongestCount, levels.size()));
    summary.widestSpread =
        *std::max_element(levels.begin(), levels.end(), [](const auto &a, const auto &b) {
            // On equal spreads the higher channel ranks as the smaller, so the lowest one wins: of
            // channels 12 and 40, both at 6 dB, 12 is taken.
            return a.peak - a.mean < b.peak - b.mean
                || (a.peak - a.mean == b.peak - b.mean && a.channel > b.channel);
        });

    const AntennaStats antennae =
        store.GetAntennaStats(settings, summary.strongest.front().channel);
    if (antennae.sampleDirection.IsValid())
        summary.arrival = ArrivalFrom(antennae.sampleDirection);
    return summary;
}

std::string FormatSurveySummary(const SurveySummary &summary)
{
    const auto plural = [](auto count, const char *word) {
        return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
    };
    std::string text = "Survey: " + plural(summary.scans, "scan") + ", "
        + plural(summary.samples, "sample") + "\n";
    if (summary.strongest.empty())
        return text + "No channel has samples in the window.\n";
    text += "Strongest channels by mean:\n";
    for (const ChannelLevel &level : summary.strongest) {
        text += "  channel " + Padded(std::to_string(level.channel), 3) + "  mean "
            + Padded(Db(level.mean), 6) + " dB  peak " + Padded(Db(level.peak), 6) + " dB\n";
    }
    if (summary.widestSpread) {
        const ChannelLevel &w = *summary.widestSpread;
        text += "Widest mean-to-peak spread: channel " + std::to_string(w.channel) + ", "
            + Db(w.peak - w.mean) + " dB (mean " + Db(w.mean) + ", peak " + Db(w.peak) + ")\n";
    }
    if (summary.arrival) {
        // Rounding can reach 360, as for 359.7, and the remainder brings that back to 0.
        const long bearing = std::lround(summary.arrival->bearingDeg) % 360;
        text += "Arrival of channel " + std::to_string(summary.strongest.front().channel)
            + ": bearing " + std::to_string(bearing) + " degrees clockwise from Fore, off-centre "
            + Fraction(summary.arrival->offCentre) + "\n";
    }
    return text;
}
