// The two statistics queries on a full store: 101 scans of 251 channels with the
// largest window, as the survey view asks them after every sample while scanning.
#include "core/surveystore.h"

#include <benchmark/benchmark.h>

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
    SurveySettingsHolder settings;
    SurveyStore store{settings};
};

void BM_ChannelStats(benchmark::State &state)
{
    FullStore full(int(state.range(0)));
    std::vector<cSurveyPoint> points;
    for (auto _ : state) {
        full.store.GetChannelStats(points, 120);
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["samples"] = double(full.store.GetSamples().size());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(full.store.GetSamples().size()));
}
BENCHMARK(BM_ChannelStats)->ArgName("antenna")->Arg(-1)->Arg(2);

void BM_AntennaStats(benchmark::State &state)
{
    FullStore full(-1);
    std::vector<cSurveyPoint> points;
    cDirection sampleDirection, peakDirection;
    for (auto _ : state) {
        full.store.GetAntennaStats(points, 120, sampleDirection, peakDirection);
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(&sampleDirection);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(full.store.GetSamples().size()));
}
BENCHMARK(BM_AntennaStats);

} // namespace

BENCHMARK_MAIN();
