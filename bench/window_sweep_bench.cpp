// SPDX-License-Identifier: MIT
// The windowed program's sweep against the peer that answers at once, beside the same
// document sweeping with no views, as tessaro-cli does: the window must keep up with the
// link while it draws after every sample (aim: window / no views >= 0.9).
//
// The window is the program's own: CTessaroApp with "--terminal 127.0.0.1:PORT --start",
// offscreen (QT_QPA_PLATFORM=offscreen unless set), settings in a temporary folder. Each
// run sweeps for kRunTime and is then stopped as the Stop command does; the rate counts
// whole scans between the first and the last completed one, so the connect, the
// identification and the stop are left out. Each of kRounds rounds runs both, in turns
// first, and gives the ratio window / no views of that round; the last line is the median
// ratio with the lowest and highest of the rounds. The load average is printed before and
// after the rounds, since other work on the machine moves the figures. The survey view's
// paint events are timed on the side.
#include "loadaverage.h"
#include "fastpeer.h"

#include "app/frameprompts.h"
#include "app/mainfrm.h"
#include "app/tessaroapp.h"
#include "core/linkbinding.h"
#include "core/surveysettings.h"
#include "core/terminallink.h"
#include "core/tessarodoc.h"
#include "display/tessaroview.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 7;
constexpr auto kRunTime = std::chrono::seconds(3);
constexpr uint32_t kLoopback = 0x7F000001;

// The CPU time the calling thread has used.
std::chrono::duration<double, std::milli> ThreadCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// When each scan ended, and the UI thread's CPU time then (scans end on it); over the
// whole scans between the first and the last end, the channels per second and the UI
// thread's CPU milliseconds per channel, or 0 when fewer than two ended.
class ScanClock {
public:
    explicit ScanClock(const SurveySettings &settings)
    {
        int first = 0, last = 0;
        settings.GetRange(first, last);
        channelsPerScan = (last - first) / std::max(1, settings.GetStep()) + 1;
    }
    void Note()
    {
        ends.push_back(Clock::now());
        cpuAtEnds.push_back(ThreadCpuTime());
    }
    double ChannelsPerSecond() const
    {
        if (ends.size() < 2)
            return 0;
        const double seconds = std::chrono::duration<double>(ends.back() - ends.front()).count();
        return Channels() / seconds;
    }
    double CpuMsPerChannel() const
    {
        return ends.size() < 2 ? 0 : (cpuAtEnds.back() - cpuAtEnds.front()).count() / Channels();
    }

private:
    double Channels() const { return double(ends.size() - 1) * channelsPerScan; }

    int channelsPerScan = 0;
    std::vector<Clock::time_point> ends;
    std::vector<std::chrono::duration<double, std::milli>> cpuAtEnds;
};

// Answers every box as a user who wants the run to go on and end: Yes, OK, nothing chosen.
// A box's text goes to standard error, since it means the sweep did not run as meant.
class BenchPrompts : public FramePrompts, public DocumentPrompts {
public:
    Answer Ask(QWidget *, const QString &, Buttons buttons, Answer) override
    {
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    void Inform(QWidget *, const QString &text, DocumentPrompts::Icon) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
    }
    QString ChooseFileToOpen(QWidget *, const QString &) override { return {}; }
    QString ChooseFileToSave(QWidget *, const QString &, const QString &) override { return {}; }
    bool EditIpAddress(QWidget *, uint32_t &) override { return false; }
    void ShowAbout(QWidget *) override {}

    void ShowMessage(const std::string &text, Icon) override { std::fprintf(stderr, "box: %s\n", text.c_str()); }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

class DiscardedLog : public MessageView {
public:
    void AddMessage(MessageType, const std::string &) override {}
};

// Times one kind of event of one object: the filter handles them itself, inside the clock.
class EventTimer : public QObject {
public:
    explicit EventTimer(QEvent::Type type) : type(type) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != type)
            return false;
        const auto start = Clock::now();
        watched->event(event);
        busy += Clock::now() - start;
        ++count;
        return true;
    }
    double PerSecond(double seconds) const { return count / seconds; }
    double MsEach() const { return count ? std::chrono::duration<double, std::milli>(busy).count() / count : 0; }

private:
    QEvent::Type type;
    int count = 0;
    Clock::duration busy{};
};

struct WindowRun {
    double channelsPerSecond = 0;
    double cpuMsPerChannel = 0;  // the UI thread's
    double paintsPerSecond = 0;
    double msPerPaint = 0;
    // The window's whole repaints: every dirty widget painted and the image flushed.
    double repaintsPerSecond = 0;
    double msPerRepaint = 0;
};

// Runs the event loop for kRunTime, then `stop`, and returns once the loop has ended.
template <typename Stop>
void SweepFor(Stop stop)
{
    QTimer::singleShot(kRunTime, [&] {
        stop();
        QCoreApplication::exit(0);
    });
    QApplication::exec();
}

