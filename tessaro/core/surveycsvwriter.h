// SPDX-License-Identifier: MIT
// Writing a survey as CSV text (the format is in surveycsv.h). The whole file at once for
// Save As, or piece by piece for a survey written while it is taken: the head first, then
// each sample line as it comes.
#pragma once

#include "core/param.h"
#include "core/rssi.h"
#include "core/timeformat.h"

#include <string>
#include <vector>

class SurveyStore;

class SurveyCsvWriter {
public:
    // The parameter lines in order, the empty line and the column header, appended to `out`.
    static void AppendHead(std::string &out, const std::vector<cParam> &params);
    // The pieces of the head, for a writer that writes the parameters before the terminal
    // has named itself: one parameter line; the empty line and the column header.
    static void AppendParam(std::string &out, const cParam &param);
    static void AppendColumnHeader(std::string &out);
    // One sample line, appended to `out`. Lines of samples in time order are the
    // cheapest: the writer carries its local-time conversions from one line to the next.
    void AppendSample(std::string &out, const cRssi &sample);

private:
    LocalTimeOfDayFormatter times;
};

// The whole file's text: the head, then every sample of the store, oldest first.
std::string SurveyCsvText(const SurveyStore &store);
