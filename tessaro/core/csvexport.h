// Writing a survey as a CSV file: the parameters, an empty line, the column header and one
// line per sample, every line ending in CR LF.
#pragma once

#include <string>

class SurveyStore;

// The whole file's text, as it is written in one piece.
std::string BuildSurveyCsvText(const SurveyStore &store);

// The name Save As proposes: "Survey_" + IMEI + "_" + the local time of the oldest sample as
// "%Y%m%dT%H%M%S" + ".csv". Only for a store that holds samples.
std::string DefaultSurveyFileName(const SurveyStore &store);
