// SPDX-License-Identifier: MIT
#include "quietsurveyfile.h"

#include "core/displaytext.h"
#include "core/surveycsvreader.h"

#include <cstdio>

// Imports a survey file into the caller's store, letting only error messages through to standard
// error, with control characters escaped, and returns the importer's result.
bool ReadSurveyFileQuietly(const std::string &path, SurveyStore &store)
{
    CsvImportReport report;
    report.log = [](MessageType type, const std::string &text) {
        if (type == MessageType::Error)
            std::fprintf(stderr, "tessaro-cli: %s\n", EscapeControlCharacters(text).c_str());
    };
    return ImportCsvFile(path, store, report);
}
