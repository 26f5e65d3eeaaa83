// SPDX-License-Identifier: MIT
// One run of tessaro-cli scan once its options are read: connect as the Start command
// does, sweep the planned number of scans, stop as the Stop command does, save the survey
// as it is taken (SurveyFileStream) and report how it went. A run ends in one of four ways
// (the planned scans are done, the session ends by itself, a signal comes, the survey file
// cannot be written); End takes the first of them and ends the event loop, and ExitStatus
// turns it into the exit status.
#pragma once

#include "cliconsole.h"
#include "clireports.h"
#include "interruption.h"
#include "progressline.h"
#include "surveyfilestream.h"

#include "core/linkbinding.h"
#include "core/surveysettings.h"
#include "core/tessarodoc.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct ScanPlan {
    uint32_t address = 0;  // first octet in the most significant byte
    uint16_t port = CTessaroDoc::kTerminalPort;
    int scans = 1;
    // Resumes after a fault, in a row, before a fault ends the run (the document's
    // SetResumeAttempts).
    int resumeAttempts = 0;
};

class ScanSession {
public:
    // `settings` holds the range, step, window and antenna the options gave; `file`, when
    // there is one, takes the survey; the log rows go to `rows` (none when null).
    ScanSession(const ScanPlan &plan, const SurveySettingsHolder &settings,
                std::unique_ptr<SurveyFileStream> file, std::FILE *rows);
    ~ScanSession();
    ScanSession(const ScanSession &) = delete;
    ScanSession &operator=(const ScanSession &) = delete;

    // Runs the whole scan; returns how it ended, with the exit status.
    ScanReport Run();

private:
    enum class Ending { Running, ScansDone, SessionEnded, Signal, FileFailed };

    // The survey settings of the options, telling the session of every state change.
    class StateWatchingSettings : public SurveySettingsHolder {
    public:
        explicit StateWatchingSettings(const SurveySettingsHolder &values)
            : SurveySettingsHolder(values)
        {
        }
        void SetConnectionState(ConnectionState state) override;
        std::function<void(ConnectionState)> onStateChange;
    };

    // A fault that the document resumes after keeps the state Connecting; only a
    // disconnection ends the run, once no resume is left.
    void OnStateChange(ConnectionState state);
    void OnScanCompleted();
    void OnSampleStored(const cRssi &sample);
    // Reports a failed write of the survey file once and ends the run.
    void CheckFile(bool written);
    // The one place that ends the run: the first ending counts, later ones are dropped.
    // Stops the terminal's test mode as Stop does, or drops an identification still under
    // way, and leaves the event loop.
    void End(Ending how, int signal = 0);
    void ShowProgress(const cRssi &latest);
    ScanReport Finish();
    // Renames the survey file to its name, or keeps or removes the partial file; where
    // the survey is, if anywhere.
    std::optional<ScanReport::File> FinishFile();
    int ExitStatus() const;

    const ScanPlan plan;
    int argc = 1;
    char programName[12] = "tessaro-cli";
    char *argv[2] = {programName, nullptr};
    QCoreApplication application;

    StateWatchingSettings settings;
    ConsoleMessageView view;
    ConsolePrompts prompts;
    TarvikTerminalLink link;
    CTessaroDoc doc;
    std::unique_ptr<ProgressLine> progress;
    Interruption interruption;
    std::unique_ptr<SurveyFileStream> file;
    QTimer fileSync;

    Ending ending = Ending::Running;
    int endingSignal = 0;
    bool fileFailureReported = false;
    bool saveFailed = false;
    int completedScans = 0;
    std::size_t samplesTaken = 0;
    const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};
