// SPDX-License-Identifier: MIT
#include "scansession.h"

#include "clicommand.h"
#include "connectdiagnosis.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

void ScanSession::StateWatchingSettings::SetConnectionState(ConnectionState state)
{
    SurveySettingsHolder::SetConnectionState(state);
    if (onStateChange)
        onStateChange(state);
}

ScanSession::ScanSession(const ScanPlan &plan, const SurveySettingsHolder &values,
                         std::unique_ptr<SurveyFileStream> file, std::FILE *rows)
    : plan(plan),
      application(argc, argv),
      settings(values),
      view(rows),
      prompts(rows),
      doc(settings, link, prompts),
      interruption([this](int signal) { End(Ending::Signal, signal); }),
      file(std::move(file))
{
    doc.SetTerminalPort(plan.port);
    doc.SetResumeAttempts(plan.resumeAttempts);
    settings.onStateChange = [this](ConnectionState state) { OnStateChange(state); };
    doc.SetScanCompletedHandler([this] { OnScanCompleted(); });
    doc.SetSampleStoredHandler([this](const cRssi &sample) { OnSampleStored(sample); });
    if (::isatty(STDERR_FILENO)) {
        progress = std::make_unique<ProgressLine>(stderr);
        // Rows on a terminal would run into the line: it makes way for each.
        if (view.ToTerminal())
            view.beforeRow = [this] { progress->Clear(); };
    }
    // Also while no sample comes, what was written reaches the disk within a second.
    if (this->file) {
        QObject::connect(&fileSync, &QTimer::timeout, [this] { this->file->SyncIfDue(); });
        fileSync.start(std::chrono::seconds(1));
    }
    doc.SetMessageView(&view);
}

ScanSession::~ScanSession() { view.beforeRow = nullptr; }

ScanReport ScanSession::Run()
{
    const auto opening = std::chrono::steady_clock::now();
    doc.Connect(plan.address);
    // A failed open has ended the run already: the library says only that it failed.
    if (ending == Ending::SessionEnded) {
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - opening);
        std::fprintf(stderr, "tessaro-cli: %s \u2014 is the terminal on and the address right?\n",
                     WhyConnectFailed(plan.address, plan.port, took).c_str());
    }
    if (ending == Ending::Running)
        application.exec();
    return Finish();
}

void ScanSession::OnStateChange(ConnectionState state)
{
    // Unable to open, a time-out or a failed send: nothing else disconnects unasked.
    if (state == ConnectionState::Disconnected)
        End(Ending::SessionEnded);
    if (!file)
        return;
    // The parameters known when the session starts; the terminal's own ones and the
    // column header once it has identified itself, before the first sample.
    const std::vector<cParam> &params = doc.Store().GetParams();
    if (state == ConnectionState::Connecting)
        CheckFile(file->WriteParameters(params));
    else if (state == ConnectionState::Connected)
        CheckFile(file->WriteColumnHeader(params));
}

void ScanSession::OnScanCompleted()
{
    if (++completedScans != plan.scans)
        return;
    // Once the reply being handled now is stored, stop as the Stop command does.
    QMetaObject::invokeMethod(
        &application, [this] { End(Ending::ScansDone); }, Qt::QueuedConnection);
}

void ScanSession::OnSampleStored(const cRssi &sample)
{
    ++samplesTaken;
    if (file)
        CheckFile(file->WriteSample(sample));
    if (progress)
        ShowProgress(sample);
}

void ScanSession::CheckFile(bool written)
{
    if (written || fileFailureReported)
        return;
    fileFailureReported = true;
    const std::string text = "Error writing file '" + file->WritingPath() + "' : " + file->Error();
    doc.Log(MessageType::Error, text);
    std::fprintf(stderr, "tessaro-cli: cannot write '%s': %s\n", file->WritingPath().c_str(),
                 file->Error().c_str());
    // A survey that cannot be saved is not worth going on with. Once the reply being
    // handled now is through, stop as the Stop command does.
    QMetaObject::invokeMethod(
        &application, [this] { End(Ending::FileFailed); }, Qt::QueuedConnection);
}

