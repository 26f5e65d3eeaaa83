// SPDX-License-Identifier: MIT
// The statistics queries on a full store: 101 scans of 251 channels with the largest
// window, as the survey view asks them after every sample while scanning, beside a plain
// pass that walks the same window and sums the same values. Prints each query's time as
// a multiple of the plain pass; the last line is the channel query over all antennae.
#include "medianreporter.h"

#include "core/surveystore.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kScans = SurveyStore::kKeptScanAge + 1;

// Fills the store the way a session does, starting near the scan-number wrap.
void FillStore(SurveyStore &store)
{
    store.SetCurrentScan(200);
    for (int scan = 0; scan < kScans; ++scan) {
        if (scan > 0)
            store.StartNewScan();
        for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
            RssiValues values;
            for (int k = 0; k < kElementCount; ++k)
                values[k] = -120.0 + (channel * 7 + scan * 3 + k * 11) % 50;
            store.AddSample(1000 + scan, store.GetCurrentScan(), channel, values, false);
        }
    }
}

struct FullStore {
    explicit FullStore(int antenna)
    {
        settings.windowSize = 100;
        settings.selectedAntenna = antenna;
        FillStore(store);
    }
    StatsSettings settings;
    SurveyStore store;
};

void BM_ChannelStats(benchmark::State &state)
{
    FullStore full(int(state.range(0)));
    for (auto _ : state) {
        const ChannelStats stats = full.store.GetChannelStats(full.settings, 120);
        benchmark::DoNotOptimize(stats.points.data());
    }
    state.counters["samples"] = double(full.store.GetSamples().size());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(full.store.GetSamples().size()));
}
BENCHMARK(BM_ChannelStats)->ArgName("antenna")->Arg(-1)->Arg(2)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AntennaStats(benchmark::State &state)
{
    FullStore full(-1);
    for (auto _ : state) {
        const AntennaStats stats = full.store.GetAntennaStats(full.settings, 120);
        benchmark::DoNotOptimize(stats.points.data());
        benchmark::DoNotOptimize(&stats.sampleDirection);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(full.store.GetSamples().size()));
}
BENCHMARK(BM_AntennaStats)->Repetitions(5)->ReportAggregatesOnly(true);

// The least any query over the window must do: walk the samples from the newest, stop at
// the window's edge and add every value once (into a total per element).
void BM_PlainPass(benchmark::State &state)
{
    FullStore full(-1);
    const auto &samples = full.store.GetSamples();
    const int window = full.settings.windowSize;
    const uint8_t current = full.store.GetCurrentScan();
    for (auto _ : state) {
        // One total per element, so that the adds do not wait for each other.
        RssiValues totals{};
        samples.VisitNewestFirst([&](const auto &sample) {
            if (uint8_t(current - sample.Scan()) > window)
                return false;
            const auto &values = sample.Values();
            for (int k = 0; k < kElementCount; ++k)
                totals[k] += values[k];
            return true;
        });
        benchmark::DoNotOptimize(totals.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(samples.size()));
}
BENCHMARK(BM_PlainPass)->Repetitions(5)->ReportAggregatesOnly(true);

void PrintRatio(const bench::MedianReporter &reporter, const char *what, const char *name)
{
    const auto *query = reporter.Find(name);
    const auto *plain = reporter.Find("BM_PlainPass");
    if (!query || !plain || plain->realTimeNs <= 0) {
        std::printf("%s: n/a\n", what);
        return;
    }
    std::printf("%s: %.0f us, %.2f times the plain pass (%.0f us)\n", what, query->realTimeNs / 1e3,
                query->realTimeNs / plain->realTimeNs, plain->realTimeNs / 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args = bench::WithInterleaving(argc, argv);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    PrintRatio(reporter, "GetAntennaStats", "BM_AntennaStats");
    PrintRatio(reporter, "GetChannelStats, antenna 3", "BM_ChannelStats/antenna:2");
    PrintRatio(reporter, "GetChannelStats, all antennae (aim 2.00 at most)", "BM_ChannelStats/antenna:-1");
    benchmark::Shutdown();
    return 0;
}
