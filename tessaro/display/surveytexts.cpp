// SPDX-License-Identifier: MIT
#include "display/surveytexts.h"

#include "core/displaytext.h"
#include "core/surveypoint.h"
#include "core/surveystore.h"

#include <cstdio>

namespace {

// Builds the tool tips from a title line and, for valid points, a shared block of values, all
// formatted here to one decimal, so -87.46 reads "-87.5 dB". The title is kept when there is
// nothing to show, with a short notice in place of the values. ShownImei stands apart and reads
// the survey store.
std::string Decibels(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.1f dB", value);
    return text;
}

std::string PointValues(const cSurveyPoint &point, const char *countName)
{
    return "Mean: " + Decibels(point.GetMean()) + "\nPeak: " + Decibels(point.GetPeak())
        + "\nLatest: " + Decibels(point.GetLatest()) + "\n" + countName + ": "
        + std::to_string(point.GetSampleCount());
}

}  // namespace

std::string ChannelToolTip(int channel, const cSurveyPoint &point)
{
    const std::string title = "Channel " + std::to_string(channel) + "\n";
    if (!point.IsValid())
        return title + "No samples";
    return title + PointValues(point, "Scans");
}

std::string AntennaToolTip(int element, int channel, const cSurveyPoint &point)
{
    std::string title = "Antenna " + std::to_string(element);
    // Tested before validity, so that without a channel the tip says so rather than reporting
    // missing samples.
    if (channel == -1)
        return title + "\nNo channel selected";
    title += ", channel " + std::to_string(channel) + "\n";
    if (!point.IsValid())
        return title + "No samples";
    return title + PointValues(point, "Samples");
}

std::string HistoryToolTip(int channel, int scan, const std::optional<double> &value)
{
    return "Channel " + std::to_string(channel) + ", scan " + std::to_string(scan) + "\n"
        + (value ? Decibels(*value) : std::string("No sample"));
}

std::string ShownImei(const SurveyStore &store)
{
    if (!store.IsFromFile())
        return store.GetImei();
    // The first non-empty IMEI entry wins. Its text is escaped because it comes from the file;
    // without such an entry the store's own IMEI is returned unmarked.
    for (const cParam &param : store.GetParams()) {
        if (param.key == "IMEI" && !param.value.empty())
            return EscapeControlCharacters(param.value) + " (from file)";
    }
    return store.GetImei();
}
