// SPDX-License-Identifier: MIT
// The log files of one diagnostic-log capture: names from a strftime pattern applied to
// the period start in UTC, rotation on the grid of the first file's start time, and the
// information record at the top of every file after the first.
//
// Thread-safe: every member takes the object's own re-entrant lock, since feeding runs on
// a link's dispatch thread while stop/next-file calls come from application threads.
//
// Every write goes straight to the file (no buffer that could fail later, at a close), so
// a failure shows at the write that met it: the first failure to create or write a file
// is kept for the application to see.
#pragma once

#include "dlogrecord.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <mutex>

namespace tarvik::dlog {

class DlogFileLog {
public:
    static constexpr std::size_t kPatternSize = 128;     // including the NUL
    static constexpr std::size_t kMaxInfoText = kMaxDataLength - 1;
    // Missed periods beyond this many (a clock jump of years, say) are skipped on the
    // grid instead of producing one file each.
    static constexpr long kMaxCatchUpFiles = 1000;

    DlogFileLog() = default;
    DlogFileLog(const DlogFileLog &) = delete;
    DlogFileLog &operator=(const DlogFileLog &) = delete;
    ~DlogFileLog() { reset(); }

    // Closes any file and forgets pattern, period and information text.
    void reset();

    // With a non-empty pattern: remembers it (127 characters at most) and the period,
    // starts the grid now and creates the first file (without information record).
    void start(const char *pattern, int32_t period);

    // Keeps at most kMaxInfoText bytes plus a NUL for the next new file.
    void storeInfo(const uint8_t *text, std::size_t count);

    // Writes the bytes unchanged to the current file; a failed write closes it.
    void write(const uint8_t *bytes, std::size_t count);

    // Starts one new file per whole period passed since the current start time.
    void rotateIfDue();

    // Starts a new file and a new grid now; false without a pattern.
    bool createNextFile();

    // Closes the current file; the next rotation opens one again.
    void stopFile();

    bool hasFile() const;

    // The first file that could not be created or written since the last reset, with the
    // system's error number (errno value); error 0 when every one was.
    struct Failure {
        int error = 0;
        char name[kPatternSize] = {};
    };
    Failure firstFailure() const;

private:
    void closeFile();
    void openFile();  // named from start_, replacing an existing file
    void writeInfoRecord();
    void noteFailure(int error, const char *name);
    bool rotates() const { return pattern_[0] != '\0' && period_ > 0; }

    mutable std::recursive_mutex lock_;
    char pattern_[kPatternSize] = {};
    int32_t period_ = 0;
    std::time_t start_ = 0;
    int file_ = -1;                      // descriptor of the current file
    char fileName_[kPatternSize] = {};   // its name
    Failure failure_;
    // The whole information record, built when the text is stored; 0 means none.
    uint8_t infoRecord_[kMaxRecordSize] = {};
    uint16_t infoRecordSize_ = 0;
};

// The file name for a period starting at t: the pattern applied in UTC; empty when the
// pattern is empty or the result would not fit in kPatternSize - 1 characters.
bool formatLogFileName(const char *pattern, std::time_t t, char (&name)[DlogFileLog::kPatternSize]);

}  // namespace tarvik::dlog
