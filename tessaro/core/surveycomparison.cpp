// SPDX-License-Identifier: MIT
#include "core/surveycomparison.h"

#include "core/onedecimal.h"
#include "core/surveystore.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The bar of every channel, or nothing where the channel has no bar.
using ChannelBars = std::array<std::optional<ChannelLevel>, kLastChannel>;

// Each valid point lands in the slot of its channel counted from kFirstChannel. Slots without a
// valid point stay empty, so CompareSurveys can tell a channel that was not measured from one with
// a level of zero.
ChannelBars BarsOf(const SurveyStore &store, const StatsSettings &settings)
{
    ChannelBars bars;
    for (const cSurveyPoint &point : store.GetChannelStats(settings, -1).points) {
        if (point.IsValid())
            bars[size_t(point.GetIndex() - kFirstChannel)] =
                ChannelLevel{int(point.GetIndex()), point.GetMean(), point.GetPeak()};
    }
    return bars;
}

// The common channels sorted by one survey's means, strongest first; equal means keep
// channel order.
std::vector<ChannelLevel> StrongestFirst(const std::vector<ChannelDifference> &channels,
                                         ChannelLevel ChannelDifference::*survey)
{
    std::vector<ChannelLevel> levels;
    for (const ChannelDifference &difference : channels)
        levels.push_back(difference.*survey);
    std::stable_sort(levels.begin(), levels.end(),
                     [](const ChannelLevel &a, const ChannelLevel &b) { return a.mean > b.mean; });
    // The std::min keeps resize from growing the list: with three common channels it stays at
    // three and no default levels enter the mean.
    levels.resize(std::min(levels.size(), kComparedStrongestCount));
    return levels;
}

// Averages the dB figures arithmetically, so -60 and -70 give -65, and appends the channel numbers
// in the order of `levels`. The list must not be empty, since the division would then be 0/0;
// CompareSurveys returns before that can happen.
double MeanOf(const std::vector<ChannelLevel> &levels, std::vector<int> &channels)
{
    double sum = 0.0;
    for (const ChannelLevel &level : levels) {
        sum += level.mean;
        channels.push_back(level.channel);
    }
    return sum / double(levels.size());
}

// Each survey picks by its own means, so the two channel lists can differ, but both are cut from
// the same common channels and so have equal length.
StrongestLevels StrongestOf(const std::vector<ChannelDifference> &channels)
{
    StrongestLevels strongest;
    strongest.referenceMean =
        MeanOf(StrongestFirst(channels, &ChannelDifference::reference), strongest.referenceChannels);
    strongest.comparedMean =
        MeanOf(StrongestFirst(channels, &ChannelDifference::compared), strongest.comparedChannels);
    return strongest;
}

std::optional<Arrival> ArrivalOn(const SurveyStore &store, const StatsSettings &settings, int channel)
{
    const AntennaStats antennae = store.GetAntennaStats(settings, channel);
    // Without a valid direction there is no arrival, and CompareSurveys then leaves the bearing
    // out.
    if (!antennae.sampleDirection.IsValid())
        return std::nullopt;
    return ArrivalFrom(antennae.sampleDirection);
}

std::string OneDecimal(double value)
{
    char text[kOneDecimalMaxChars];
    // WriteOneDecimal returns the end of what it wrote, so the string is built from a pointer pair
    // and needs no terminating NUL.
    return std::string(text, WriteOneDecimal(text, value));
}

const char *CountWord(std::size_t count)
{
    // Indexed by the count itself. The words carry their own trailing space so that an empty entry
    // leaves no double blank; the table must grow with kComparedStrongestCount, or larger counts
    // go unnamed.
    static const char *const kWords[] = {"", "", "two ", "three ", "four ", "five "};
    return count < std::size(kWords) ? kWords[count] : "";
}

}  // namespace

double BearingDifference(double fromDeg, double toDeg)
{
    // fmod keeps the sign of the difference and stays within 360 either way, so one correction is
    // enough. From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340,
    // which becomes -20. Exactly -180 becomes 180, so a half turn has one form.
    double change = std::fmod(toDeg - fromDeg, 360.0);
    if (change <= -180.0)
        change += 360.0;
    else if (change > 180.0)
        change -= 360.0;
    return change;
}

SurveyComparison CompareSurveys(const SurveyStore &reference, const SurveyStore &compared,
                                const StatsSettings &settings)
{
    SurveyComparison comparison;
    const ChannelBars a = BarsOf(reference, settings);
    const ChannelBars b = BarsOf(compared, settings);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] && b[i])
            comparison.channels.push_back({a[i]->channel, *a[i], *b[i]});
        else if (a[i])
            comparison.onlyInReference.push_back(a[i]->channel);
        else if (b[i])
            comparison.onlyInCompared.push_back(b[i]->channel);
    }
    // Leaves `strongest` and `bearing` unset, and protects the division in MeanOf and the front()
    // below from empty lists.
    if (comparison.channels.empty())
        return comparison;

    // Sorted as a copy, because comparison.channels has to stay in channel order for the table.
    std::vector<ChannelDifference> byChange = comparison.channels;
    std::stable_sort(byChange.begin(), byChange.end(), [](const auto &x, const auto &y) {
        return x.MeanChange() > y.MeanChange();
    });
    for (const ChannelDifference &d : byChange) {
        if (d.MeanChange() > 0.0 && comparison.gainers.size() < kComparedStrongestCount)
            comparison.gainers.push_back(d);
    }
    // Walking backwards meets the largest fall first. Equal falls therefore come out in descending
    // channel order, while equal gains keep ascending order.
    for (auto d = byChange.rbegin(); d != byChange.rend(); ++d) {
        if (d->MeanChange() < 0.0 && comparison.losers.size() < kComparedStrongestCount)
            comparison.losers.push_back(*d);
    }

    comparison.strongest = StrongestOf(comparison.channels);

    // Both surveys are asked about this one channel, even if B is strongest elsewhere, so that the
    // two directions are comparable.
    const int channel = comparison.strongest->referenceChannels.front();
    const std::optional<Arrival> from = ArrivalOn(reference, settings, channel);
    const std::optional<Arrival> to = ArrivalOn(compared, settings, channel);
    if (from && to)
        comparison.bearing =
            BearingChange{channel, *from, *to, BearingDifference(from->bearingDeg, to->bearingDeg)};
    return comparison;
}

