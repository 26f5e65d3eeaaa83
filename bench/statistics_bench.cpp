// SPDX-License-Identifier: MIT
// The statistics queries on a full store: 101 scans of 251 channels with the largest
// window, as the survey view asks them after every sample while scanning, beside a plain
// pass that walks the same window and sums the same values, in rounds that run all four
// back to back. Prints each query's time as a multiple of the plain pass in the same
// round, median (lowest-highest) over the rounds; the last line is the channel query over
// all antennae.
//
//   statistics_bench [--rounds=N] [Google Benchmark flags]   (5 rounds unless told)
#include "medianreporter.h"

#include "core/surveystore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(full.store.GetSamples().size()));
}
BENCHMARK(BM_ChannelStats)->ArgName("antenna")->Arg(-1)->Arg(2);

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
BENCHMARK(BM_AntennaStats);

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
BENCHMARK(BM_PlainPass);

// "what: 1.62 (1.56-1.69) times the plain pass; 105 us (98-109) against 65 us (62-70)"
void PrintRatio(const bench::MedianReporter &reporter, const std::string &what, const char *name,
                const std::string &aim = "")
{
    using F = bench::MedianReporter::Figures;
    const bench::Spread ratio = reporter.RatioOf(name, "BM_PlainPass", &F::realTimeNs);
    const auto us = [&](const char *n) {
        return bench::Text(bench::Scaled(reporter.Of(n, &F::realTimeNs), 1e-3), "%.0f");
    };
    std::printf("%s / plain pass: %s%s; %s us against %s us\n", what.c_str(),
                bench::Text(ratio).c_str(), aim.c_str(), us(name).c_str(),
                us("BM_PlainPass").c_str());
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = bench::TakeRoundsOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::PrintLoadAverage("at the start");
    bench::MedianReporter reporter;
    bench::RunInRounds(reporter,
                       {"BM_ChannelStats/antenna:-1", "BM_ChannelStats/antenna:2",
                        "BM_AntennaStats", "BM_PlainPass"},
                       rounds);
    std::printf("\nmedian (lowest-highest) of %d rounds\n", rounds);
    PrintRatio(reporter, "GetAntennaStats", "BM_AntennaStats");
    PrintRatio(reporter, "GetChannelStats, antenna 3", "BM_ChannelStats/antenna:2");
    bench::PrintLoadAverage("at the end");
    PrintRatio(reporter, "GetChannelStats, all antennae", "BM_ChannelStats/antenna:-1",
               " (aim 2.00 at most)");
    benchmark::Shutdown();
    return 0;
}
