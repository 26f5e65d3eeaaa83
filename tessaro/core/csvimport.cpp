// The document's side of reading a survey file; the reading rules are in surveycsv.
#include "core/surveycsv.h"
#include "core/tessarodoc.h"

bool CTessaroDoc::ImportCsv(const std::string &path)
{
    WaitCursor wait(prompts);
    CsvImportReport report;
    report.log = [this](MessageType type, const std::string &text) { Log(type, text); };
    report.warn = [this](const std::string &text) { ShowMessage(text, DocumentPrompts::Icon::Warning); };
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
