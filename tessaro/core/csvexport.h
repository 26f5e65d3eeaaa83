// Writing a survey as a CSV file: the parameters, an empty line, the column header and one
// line per sample, every line ending in CR LF.
#pragma once

#include <string>

class SurveyStore;

// The whole file's text, as it is written in one piece.
std::string BuildSurveyCsvText(const SurveyStore &store);
