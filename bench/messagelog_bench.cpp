// SPDX-License-Identifier: MIT
// Logging at sweep speed: each step of a sweep writes a few log rows and then returns to the
// event loop. Rows per second for the log model alone, for a plain table view that repaints
// at once for every row, for a plain table view left to Qt's own updates, and for the log
// pane, which lays out and paints a burst of rows once per refresh interval. The ratios at
// the end say what the pane costs a sweep. Runs headless unless a platform is chosen.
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

void ShowView(QTableView &view, MessageLog &log)
{
    view.setModel(&log);
    view.verticalHeader()->hide();
    view.resize(800, 200);
    view.show();
    QCoreApplication::processEvents();
}

void BM_LogModelAlone(benchmark::State &state)
{
    MessageLog log;
    RunSweep(state, [&](const std::string &text) { log.AddMessage(MessageType::Information, text); });
}
BENCHMARK(BM_LogModelAlone);

void BM_ViewRepaintingEveryRow(benchmark::State &state)
{
    MessageLog log;
    QTableView view;
    ShowView(view, log);
    RunSweep(state, [&](const std::string &text) {
        log.AddMessage(MessageType::Information, text);
        view.scrollToBottom();
        view.viewport()->repaint();
    });
}
BENCHMARK(BM_ViewRepaintingEveryRow);

void BM_ViewWithQtUpdates(benchmark::State &state)
{
    MessageLog log;
    QTableView view;
    ShowView(view, log);
    RunSweep(state, [&](const std::string &text) {
        log.AddMessage(MessageType::Information, text);
        view.scrollToBottom();
    });
}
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
    const auto *a = reporter.Find(ours), *b = reporter.Find(theirs);
    if (!a || !b || b->itemsPerSecond <= 0.0) {
        std::printf("%-40s n/a\n", what);
        return;
    }
    std::printf("%-40s %10.0f rows/s vs %10.0f rows/s  ratio %.2f\n", what, a->itemsPerSecond,
                b->itemsPerSecond, a->itemsPerSecond / b->itemsPerSecond);
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    PrintRatio(reporter, "log pane / log model alone", "BM_LogPane", "BM_LogModelAlone");
    PrintRatio(reporter, "log pane / view repainting every row", "BM_LogPane", "BM_ViewRepaintingEveryRow");
    PrintRatio(reporter, "log pane / view with Qt's updates", "BM_LogPane", "BM_ViewWithQtUpdates");
    benchmark::Shutdown();
    return 0;
}
