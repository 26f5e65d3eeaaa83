// SPDX-License-Identifier: MIT
// The survey document's side of the survey CSV file: Save As and Open with their log rows
// and warning boxes. Writing and reading the text are the writer's and the reader's.
#include "core/filereplace.h"
#include "core/surveycsvreader.h"
#include "core/surveycsvwriter.h"
#include "core/tessarodoc.h"

#include <cerrno>
#include <cstring>

namespace {

// The log row of a write stopped by its user.
constexpr char kWritingCancelled[] = "Writing cancelled";

}  // namespace

bool CTessaroDoc::ExportCsv(const std::string &path)
{
    WaitCursor wait(prompts);
    if (!BeginExportCsv(path))
        return false;
    return EndExportCsv(path, ReplaceFileContent(path, SurveyCsvText(store)));
}

bool CTessaroDoc::BeginExportCsv(const std::string &path)
{
    Log(MessageType::Information, "Exporting to CSV file '" + path + "'");
    // Written beside the file and renamed into place, so an existing survey is replaced
    // only by a complete one.
    if (const std::string why = WhyFileCannotBeReplaced(path); !why.empty()) {
        ReportError("Error opening file '" + path + "' : " + why, DocumentPrompts::Icon::Warning);
        return false;
    }
    return true;
}

bool CTessaroDoc::EndExportCsv(const std::string &path, const std::string &error)
{
    if (error == kCsvReadCancelled) {
        Log(MessageType::Information, kWritingCancelled);
        return false;
    }
    if (!error.empty()) {
        ReportError("Error writing file '" + path + "' : " + error, DocumentPrompts::Icon::Warning);
        return false;
    }
    surveyFile = path;
    unsavedSamples = false;
    return true;
}

bool CTessaroDoc::ImportCsv(const std::string &path)
{
    WaitCursor wait(prompts);
    CsvImportReport report;
    report.log = [this](MessageType type, const std::string &text) { Log(type, text); };
    report.warn = [this](const std::string &text) {
        ShowMessage(text, DocumentPrompts::Icon::Warning);
    };
    // The views are updated once, after the last line (a failed read updates them by its reset).
    report.updateViews = [this] { store.UpdateAllViews(); };
    return ImportCsvFile(path, store, report);
}

bool CTessaroDoc::OpenCsvFile(const std::string &path)
{
    const bool read = ImportCsv(path);
    store.AddParam("ReadFromFile", path);
    // The survey is the file's now, or empty: nothing of it is unsaved, and Save does not
    // write over the file read.
    surveyFile.clear();
    unsavedSamples = false;
    return read;
}

std::FILE *CTessaroDoc::BeginOpenCsvFile(const std::string &path)
{
    Log(MessageType::Information, "Importing CSV file '" + path + "'");
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file)
        return file;
    const std::string error = "Error opening file '" + path + "' : " + std::strerror(errno);
    ReportError(error, DocumentPrompts::Icon::Warning);
    store.AddParam("ReadFromFile", path);
    surveyFile.clear();
    unsavedSamples = false;
    return nullptr;
}

bool CTessaroDoc::EndOpenCsvFile(const std::string &path, SurveyStore &&read,
                                 const std::string &error)
{
    if (error == kCsvReadCancelled) {
        Log(MessageType::Information, kCsvReadCancelled);
        return false;
    }
    if (error.empty()) {
        read.SetFromFile(true);
        store.AdoptSurvey(std::move(read));
    } else {
        // As a read into the store itself ends: reset, then reported.
        store.ResetSurvey();
        ReportError(error, DocumentPrompts::Icon::Warning);
    }
    store.AddParam("ReadFromFile", path);
    surveyFile.clear();
    unsavedSamples = false;
    return error.empty();
}

std::string CTessaroDoc::DefaultSurveyFileName() const
{
    return "Survey_" + store.GetImei() + "_"
        + FormatLocalTime(store.GetFirstSampleTime(), "%Y%m%dT%H%M%S") + ".csv";
}
