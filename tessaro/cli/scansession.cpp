// SPDX-License-Identifier: MIT
#include "scansession.h"

#include "clicommand.h"

#include "core/surveysummary.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

void ScanSession::StateWatchingSettings::SetConnectionState(ConnectionState state)
{
    SurveySettingsHolder::SetConnectionState(state);
    if (onStateChange)
        onStateChange(state);
}

ScanSession::ReplyForwarding::ReplyForwarding(CTessaroDoc &doc)
    : receiver([&doc](uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp) {
          doc.OnTpiMessage(length, std::move(bytes), stamp);
      })
{
    LinkSetWindow(&receiver);
}

ScanSession::ReplyForwarding::~ReplyForwarding() { LinkSetWindow(nullptr); }

ScanSession::ScanSession(const ScanPlan &plan, const SurveySettingsHolder &values)
    : plan(plan),
      application(argc, argv),
      settings(values),
      doc(settings, link, prompts),
      replies(doc),
      interruption([this](int signal) { End(Ending::Signal, signal); })
{
    doc.SetTerminalPort(plan.port);
    settings.onStateChange = [this](ConnectionState state) { OnStateChange(state); };
    doc.SetScanCompletedHandler([this] { OnScanCompleted(); });
    if (::isatty(STDERR_FILENO)) {
        progress = std::make_unique<ProgressLine>(stderr);
        // Rows on the same terminal would run into the line: it makes way for each.
        if (::isatty(STDOUT_FILENO))
            view.beforeRow = [this] { progress->Clear(); };
        doc.Store().SetUpdateViewsHandler([this] { ShowProgress(); });
    }
    doc.SetMessageView(&view);
}

ScanSession::~ScanSession()
{
    doc.Store().SetUpdateViewsHandler(nullptr);
    view.beforeRow = nullptr;
}

int ScanSession::Run()
{
    doc.Connect(plan.address);
    // A failed open has ended the run already.
    if (ending == Ending::Running)
        application.exec();
    Finish();
    return ExitStatus();
}

void ScanSession::OnStateChange(ConnectionState state)
{
    // Unable to open, a time-out or a failed send: nothing else disconnects unasked.
    if (state == ConnectionState::Disconnected)
        End(Ending::SessionEnded);
}

void ScanSession::OnScanCompleted()
{
    if (++completedScans != plan.scans)
        return;
    // Once the reply being handled now is stored, stop as the Stop command does.
    QMetaObject::invokeMethod(
        &application, [this] { End(Ending::ScansDone); }, Qt::QueuedConnection);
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

void ScanSession::ShowProgress()
{
    const SurveyStore &store = doc.Store();
    if (store.GetSamples().empty())
        return;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
            .count();
    char text[120];
    std::snprintf(text, sizeof text, "scan %d of %d, channel %d, %zu samples, %lld:%02lld elapsed",
                  std::min(completedScans + 1, plan.scans), plan.scans,
                  int(store.GetSamples().back().channel), store.GetSamples().size(),
                  (long long)(seconds / 60), (long long)(seconds % 60));
    progress->Show(text);
}

void ScanSession::Finish()
{
    if (progress) {
        doc.Store().SetUpdateViewsHandler(nullptr);
        view.beforeRow = nullptr;
        progress->Clear();
    }
    const SurveyStore &store = doc.Store();
    // Samples of a session that ended by an error are saved too rather than lost.
    if (!plan.out.empty() && store.HasData() && !doc.ExportCsv(plan.out))
        saveFailed = true;
    if (store.HasData())
        std::fputs(FormatSurveySummary(SummarizeSurvey(doc.Store())).c_str(), stderr);
}

int ScanSession::ExitStatus() const
{
    if (saveFailed)
        return kExitFailed;
    switch (ending) {
    case Ending::ScansDone:
        return kExitStopped;
    case Ending::Signal:
        return ExitStatusForSignal(endingSignal);
    case Ending::Running:
    case Ending::SessionEnded:
        break;
    }
    return kExitFailed;
}
