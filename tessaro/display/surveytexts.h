// SPDX-License-Identifier: MIT
// Texts the survey view shows on demand: the tool tips of the graphs' bars and of the
// history's cells, and the IMEI of the information panel. The window shows exactly these.
#pragma once

#include <optional>
#include <string>

class cSurveyPoint;
class SurveyStore;

// A channel bar: channel, mean, peak, latest value (dB, one decimal) and the scans in the
// bar; "No samples" for a channel without a bar.
std::string ChannelToolTip(int channel, const cSurveyPoint &point);
// An antenna element's bar for the selected channel (-1 = none): its mean, peak, latest
// value and samples.
std::string AntennaToolTip(int element, int channel, const cSurveyPoint &point);
// A history cell: the channel, the scan and the value, or that the scan has none.
std::string HistoryToolTip(int channel, int scan, const std::optional<double> &value);
// The IMEI of the information panel: the terminal's while surveying; for a survey read
// from a file the one recorded in it, marked "(from file)".
std::string ShownImei(const SurveyStore &store);
