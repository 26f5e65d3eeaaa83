#include "core/csvexport.h"

#include "core/csvcolumns.h"
#include "core/tessarodoc.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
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
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        ReportError("Error opening file '" + path + "' : " + std::strerror(errno),
                    DocumentPrompts::Icon::Warning);
        return false;
    }
    const std::string text = BuildSurveyCsvText(store);
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // A full disk may only show when the buffer is flushed at close.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        ReportError("Error writing file '" + path + "' : " + std::strerror(errno ? errno : EIO),
                    DocumentPrompts::Icon::Warning);
        return false;
    }
    return true;
}

std::string DefaultSurveyFileName(const SurveyStore &store)
{
    return "Survey_" + store.GetImei() + "_"
        + FormatLocalTime(store.GetFirstSampleTime(), "%Y%m%dT%H%M%S") + ".csv";
}
