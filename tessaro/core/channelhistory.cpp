// SPDX-License-Identifier: MIT
#include "core/channelhistory.h"

#include "core/surveypoint.h"
#include "core/surveystore.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <limits>

// Turns the stored samples, walked from the newest back, into a table of scans by channels, and
// prints one channel of it as text. GetChannelHistory finds the row count in a first pass, fills
// the table with NaN, then puts sample values over the NaNs in a second pass. Cell is the way back
// out: it turns NaN and out-of-range requests alike into an empty optional, which
// FormatChannelHistory writes as "missing".
std::optional<double> ChannelHistory::Cell(int row, int channel) const
{
    if (row < 0 || row >= ScanCount() || channel < kFirstChannel || channel > kLastChannel)
        return std::nullopt;
    const double value = values[size_t(row) * kChannelCount + size_t(channel - kFirstChannel)];
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

ChannelHistory GetChannelHistory(const SurveyStore &store, int antenna, int maxScans)
{
    assert(antenna >= kAllAntennae && antenna < kElementCount
           && "channelhistory: antenna out of range");
    if (antenna < kAllAntennae || antenna >= kElementCount)
        antenna = kAllAntennae;
    maxScans = std::clamp(maxScans, 1, ChannelHistory::kMaxScans);

    ChannelHistory history;
    history.antenna = antenna;
    const uint8_t current = store.GetCurrentScan();
    const StoredSamples &samples = store.GetSamples();
    // The row count is the oldest age met: first find it, then fill.
    int rows = 0;
    for (auto it = samples.rbegin(); it != samples.rend(); ++it) {
        // The cast back to 8 bits undoes the promotion to int, so an age stays right when the scan
        // number wraps: current 2 and scan 254 give 4, not -252.
        const int age = uint8_t(current - it->scan);
        if (age >= maxScans)
            break;
        // Scans without samples that lie between others still get a row: ages 0 and 3 alone make
        // four rows, the middle two left all NaN.
        rows = std::max(rows, age + 1);
    }
    history.scans.resize(size_t(rows));
    for (int row = 0; row < rows; ++row)
        history.scans[size_t(row)] = uint8_t(current - row);
    history.values.assign(size_t(rows) * kChannelCount, std::numeric_limits<double>::quiet_NaN());

    // Same order and same cut-off as the first pass, so an age that gets past the break is below
    // rows, the row count values was sized for.
    for (auto it = samples.rbegin(); it != samples.rend(); ++it) {
        const cRssi &sample = *it;
        const int age = uint8_t(current - sample.scan);
        if (age >= maxScans)
            break;
        double &cell =
            history.values[size_t(age) * kChannelCount + size_t(sample.channel - kFirstChannel)];
        if (!std::isnan(cell))
            continue;  // a newer sample of this channel in this scan was taken
        // One sample in a point gives its value exactly as a bar's latest value.
        cSurveyPoint point;
        point.SetIndex(sample.channel);
        if (antenna == kAllAntennae)
            point.AddValues(sample.rssi.data(), kElementCount);
        else
            point.AddValue(sample.rssi[size_t(antenna)]);
        cell = point.GetLatest();
    }
    return history;
}

std::string FormatChannelHistory(const ChannelHistory &history, int channel)
{
    std::string text;
    for (int row = 0; row < history.ScanCount(); ++row) {
        char line[64];
        const std::optional<double> value = history.Cell(row, channel);
        if (value)
            std::snprintf(line, sizeof line, "scan %d age %d %.3f\n", int(history.ScanNumber(row)),
                          row, *value);
        else
            std::snprintf(line, sizeof line, "scan %d age %d missing\n",
                          int(history.ScanNumber(row)), row);
        text += line;
    }
    return text;
}
