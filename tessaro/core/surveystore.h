// SPDX-License-Identifier: MIT
// The survey store: every sample of a session or a file, the survey's parameters, the
// running scan number, and the moving-window statistics computed from them on demand.
#pragma once

#include "core/direction.h"
#include "core/param.h"
#include "core/rssi.h"
#include "core/storedsamples.h"
#include "core/surveypoint.h"
#include "core/surveysettings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the channel query computes.
struct ChannelStats {
    std::vector<cSurveyPoint> points;  // 251, point k-1 for channel k
    // The smallest sample count among the channels that the sweep visits: the range's
    // first channel and every step after it up to the last.
    int32_t completedScans = 0;
    int32_t selectedChannelScans = 0;  // of the selected channel; 0 for none
};

// What the antenna query computes for one channel.
struct AntennaStats {
    std::vector<cSurveyPoint> points;  // 7, one per element
    cDirection sampleDirection;
    cDirection peakDirection;
};

class SurveyStore {
public:
    // "Update all views" and the document title are left to the owner.
    void SetUpdateViewsHandler(std::function<void()> handler);
    void SetTitleHandler(std::function<void(const std::string &)> handler);
    // Tells the owner to update all views.
    void UpdateAllViews() const;

    // Empties the store, seeds the default parameters, sets the title "Untitled" and
    // updates all views.
    void ResetSurvey();
    // Takes over the survey of `read` (samples, parameters, scan, channel, IMEI, fromFile)
    // in one step, keeping this store's handlers; `read` is left empty. Updates no view:
    // the owner does, once. For a survey read elsewhere, e.g. on a worker thread.
    void AdoptSurvey(SurveyStore &&read);
    // Appends; an existing key is never replaced.
    void AddParam(const std::string &key, const std::string &value);
    // Gives the first parameter of that key the value, or appends one when none has it.
    void SetParam(const std::string &key, const std::string &value);
    // A channel outside 1..251 is a programming error; such a sample is not stored.
    void AddSample(SampleTime time, uint8_t scan, int32_t channel, const RssiValues &values,
                   bool updateViews);
    // AddSample with ValuesOfTenths(tenths), without updating the views: what a file
    // written with one decimal holds, stored without converting it to doubles first.
    void AddSampleOfTenths(SampleTime time, uint8_t scan, int32_t channel, const RssiTenths &tenths);
    // Advances the scan number and drops samples more than 100 scans old.
    void StartNewScan();

    // The statistics with the window, antenna and range of `settings`; selectedChannel is
    // 1..251 or -1 for none.
    ChannelStats GetChannelStats(const StatsSettings &settings, int32_t selectedChannel) const;
    // For one channel (or -1: nothing matches), with the window of `settings`.
    AntennaStats GetAntennaStats(const StatsSettings &settings, int32_t channel) const;

    bool HasData() const { return !samples.empty(); }
    bool IsFromFile() const { return fromFile; }
    int32_t GetCurrentChannel() const { return currentChannel; }
    std::string GetImei() const { return imei; }
    // Only when HasData is true.
    SampleTime GetFirstSampleTime() const;

    // Written by the session and the CSV reader.
    uint8_t GetCurrentScan() const { return currentScan; }
    void SetCurrentScan(uint8_t scan) { currentScan = scan; }
    void SetCurrentChannel(int32_t channel) { currentChannel = channel; }
    void SetImei(const std::string &text) { imei = text; }
    void SetFromFile(bool value) { fromFile = value; }

    // Oldest first, read back as cRssi values.
    const StoredSamples &GetSamples() const { return samples; }
    const std::vector<cParam> &GetParams() const { return params; }

    // Samples older than this many scans are dropped by StartNewScan: the largest window
    // still finds all of its own.
    static constexpr int kKeptScanAge = kMaxWindowSize;

private:
    int AgeOf(const cRssi &sample) const { return uint8_t(currentScan - sample.scan); }
    // Takes the samples of the window into `points` (one per channel), newest first and
    // at most `window` per channel, through takeSample(point, sample) (a sample as
    // StoredSamples::VisitNewestFirst hands it out).
    template <typename TakeSample>
    void AddWindow(int window, std::vector<cSurveyPoint> &points, TakeSample takeSample) const;

    std::function<void()> updateViewsHandler;
    std::function<void(const std::string &)> titleHandler;

    StoredSamples samples;
    std::vector<cParam> params;
    uint8_t currentScan = 0;
    int32_t currentChannel = 1;
    std::string imei = "Unknown IMEI";
    bool fromFile = false;
};
