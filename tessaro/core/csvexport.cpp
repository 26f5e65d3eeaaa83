#include "core/csvexport.h"

#include "core/csvcolumns.h"
#include "core/filereplace.h"
#include "core/tessarodoc.h"

#include <string_view>

namespace {
constexpr std::string_view kCrLf = "\r\n";

// The file's lines end in CR LF on every platform. A line break inside a value is part of
// the value: it stays as it is, inside the quotes the field gets.
void AppendParameterLines(std::string &out, const SurveyStore &store)
{
    for (const cParam &param : store.GetParams()) {
        out += param.ToCsvLine();
        out += kCrLf;
    }
}

void AppendColumnHeaderLine(std::string &out)
{
    const char *separator = "";
    for (const char *name : kColumnNames) {
        out += separator;
        out += name;
        separator = ",";
    }
    out += kCrLf;
}
}

std::string BuildSurveyCsvText(const SurveyStore &store)
{
    std::string text;
    AppendParameterLines(text, store);
    text += kCrLf;
    AppendColumnHeaderLine(text);
    store.AppendSamplesCsv(text, kCrLf);
    return text;
}

bool CTessaroDoc::ExportCsv(const std::string &path)
{
    WaitCursor wait(prompts);
    Log(MessageType::Information, "Exporting to CSV file '" + path + "'");
    // Written beside the file and renamed into place, so an existing survey is replaced
    // only by a complete one.
    if (const std::string why = WhyFileCannotBeReplaced(path); !why.empty()) {
        ReportError("Error opening file '" + path + "' : " + why, DocumentPrompts::Icon::Warning);
        return false;
    }
    if (const std::string why = ReplaceFileContent(path, BuildSurveyCsvText(store)); !why.empty()) {
        ReportError("Error writing file '" + path + "' : " + why, DocumentPrompts::Icon::Warning);
        return false;
    }
    surveyFile = path;
    unsavedSamples = false;
    return true;
}

std::string DefaultSurveyFileName(const SurveyStore &store)
{
    return "Survey_" + store.GetImei() + "_"
        + FormatLocalTime(store.GetFirstSampleTime(), "%Y%m%dT%H%M%S") + ".csv";
}
