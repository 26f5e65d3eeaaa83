// SPDX-License-Identifier: MIT
// How long the window stalls while File > Open reads a 1,000,000-row survey file: the
// read runs on a worker, so the window's event loop should never wait long (aim: the
// longest stall <= 50 ms).
//
// The window is the program's own (CTessaroApp), offscreen unless QT_QPA_PLATFORM is set,
// with its settings in a temporary folder. A probe on the UI thread, a 5 ms timer, notes
// how late each tick fires; the longest lateness from the moment File > Open is chosen
// until 300 ms after the survey is shown is the round's stall. The open's total time runs
// from the command to the window's new title (the survey adopted, the views updated).
// Each round opens the file under a name of its own (a hard link), so the title changes;
// from the second round on the open replaces a survey as large. Each open is followed by
// a Save As of the survey, probed the same way (its copy for the worker is taken on the
// UI thread).
#include "loadaverage.h"
#include "app/frameprompts.h"
#include "app/mainfrm.h"
#include "app/tessaroapp.h"
#include "core/linkbinding.h"
#include "core/surveycsvwriter.h"
#include "core/surveystore.h"
#include "core/tessarodoc.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;
constexpr int kRounds = 5;
constexpr int kRows = 1000000;
constexpr auto kProbeInterval = std::chrono::milliseconds(5);
// The probe goes on this long after the survey is shown: its first repaints.
constexpr auto kAfterShown = std::chrono::milliseconds(300);
// A round that has not ended by then is reported as failed.
constexpr auto kRoundLimit = std::chrono::seconds(120);

// File > Open's and Save As's dialogs answer with the round's file; every box is reported, since it
// means the open did not run as meant.
class BenchPrompts : public FramePrompts {
public:
    Answer Ask(QWidget *, const QString &, Buttons, Answer) override { return Answer::Discard; }
    void Inform(QWidget *, const QString &text, DocumentPrompts::Icon) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
    }
    QString ChooseFileToOpen(QWidget *, const QString &) override { return file; }
    QString ChooseFileToSave(QWidget *, const QString &, const QString &) override { return file; }
    bool EditIpAddress(QWidget *, uint32_t &) override { return false; }
    void ShowAbout(QWidget *) override {}

    QString file;
};

// A survey file as `scan` writes it: the parameters of a session, then kRows samples of a
// full sweep, scan after scan.
bool WriteSurveyFile(const std::filesystem::path &path)
{
    SurveyStore store;
    store.ResetSurvey();
    store.AddParam("IpAddress", "127.0.0.1");
    store.AddParam("CpVersion", "CP 4.2.1");
    store.AddParam("DspVersion", "DSP 7.0");
    store.AddParam("IMEI", "353456789012345");
    std::string text;
    SurveyCsvWriter::AppendHead(text, store.GetParams());
    SurveyCsvWriter writer;
    std::mt19937 random(21);
    std::normal_distribution<double> level(-95.0, 4.0);
    for (int row = 0; row < kRows; ++row) {
        RssiValues values;
        for (double &value : values)
            value = level(random);
        writer.AppendSample(
            text, cRssi(uint8_t(row / 251), 1328034917 + row / 50, 1 + row % 251, values));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    return bool(out);
}

struct Round {
    bool ok = false;
    double totalMs = 0;
    double stallMs = 0;
};

// Runs `command` (File > Open or Save As) on `file` from inside the event loop and probes
// the loop until kAfterShown after the window has taken the file's name.
template <typename Command>
Round ProbeCommand(CTessaroApp &app, BenchPrompts &prompts, const QString &file, Command command)
{
    CMainFrame &frame = app.MainFrame();
    const QString title = QFileInfo(file).fileName() + " - ";
    prompts.file = file;
    Round round;
    Clock::time_point chosen{}, shown{}, lastTick{};
    Clock::duration stall{};

    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (lastTick != Clock::time_point{})
            stall = std::max(stall, now - lastTick - kProbeInterval);
        lastTick = now;
        if (shown != Clock::time_point{} && now - shown >= kAfterShown) {
            round.ok = true;
            QCoreApplication::exit(0);
        }
    });
    const QMetaObject::Connection titled =
        QObject::connect(&frame, &QWidget::windowTitleChanged, [&](const QString &text) {
            if (text.startsWith(title) && shown == Clock::time_point{})
                shown = Clock::now();
        });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });

    // The command is chosen from inside the running loop, after the probe's first tick.
    QTimer::singleShot(2 * kProbeInterval, [&] {
        chosen = Clock::now();
        command(frame);
    });
    probe.start(kProbeInterval);
    limit.start(kRoundLimit);
    QApplication::exec();
    QObject::disconnect(titled);
    if (!round.ok || shown == Clock::time_point{})
        return Round{};
    round.totalMs = Ms(shown - chosen).count();
    round.stallMs = Ms(stall).count();
    return round;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// `format` with the median, the least and the most of `values`.
