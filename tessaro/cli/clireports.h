// SPDX-License-Identifier: MIT
// What tessaro-cli's commands report at their end, as values, and their --json documents.
// docs/json.md describes each schema; a change to a document's members changes its
// version there and here.
#pragma once

#include "core/direction.h"
#include "core/surveypoint.h"
#include "core/surveysummary.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class SurveySettings;
class SurveyStore;

// The statistics that stats prints, computed once for the text and for JSON.
struct StatsReport {
    std::string file;
    int window = 10;
    int antenna = -1;  // -1 all combined, 0..6 for elements 1..7
    int rangeFirst = 1, rangeLast = 251;
    std::vector<cSurveyPoint> channels;  // the valid points, by channel
    int completedScans = 0;
    int selectedChannel = -1;  // -1: none
    int selectedChannelScans = 0;
    std::vector<cSurveyPoint> antennae;  // the valid points of the selected channel
    cDirection sampleDirection, peakDirection;
    SurveySummary summary;
};

// The store's statistics under its settings, with `selectedChannel` (1..251, or -1).
StatsReport ComputeStats(const std::string &file, const SurveyStore &store,
                         const SurveySettings &settings, int selectedChannel);

// How a scan ended and where its survey is.
struct ScanReport {
    enum class Ending { Completed, Error, Signal, FileError };
    Ending ending = Ending::Error;
    int exitStatus = 1;
    int signal = 0;  // with Ending::Signal
    int completedScans = 0;
    std::size_t samples = 0;  // samples taken, also those the store no longer holds
    struct File {
        std::string path;  // where the survey is: FILE, or FILE.partial when incomplete
        std::size_t samples = 0;
        bool complete = false;
    };
    std::optional<File> file;              // none without --out or when nothing was measured
    std::optional<SurveySummary> summary;  // none without samples
};

struct RenderReport {
    std::string path;
    int width = 0, height = 0;
    long long bytes = 0;
    int channel = -1;  // -1: none selected
};

// The --json documents: "tessaro.stats/1", "tessaro.summary/1", "tessaro.scan/1" and
// "tessaro.render/1". Each is one line.
std::string StatsJson(const StatsReport &report);
std::string SummaryJson(const SurveySummary &summary);
std::string ScanJson(const ScanReport &report);
std::string RenderJson(const RenderReport &report);
