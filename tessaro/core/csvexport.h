// Writing a survey as a CSV file: the parameters, an empty line, the column header and one
// line per sample, every line ending in CR LF.
#pragma once

#include <string>

class cParam;
class cRssi;
class LocalTimeOfDayFormatter;
class SurveyStore;

// The whole file's text, as it is written in one piece.
std::string BuildSurveyCsvText(const SurveyStore &store);

// The pieces of that text in their order, each ending in CR LF, for a writer that writes
// a survey while it is taken: one line per parameter, then the empty line and the column
// header, then one line per sample.
void AppendCsvParameterLine(std::string &out, const cParam &param);
void AppendCsvColumnHeader(std::string &out);
void AppendCsvSampleLine(std::string &out, const cRssi &sample, LocalTimeOfDayFormatter &times);

// The name Save As proposes: "Survey_" + IMEI + "_" + the local time of the oldest sample as
// "%Y%m%dT%H%M%S" + ".csv". Only for a store that holds samples.
std::string DefaultSurveyFileName(const SurveyStore &store);