std::string SignedDb(double difference)
{
    // The zero test is made on the rounded text: -0.04 would otherwise show as "-0.0", and 0.04 as
    // "+0.0".
    const std::string text = OneDecimal(difference);
    if (text == "0.0" || text == "-0.0")
        return "0.0";
    return difference > 0.0 ? "+" + text : text;
}

std::string ComparisonVerdict(const SurveyComparison &comparison)
{
    if (!comparison.strongest)
        return "A and B have no channel with samples in common";
    const StrongestLevels &strongest = *comparison.strongest;
    const std::size_t count =
        std::min(strongest.referenceChannels.size(), strongest.comparedChannels.size());
    const std::string which = count == 1
        ? std::string("the strongest channel")
        : std::string("the ") + CountWord(count) + "strongest channels";
    std::string verdict;
    // The wording follows the rounded text rather than the number, so it cannot claim a gain of
    // 0.0 dB. Its first character is the sign, which substr(1) drops because "stronger" or
    // "weaker" already says it.
    const std::string change = SignedDb(strongest.Change());
    if (change == "0.0")
        verdict = "B is as strong as A on " + which;
    else if (change.front() == '+')
        verdict = "B is stronger by " + change.substr(1) + " dB on " + which;
    else
        verdict = "B is weaker by " + change.substr(1) + " dB on " + which;

    if (comparison.bearing) {
        // Rounded before the test, so a turn of 0.4 degrees counts as the same bearing.
        const long degrees = std::lround(comparison.bearing->changeDeg);
        if (degrees == 0)
            verdict += "; the signal arrives from the same bearing";
        else
            verdict += "; the signal arrives " + std::to_string(std::labs(degrees)) + "\u00b0 further "
                + (degrees > 0 ? "clockwise" : "anticlockwise");
    }
    return verdict;
}

namespace {

std::string Padded(const std::string &text, std::size_t width)
{
    // Comparing first avoids wrapping the unsigned subtraction. Text wider than the column is kept
    // whole and pushes the row out.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string ChannelList(const std::vector<int> &channels)
{
    if (channels.empty())
        return "none";
    std::string text;
    for (int channel : channels)
        text += (text.empty() ? "" : ", ") + std::to_string(channel);
    return text;
}

std::string ChangeList(const std::vector<ChannelDifference> &changes)
{
    if (changes.empty())
        return "none";
    std::string text;
    for (const ChannelDifference &d : changes)
        text += (text.empty() ? "" : ", ") + std::to_string(d.channel) + " (" + SignedDb(d.MeanChange()) + " dB)";
    return text;
}

std::string Degrees(double degrees)
{
    // The remainder is taken after rounding, so 359.6 prints as 0 and not 360.
    return std::to_string(std::lround(degrees) % 360);
}

}  // namespace

std::string FormatSurveyComparison(const SurveyComparison &comparison)
{
    // The widths below follow this header: 7 for "channel", then 8 for each further column
    // including its two leading blanks.
    std::string text = "channel  mean A  mean B  change  peak A  peak B  change\n";
    for (const ChannelDifference &d : comparison.channels) {
        text += Padded(std::to_string(d.channel), 7) + Padded(OneDecimal(d.reference.mean), 8)
            + Padded(OneDecimal(d.compared.mean), 8) + Padded(SignedDb(d.MeanChange()), 8)
            + Padded(OneDecimal(d.reference.peak), 8) + Padded(OneDecimal(d.compared.peak), 8)
            + Padded(SignedDb(d.PeakChange()), 8) + "\n";
    }
    text += "Only in A: " + ChannelList(comparison.onlyInReference) + "\n";
    text += "Only in B: " + ChannelList(comparison.onlyInCompared) + "\n";
    text += "B gains most on: " + ChangeList(comparison.gainers) + "\n";
    text += "B loses most on: " + ChangeList(comparison.losers) + "\n";
    if (const auto &s = comparison.strongest) {
        text += "Strongest channels of A: " + ChannelList(s->referenceChannels) + ", mean "
            + OneDecimal(s->referenceMean) + " dB\n";
        text += "Strongest channels of B: " + ChannelList(s->comparedChannels) + ", mean "
            + OneDecimal(s->comparedMean) + " dB\n";
        text += "Difference on the strongest channels: " + SignedDb(s->Change()) + " dB\n";
    }
    if (const auto &b = comparison.bearing) {
        // Rounded from the exact change, so it can differ by one from the printed bearings: 10.4
        // and 20.6 print as 10 and 21, with a change of +10.
        const long change = std::lround(b->changeDeg);
        text += "Bearing on channel " + std::to_string(b->channel) + ": A " + Degrees(b->reference.bearingDeg)
            + ", B " + Degrees(b->compared.bearingDeg) + " degrees clockwise from Fore, change "
            + (change > 0 ? "+" : "") + std::to_string(change) + " degrees\n";
    }
    text += "Verdict: " + ComparisonVerdict(comparison) + "\n";
    return text;
}
