// SPDX-License-Identifier: MIT
// Reading a survey CSV file (the format is in surveycsv.h) into the survey store:
// parameters, the column header, then one sample per line. A file that fails leaves the
// store as a fresh, empty survey.
#pragma once

#include "core/sessiontypes.h"
#include "core/surveystore.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// A read that runs on another thread, as its watcher sees it: how far it has come, and a
// request to stop. Read and written from both threads.
class CsvReadProgress {
public:
    int64_t BytesRead() const { return bytesRead.load(std::memory_order_relaxed); }
    void SetBytesRead(int64_t bytes) { bytesRead.store(bytes, std::memory_order_relaxed); }
    void Cancel() { cancelled.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<int64_t> bytesRead{0};
    std::atomic<bool> cancelled{false};
};

// The error of a read stopped by CsvReadProgress::Cancel.
inline constexpr char kCsvReadCancelled[] = "Reading cancelled";

// Resets the store, then reads every line of `file` into it. On failure the store is
// reset again (never half-filled) and `error` says why and at which line. Does not set
// fromFile and does not update the views. With `progress`, the bytes read are published
// as the read goes and a cancel request ends it (with kCsvReadCancelled) within a few
// thousand lines.
bool ParseCsv(std::FILE *file, SurveyStore &store, std::string &error, CsvReadProgress *progress = nullptr);

// What an import reports to its user: log rows, the warning box of a failure, and the one
// view update after a successful read. Members left empty are skipped.
struct CsvImportReport {
    std::function<void(MessageType, const std::string &)> log;
    std::function<void(const std::string &)> warn;
    std::function<void()> updateViews;
};

// Opens and reads `path` into the store and reports as File Open does. A file that cannot
// be opened leaves the store unchanged; any other failure leaves an empty survey. True
// when the file's survey is in the store (fromFile is then set).
bool ImportCsvFile(const std::string &path, SurveyStore &store, const CsvImportReport &report);
