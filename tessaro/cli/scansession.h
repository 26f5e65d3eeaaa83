// SPDX-License-Identifier: MIT
// One run of tessaro-cli scan once its options are read: connect as the Start command
// does, sweep the planned number of scans, stop as the Stop command does, save the survey
// and print the summary. A run ends in one of three ways (the planned scans are done, the
// session ends by itself, a signal comes); End takes the first of them and ends the event
// loop, and ExitStatus turns it into the exit status.
#pragma once

#include "cliconsole.h"
#include "interruption.h"
#include "progressline.h"

#include "core/linkbinding.h"
#include "core/surveysettings.h"
#include "core/tessarodoc.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct ScanPlan {
    uint32_t address = 0;  // first octet in the most significant byte
    uint16_t port = CTessaroDoc::kTerminalPort;
    int scans = 1;
    std::string out;  // the survey file; empty when it is not saved
};

class ScanSession {
public:
    // `settings` holds the range, step, window and antenna the options gave.
    ScanSession(const ScanPlan &plan, const SurveySettingsHolder &settings);
    ~ScanSession();
    ScanSession(const ScanSession &) = delete;
    ScanSession &operator=(const ScanSession &) = delete;

    // Runs the whole scan; returns the exit status.
    int Run();

private:
    enum class Ending { Running, ScansDone, SessionEnded, Signal };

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

    // Received replies reach the document as events posted to this receiver.
    class ReplyForwarding {
    public:
        explicit ReplyForwarding(CTessaroDoc &doc);
        ~ReplyForwarding();

    private:
        TpiMessageReceiver receiver;
    };

    void OnStateChange(ConnectionState state);
    void OnScanCompleted();
    // The one place that ends the run: the first ending counts, later ones are dropped.
    // Stops the terminal's test mode as Stop does, or drops an identification still under
    // way, and leaves the event loop.
    void End(Ending how, int signal = 0);
    void ShowProgress();
    void Finish();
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
    ReplyForwarding replies;
    std::unique_ptr<ProgressLine> progress;
    Interruption interruption;

    Ending ending = Ending::Running;
    int endingSignal = 0;
    bool saveFailed = false;
    int completedScans = 0;
    const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};