void PrintFigure(const char *format, const std::vector<double> &values)
{
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    std::printf(format, Median(values), *least, *most);
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's settings and the survey files go to a folder of this run.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::printf(
            "longest UI-thread stall during a 1,000,000-row open: n/a (no temporary folder)\n");
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    (void)argc;

    const std::filesystem::path survey = folder.filePath("survey.csv").toStdString();
    if (!WriteSurveyFile(survey)) {
        std::printf(
            "longest UI-thread stall during a 1,000,000-row open: n/a (cannot write the file)\n");
        return 1;
    }
    std::printf("survey file: %d sample lines, %.1f MB\n", kRows,
                double(std::filesystem::file_size(survey)) / 1e6);
    std::printf("load average before the rounds: %s\n", bench::LoadAverage().c_str());

    TarvikTerminalLink link;
    BenchPrompts prompts;
    CTessaroApp app(CommandLine{}, link, prompts);
    app.InitInstance();

    // Open and Save As alternate; each Save As writes the survey just opened.
    std::vector<double> opens, stalls, saves, saveStalls;
    std::printf("%-6s %10s %18s %10s %18s\n", "round", "open ms", "open stall ms", "save ms",
                "save stall ms");
    for (int round = 1; round <= kRounds; ++round) {
        const std::filesystem::path name =
            survey.parent_path() / ("survey-" + std::to_string(round) + ".csv");
        std::filesystem::create_hard_link(survey, name);
        const Round open = ProbeCommand(app, prompts, QString::fromStdString(name.string()),
                                        [](CMainFrame &frame) { frame.OnFileOpen(); });
        if (!open.ok || !app.Document().Store().IsFromFile()) {
            std::printf("longest UI-thread stall during a 1,000,000-row open: n/a (the open did "
                        "not end)\n");
            return 1;
        }
        const std::filesystem::path saved =
            survey.parent_path() / ("saved-" + std::to_string(round) + ".csv");
        const Round save = ProbeCommand(app, prompts, QString::fromStdString(saved.string()),
                                        [](CMainFrame &frame) { frame.OnFileSaveAs(); });
        if (!save.ok || !std::filesystem::exists(saved)) {
            std::printf(
                "longest UI-thread stall during a 1,000,000-row open: n/a (Save As did not end)\n");
            return 1;
        }
        std::filesystem::remove(saved);
        std::printf("%-6d %10.0f %18.1f %10.0f %18.1f\n", round, open.totalMs, open.stallMs,
                    save.totalMs, save.stallMs);
        opens.push_back(open.totalMs);
        stalls.push_back(open.stallMs);
        saves.push_back(save.totalMs);
        saveStalls.push_back(save.stallMs);
    }
    app.MainFrame().close();
    app.ExitInstance();

    std::printf("\nmedians (min-max) of %d rounds, offscreen, File > Open of the same file, then "
                "Save As:\n",
                kRounds);
    PrintFigure("Save As of a 1,000,000-row survey: %.0f ms (%.0f-%.0f)\n", saves);
    PrintFigure("longest UI-thread stall during a 1,000,000-row Save As: %.0f ms (%.0f-%.0f)\n",
                saveStalls);
    PrintFigure("open of a 1,000,000-row file: %.0f ms (%.0f-%.0f)\n", opens);
    PrintFigure(
        "longest UI-thread stall during a 1,000,000-row open: %.0f ms (%.0f-%.0f) (aim 50)\n",
        stalls);
    return 0;
}