void ScanSession::End(Ending how, int signal)
{
    if (ending != Ending::Running)
        return;
    // A signal that came while the blocking open, or a send to a terminal that no longer
    // answers, held up the event loop counts too, also when the session has ended by
    // itself since.
    if (how == Ending::SessionEnded) {
        if (const int caught = interruption.Caught()) {
            how = Ending::Signal;
            signal = caught;
        }
    }
    ending = how;
    endingSignal = signal;
    if (how == Ending::Signal)
        std::fputs("tessaro-cli: interrupted\n", stderr);
    // Stopping disconnects; that state change finds the run ended already. An
    // identification still under way is dropped without EXST: the terminal is not in test
    // mode yet.
    if (doc.GetState() == ConnectionState::Connected)
        doc.StopTest();
    else
        doc.CancelConnect();
    application.exit();
}

void ScanSession::ShowProgress(const cRssi &latest)
{
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
            .count();
    char text[120];
    std::snprintf(text, sizeof text, "scan %d of %d, channel %d, %zu samples, %lld:%02lld elapsed",
                  std::min(completedScans + 1, plan.scans), plan.scans, int(latest.channel),
                  samplesTaken, (long long)(seconds / 60), (long long)(seconds % 60));
    progress->Show(text);
}

ScanReport ScanSession::Finish()
{
    if (progress) {
        view.beforeRow = nullptr;
        progress->Clear();
    }
    ScanReport report;
    if (file)
        report.file = FinishFile();
    switch (ending) {
    case Ending::ScansDone:
        report.ending = ScanReport::Ending::Completed;
        break;
    case Ending::Signal:
        report.ending = ScanReport::Ending::Signal;
        report.signal = endingSignal;
        break;
    case Ending::FileFailed:
        report.ending = ScanReport::Ending::FileError;
        break;
    case Ending::Running:
    case Ending::SessionEnded:
        report.ending = ScanReport::Ending::Error;
        break;
    }
    report.exitStatus = ExitStatus();
    report.completedScans = completedScans;
    report.samples = samplesTaken;
    if (doc.Store().HasData())
        report.summary = SummarizeSurvey(doc.Store(), StatsSettingsOf(settings));
    return report;
}

std::optional<ScanReport::File> ScanSession::FinishFile()
{
    fileSync.stop();
    // Nothing measured: no file, and an existing one stays as it is.
    if (file->SamplesWritten() == 0) {
        file->Discard();
        return std::nullopt;
    }
    ScanReport::File saved{file->WritingPath(), file->SamplesWritten(), false};
    if (file->Failed()) {
        saveFailed = true;
        std::fprintf(stderr, "tessaro-cli: the survey's first %zu samples are kept in '%s'\n",
                     file->SamplesWritten(), file->WritingPath().c_str());
        return saved;
    }
    // Samples of a session that ended by an error are saved too rather than lost.
    doc.Log(MessageType::Information, "Exporting to CSV file '" + file->Path() + "'");
    if (!file->Commit()) {
        saveFailed = true;
        doc.Log(MessageType::Error, "Error writing file '" + file->Path() + "' : " + file->Error());
        std::fprintf(stderr, "tessaro-cli: cannot write '%s': %s; the survey is kept in '%s'\n",
                     file->Path().c_str(), file->Error().c_str(), file->WritingPath().c_str());
        return saved;
    }
    saved.path = file->Path();
    saved.complete = true;
    return saved;
}

int ScanSession::ExitStatus() const
{
    if (saveFailed)
        return kExitFailed;
    switch (ending) {
    case Ending::ScansDone:
        return kExitDone;
    case Ending::Signal:
        return ExitStatusForSignal(endingSignal);
    case Ending::Running:
    case Ending::SessionEnded:
    case Ending::FileFailed:
        break;
    }
    return kExitFailed;
}
