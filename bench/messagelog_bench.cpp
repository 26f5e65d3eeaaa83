// SPDX-License-Identifier: MIT
// Logging at sweep speed: each step of a sweep writes a few log rows and then returns to the
// event loop. Rows per second for the log model alone, for a plain table view that repaints
// at once for every row, for a plain table view left to Qt's own updates, and for the log
// pane, which lays out and paints a burst of rows once per refresh interval. The ratios at
// the end say what the pane costs a sweep: taken within each round (a round runs all four
// back to back) and printed as median (lowest-highest) over the rounds. Runs headless
// unless a platform is chosen.
//
//   messagelog_bench [--rounds=N] [Google Benchmark flags]   (5 rounds unless told)
#include "app/messageview.h"
#include "core/messagelog.h"
#include "medianreporter.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kRowsPerStep = 3;

template <class AddRow>
void RunSweep(benchmark::State &state, AddRow addRow)
{
    int channel = 0;
    for (auto _ : state) {
        for (int row = 0; row < kRowsPerStep; ++row)
            addRow("RSSI7 ch " + std::to_string(++channel % 251 + 1)
                   + " ant1:-96.0 ant2:-95.5 ant3:-97.1 ant4:-96.6 ant5:-98.0 ant6:-95.9 ant7:-96.2");
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRowsPerStep);
}

void BM_LogModelAlone(benchmark::State &state)
{
    MessageLog log;
    RunSweep(state, [&](const std::string &text) { log.AddMessage(MessageType::Information, text); });
}
BENCHMARK(BM_LogModelAlone);

// A plain table view on the log, shown, kept scrolled to the newest row; repainted at once
// for every row or left to Qt's own updates.
void RunPlainView(benchmark::State &state, bool repaintEveryRow)
{
    MessageLog log;
    QTableView view;
    view.setModel(&log);
    view.verticalHeader()->hide();
    view.resize(800, 200);
    view.show();
    QCoreApplication::processEvents();
    RunSweep(state, [&](const std::string &text) {
        log.AddMessage(MessageType::Information, text);
        view.scrollToBottom();
        if (repaintEveryRow)
            view.viewport()->repaint();
    });
}

void BM_ViewRepaintingEveryRow(benchmark::State &state) { RunPlainView(state, true); }
BENCHMARK(BM_ViewRepaintingEveryRow);

void BM_ViewWithQtUpdates(benchmark::State &state) { RunPlainView(state, false); }
BENCHMARK(BM_ViewWithQtUpdates);

void BM_LogPane(benchmark::State &state)
{
    CMessageView view;
    view.resize(800, 200);
    view.show();
    QCoreApplication::processEvents();
    RunSweep(state, [&](const std::string &text) { view.AddMessage(MessageType::Information, text); });
}
BENCHMARK(BM_LogPane);

void PrintRatio(const bench::MedianReporter &reporter, const char *what, const char *ours,
                const char *theirs)
{
    using F = bench::MedianReporter::Figures;
    std::printf("%s, rows/s: %s (%s rows/s against %s)\n", what,
                bench::Text(reporter.RatioOf(ours, theirs, &F::itemsPerSecond)).c_str(),
                bench::Text(reporter.Of(ours, &F::itemsPerSecond), "%.0f").c_str(),
                bench::Text(reporter.Of(theirs, &F::itemsPerSecond), "%.0f").c_str());
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = bench::TakeRoundsOption(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::PrintLoadAverage("at the start");
    bench::MedianReporter reporter;
    bench::RunInRounds(
        reporter,
        {"BM_LogModelAlone", "BM_ViewRepaintingEveryRow", "BM_ViewWithQtUpdates", "BM_LogPane"},
        rounds);
    std::printf("\nmedian (lowest-highest) of %d rounds\n", rounds);
    PrintRatio(reporter, "log pane / view repainting every row", "BM_LogPane", "BM_ViewRepaintingEveryRow");
    PrintRatio(reporter, "log pane / view with Qt's updates", "BM_LogPane", "BM_ViewWithQtUpdates");
    bench::PrintLoadAverage("at the end");
    PrintRatio(reporter, "log pane / log model alone", "BM_LogPane", "BM_LogModelAlone");
    benchmark::Shutdown();
    return 0;
}
