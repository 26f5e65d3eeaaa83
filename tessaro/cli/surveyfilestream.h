// SPDX-License-Identifier: MIT
// A survey written to its file while it is taken, so that no scan is lost however many
// there are (the store keeps only the latest 100) or however the program ends. The rows go
// into PATH.partial as they come, each line in one write, synced to the disk at least once a
// second; Commit renames the file to PATH, so an existing file is replaced only then. A
// killed program leaves PATH.partial behind: a survey file that reads like any other, with
// every sample up to its last second. The bytes are those that SurveyCsvText gives
// for the same survey. A device, a pipe or standard output is written in place.
#pragma once

#include "core/param.h"
#include "core/rssi.h"
#include "core/surveycsvwriter.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class SurveyFileStream {
public:
    // The name of the file being written for `path`.
    static std::string PartialPath(const std::string &path);

    // The name that stands for standard output.
    static constexpr const char *kStandardOutput = "-";

    // Creates PATH.partial, or opens a device or a pipe where it is, or standard output
    // for kStandardOutput. An existing
    // PATH.partial is never replaced: it holds the survey of a scan that did not end. Null
    // with `error` set to the reason when it cannot be created.
    static std::unique_ptr<SurveyFileStream> Create(const std::string &path, std::string &error);
    // Closes the file and leaves it as it is.
    ~SurveyFileStream();
    SurveyFileStream(const SurveyFileStream &) = delete;
    SurveyFileStream &operator=(const SurveyFileStream &) = delete;

    // The name the survey gets, and the name it is written under until then.
    const std::string &Path() const { return path; }
    const std::string &WritingPath() const { return writingPath; }

    // Each returns false, and writes nothing more, once a write has failed; the file then
    // ends after the last whole line. Parameters are only ever appended to a survey: each
    // call writes those of `params` not written yet.
    bool WriteParameters(const std::vector<cParam> &params);
    // The parameters not written yet, the empty line and the column header; once.
    bool WriteColumnHeader(const std::vector<cParam> &params);
    bool WriteSample(const cRssi &sample);
    // Syncs the file to the disk when a second has passed since the last sync and lines
    // were written since.
    void SyncIfDue();

    // Syncs, closes and renames the file to its name. False with Error() set when that
    // fails (the file then stays under its partial name).
    bool Commit();
    // Closes and removes the partial file: nothing in it is worth keeping.
    void Discard();

    std::size_t SamplesWritten() const { return samplesWritten; }
    bool HeaderWritten() const { return headerWritten; }
    bool Failed() const { return !error.empty(); }
    // The system's reason for the first failure; empty while none.
    const std::string &Error() const { return error; }
    // Whether the survey goes into a file that is renamed at the end (not a device or a
    // pipe written in place).
    bool Renamed() const { return path != writingPath; }

private:
    SurveyFileStream(std::string path, std::string writingPath, int fd);
    bool WriteLines(const std::string &lines);
    void Close();

    const std::string path;
    const std::string writingPath;
    int fd;
    std::size_t paramsWritten = 0;
    bool headerWritten = false;
    std::size_t samplesWritten = 0;
    // Bytes up to the end of the last whole line: what a failed write is cut back to.
    long long linesEnd = 0;
    bool unsynced = false;
    std::chrono::steady_clock::time_point lastSync = std::chrono::steady_clock::now();
    SurveyCsvWriter writer;  // carries its time conversions from one sample to the next
    std::string error;
};
