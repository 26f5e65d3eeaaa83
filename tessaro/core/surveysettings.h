// SPDX-License-Identifier: MIT
// The survey's run-time settings as the document and the views see them: a narrow
// interface that the main window implements with its control bar, and a plain holder
// for front ends without one (tests, tessaro-cli).
#pragma once

#include "core/sessiontypes.h"

#include <optional>
#include <string>

class SurveySettings {
public:
    virtual ~SurveySettings() = default;

    virtual void GetRange(int &first, int &last) const = 0;
    // The step text read as a decimal number: leading blanks and a sign accepted,
    // reading stops at the first other character, no digits gives 0.
    virtual int GetStep() const = 0;
    virtual int GetWindowSize() const = 0;
    // -1 for all antennae combined, 0..6 for elements 1..7.
    virtual int GetSelectedAntenna() const = 0;
    virtual std::string GetAntennaText() const = 0;
    virtual void SetConnectionState(ConnectionState state) = 0;
};

// The survey settings that the statistics depend on, as they were at one moment.
struct StatsSettings {
    int windowSize = kDefaultWindowSize;
    int selectedAntenna = kAllAntennae;
    int rangeFirst = kFirstChannel;
    int rangeLast = kLastChannel;
    int step = 1;  // as the Step box reads; the sweep takes one below 1 as 1
};
// The values of the moment.
StatsSettings StatsSettingsOf(const SurveySettings &settings);

// The distance between two channels of the sweep for a step as the Step box reads it:
// the box may hold anything, and a step below 1 sweeps every channel.
inline int SweepStride(int step) { return step < 1 ? 1 : step; }

// What the control bar shows for a connection state: whether Start/Stop is enabled, whether
// the session is idle (Reset and the file commands need that), the button's label and the
// status text.
struct ConnectionStateSigns {
    bool startStopEnabled;
    bool idle;
    const char *startStopLabel;
    const char *statusText;
};
// Nothing for a value that is no state (a programming error).
std::optional<ConnectionStateSigns> SignsOfState(ConnectionState state);

// Reads a step text the way the Step box is read.
int ParseStepText(const std::string &text);

// "All" for -1, "1".."7" for elements 0..6; anything else is a programming error.
std::string AntennaText(int selectedAntenna);

// Holds the initial values and lets them be changed; used wherever no control bar exists.
class SurveySettingsHolder : public SurveySettings {
public:
    void GetRange(int &first, int &last) const override;
    int GetStep() const override;
    int GetWindowSize() const override { return windowSize; }
    int GetSelectedAntenna() const override { return selectedAntenna; }
    std::string GetAntennaText() const override;
    void SetConnectionState(ConnectionState state) override;

    int rangeFirst = kFirstChannel;
    int rangeLast = kLastChannel;
    std::string stepText = "1";
    int windowSize = kDefaultWindowSize;
    int selectedAntenna = kAllAntennae;

    // What a control bar would show for the connection state.
    bool startStopEnabled = true;
    bool idle = true;
    std::string startStopLabel = "Start";
    std::string statusText = "Disconnected";
};
