// SPDX-License-Identifier: MIT
#include "core/surveysettings.h"

#include <cassert>
#include <cctype>
#include <climits>

// Turns the raw state of the survey's controls into values and texts: the step text into an int,
// an antenna number into its label, a connection state into the button and status signs. The
// holder keeps plain fields and answers through the same free functions. A value outside the known
// ones trips an assert; with asserts compiled out it gives "Error", or leaves the holder's signs
// as they were.
int ParseStepText(const std::string &text)
{
    size_t i = 0;
    // The cast matters: isspace and isdigit are undefined for a negative char.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)  // saturate rather than overflow on absurd input
            value = static_cast<long long>(INT_MAX) + 1;
    }
    // A saturated value of 2147483648 negates to exactly INT_MIN, so "-99999999999" gives
    // -2147483648, while the same digits without the sign are cut to 2147483647.
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

StatsSettings StatsSettingsOf(const SurveySettings &settings)
{
    StatsSettings values;
    values.windowSize = settings.GetWindowSize();
    values.selectedAntenna = settings.GetSelectedAntenna();
    settings.GetRange(values.rangeFirst, values.rangeLast);
    // Kept as read, so 0 or a negative step can stand here; SweepStride turns it into 1 where it
    // is used.
    values.step = settings.GetStep();
    return values;
}

std::string AntennaText(int selectedAntenna)
{
    if (selectedAntenna == kAllAntennae)
        return "All";
    if (selectedAntenna >= 0 && selectedAntenna < kElementCount)
        return std::to_string(selectedAntenna + 1);
    assert(!"surveysettings: selected antenna out of range");
    return "Error";
}

void SurveySettingsHolder::GetRange(int &first, int &last) const
{
    first = rangeFirst;
    last = rangeLast;
}

int SurveySettingsHolder::GetStep() const { return ParseStepText(stepText); }

std::string SurveySettingsHolder::GetAntennaText() const { return AntennaText(selectedAntenna); }

std::optional<ConnectionStateSigns> SignsOfState(ConnectionState state)
{
    switch (state) {
    case ConnectionState::Disconnected:
        return ConnectionStateSigns{true, true, "Start", "Disconnected"};
    case ConnectionState::Connecting:
        // Stop ends the identification (or the pause before resuming after a fault).
        return ConnectionStateSigns{true, false, "Stop", "Connecting"};
    case ConnectionState::Connected:
        return ConnectionStateSigns{true, false, "Stop", "Connected"};
    }
    assert(!"surveysettings: unknown connection state");
    return std::nullopt;
}

void SurveySettingsHolder::SetConnectionState(ConnectionState state)
{
    const auto signs = SignsOfState(state);
    if (!signs)
        return;
    startStopEnabled = signs->startStopEnabled;
    idle = signs->idle;
    startStopLabel = signs->startStopLabel;
    statusText = signs->statusText;
}
