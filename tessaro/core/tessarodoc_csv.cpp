// SPDX-License-Identifier: MIT
// The survey document's side of the survey CSV file: Save As and Open with their log rows
// and warning boxes. Writing and reading the text are the writer's and the reader's.
#include "core/filereplace.h"
#include "core/surveycsvreader.h"
#include "core/surveycsvwriter.h"
#include "core/tessarodoc.h"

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
    if (const std::string why = ReplaceFileContent(path, SurveyCsvText(store)); !why.empty()) {
        ReportError("Error writing file '" + path + "' : " + why, DocumentPrompts::Icon::Warning);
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

std::string CTessaroDoc::DefaultSurveyFileName() const
{
    return "Survey_" + store.GetImei() + "_"
        + FormatLocalTime(store.GetFirstSampleTime(), "%Y%m%dT%H%M%S") + ".csv";
}
