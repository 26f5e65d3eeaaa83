// SPDX-License-Identifier: MIT
// The channel history: for each of the latest scans, the value that the store holds for
// every channel, newest scan first. It is what the waterfall picture and
// `tessaro-cli stats --history` show.
#pragma once

#include "core/sessiontypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SurveyStore;

class ChannelHistory {
public:
    // The most scans a history holds: the store keeps the samples of about as many.
    static constexpr int kMaxScans = 100;

    // Rows, newest scan first; row r holds the scan of age r (0 = the scan in progress).
    int ScanCount() const { return int(scans.size()); }
    // The 8-bit number of the scan of a row, 0 <= row < ScanCount().
    uint8_t ScanNumber(int row) const { return scans[size_t(row)]; }
    // The value of a channel (1..251) in a row's scan; nothing when the scan holds no
    // sample of it, or for a row or channel out of range.
    std::optional<double> Cell(int row, int channel) const;
    // -1 for all antennae combined, else 0..6.
    int Antenna() const { return antenna; }

private:
    friend ChannelHistory GetChannelHistory(const SurveyStore &, int, int);
    int antenna = kAllAntennae;
    std::vector<uint8_t> scans;
    std::vector<double> values;  // ScanCount() x kChannelCount, NaN where nothing is held
};

// The history of the latest `maxScans` scans (1..kMaxScans) of the store for one antenna
// element (0..6) or all combined (-1), which are combined as the statistics combine them:
// the plain mean of the seven dB values. Like the statistics it walks the samples from the
// newest and stops at the first one too old; of two samples of one channel in one scan the
// newer is shown.
ChannelHistory GetChannelHistory(const SurveyStore &store, int antenna,
                                 int maxScans = ChannelHistory::kMaxScans);

// One channel's values, one line per scan, newest first: "scan S age A VALUE" with the
// value as "%.3f", or "missing" in place of it where the scan holds no sample of the
// channel.
std::string FormatChannelHistory(const ChannelHistory &history, int channel);