WindowRun SweepWindow(uint16_t port)
{
    CommandLine commandLine;
    commandLine.terminalAddress = kLoopback;
    commandLine.terminalPort = port;
    commandLine.start = true;
    TarvikTerminalLink link;
    BenchPrompts prompts;
    CTessaroApp app(commandLine, link, prompts);
    app.InitInstance();
    CMainFrame &frame = app.MainFrame();
    ScanClock scans(frame);
    app.Document().SetScanCompletedHandler([&] { scans.Note(); });
    EventTimer paintTimer(QEvent::Paint), repaintTimer(QEvent::UpdateRequest);
    frame.SurveyView()->installEventFilter(&paintTimer);
    frame.installEventFilter(&repaintTimer);

    const auto start = Clock::now();
    SweepFor([&] {
        if (app.Document().GetState() == ConnectionState::Connected)
            frame.OnStartStop();
    });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    frame.SurveyView()->removeEventFilter(&paintTimer);
    frame.removeEventFilter(&repaintTimer);
    frame.close();
    app.ExitInstance();

    WindowRun run;
    run.channelsPerSecond = scans.ChannelsPerSecond();
    run.cpuMsPerChannel = scans.CpuMsPerChannel();
    run.paintsPerSecond = paintTimer.PerSecond(seconds);
    run.msPerPaint = paintTimer.MsEach();
    run.repaintsPerSecond = repaintTimer.PerSecond(seconds);
    run.msPerRepaint = repaintTimer.MsEach();
    return run;
}

struct DocumentRun {
    double channelsPerSecond = 0;
    double cpuMsPerChannel = 0;  // the UI thread's
};

// The document alone, wired as tessaro-cli scan wires it: no views, log rows dropped.
DocumentRun SweepDocument(uint16_t port)
{
    SurveySettingsHolder settings;
    BenchPrompts prompts;
    DiscardedLog log;
    TarvikTerminalLink link;
    CTessaroDoc doc(settings, link, prompts);
    doc.SetTerminalPort(port);
    doc.SetMessageView(&log);
    ScanClock scans(settings);
    doc.SetScanCompletedHandler([&] { scans.Note(); });

    doc.Connect(kLoopback);
    if (doc.GetState() != ConnectionState::Disconnected)
        SweepFor([&] {
            if (doc.GetState() == ConnectionState::Connected)
                doc.StopTest();
        });
    return {scans.ChannelsPerSecond(), scans.CpuMsPerChannel()};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's settings go to a folder of this run, never the user's.
    QTemporaryDir config;
    if (!config.isValid()) {
        std::printf("window sweep / no views sweep: n/a (no temporary folder)\n");
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    (void)argc;

    bench::FastPeer peer;
    std::vector<double> window, document, ratios, windowCpu, documentCpu, paintsPerSecond,
        msPerPaint, repaintsPerSecond, msPerRepaint;
    const std::string loadBefore = bench::LoadAverage();
    std::printf("load average before: %s\n", loadBefore.c_str());
    std::printf("%-6s %18s %20s %6s %12s %14s %9s %9s %11s\n", "round", "window channels/s",
                "no views channels/s", "ratio", "window cpu", "no views cpu", "paints/s",
                "ms/paint", "ms/repaint");
    for (int round = 1; round <= kRounds; ++round) {
        // Which runs first alternates, so that a drift of the machine's load favours neither.
        WindowRun run;
        DocumentRun alone;
        if (round % 2) {
            run = SweepWindow(peer.Port());
            alone = SweepDocument(peer.Port());
        } else {
            alone = SweepDocument(peer.Port());
            run = SweepWindow(peer.Port());
        }
        if (run.channelsPerSecond <= 0 || alone.channelsPerSecond <= 0) {
            std::printf("window sweep / no views sweep: n/a (a sweep did not run)\n");
            return 1;
        }
        const double ratio = run.channelsPerSecond / alone.channelsPerSecond;
        std::printf("%-6d %18.0f %20.0f %6.2f %9.3f ms %11.3f ms %9.1f %9.3f %11.3f\n", round,
                    run.channelsPerSecond, alone.channelsPerSecond, ratio, run.cpuMsPerChannel,
                    alone.cpuMsPerChannel, run.paintsPerSecond, run.msPerPaint, run.msPerRepaint);
        window.push_back(run.channelsPerSecond);
        document.push_back(alone.channelsPerSecond);
        windowCpu.push_back(run.cpuMsPerChannel);
        documentCpu.push_back(alone.cpuMsPerChannel);
        ratios.push_back(ratio);
        paintsPerSecond.push_back(run.paintsPerSecond);
        msPerPaint.push_back(run.msPerPaint);
        repaintsPerSecond.push_back(run.repaintsPerSecond);
        msPerRepaint.push_back(run.msPerRepaint);
    }
    const std::string loadAfter = bench::LoadAverage();
    const double windowRate = Median(window), documentRate = Median(document);
    std::printf(
        "\nmedians of %d rounds of %lld s each per sweep, offscreen, against the fast peer:\n",
        kRounds, (long long)kRunTime.count());
    std::printf(
        "windowed program              %9.0f channels/s  (survey view: %.1f paints/s, %.3f ms each;"
        " window: %.1f repaints/s, %.3f ms each)\n",
        windowRate, Median(paintsPerSecond), Median(msPerPaint), Median(repaintsPerSecond),
        Median(msPerRepaint));
    std::printf("document with no views        %9.0f channels/s\n", documentRate);
    const double paintsPerChannel = Median(paintsPerSecond) / windowRate;
    const double repaintsPerChannel = Median(repaintsPerSecond) / windowRate;
    std::printf("per channel: window %.3f ms, no views %.3f ms; window repaints (paint and flush) %.3f ms,"
                " survey-view painting alone %.3f ms\n",
                1000 / windowRate, 1000 / documentRate, repaintsPerChannel * Median(msPerRepaint),
                paintsPerChannel * Median(msPerPaint));
    std::printf("UI thread's CPU per channel: window %.3f ms, no views %.3f ms\n",
                Median(windowCpu), Median(documentCpu));
    std::printf("load average before: %s, after: %s\n", loadBefore.c_str(), loadAfter.c_str());
    std::printf("window sweep / no views sweep: %.2f (%.2f-%.2f) (aim 0.90)\n", Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
