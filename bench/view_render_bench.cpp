// SPDX-License-Identifier: MIT
// One full render of the survey view at 1920 x 1080 with a full store (101 scans of 251
// channels, window 100, a channel selected), beside a plain fill of the same image: the
// ratio shows what the painting costs on top of touching every pixel once. The update step
// that refreshes the statistics is measured on its own, and by statistics_bench. All run in
// rounds, each round running every benchmark back to back; the ratios are taken within
// each round and printed as median (lowest-highest) over the rounds.
//
//   view_render_bench [--rounds=N] [Google Benchmark flags]   (5 rounds unless told)
#include "core/surveystore.h"
#include "display/imageapplication.h"
#include "display/surveyviewrenderer.h"
#include "medianreporter.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSelectedChannel = 120;

// A sky of a few strong channels over the noise floor, element 6 leading, every scan
// a little different.
RssiValues SkyValues(int channel, int scan)
{
    const bool carrier = channel % 17 == 0 || channel % 23 == 0;
    const double level = carrier ? -75.0 - (channel % 9) : -125.0;
    RssiValues values;
    for (int k = 0; k < kElementCount; ++k)
        values[k] = level - 2.0 * std::abs(k - 5) + 0.1 * ((channel * 7 + scan * 3 + k * 11) % 40);
    return values;
}

struct FullSurvey {
    explicit FullSurvey(bool history = false)
    {
        renderer.SetHistoryShown(history);
        settings.windowSize = 100;
        for (int scan = 0; scan <= SurveyStore::kKeptScanAge; ++scan) {
            if (scan > 0)
                store.StartNewScan();
            for (int channel = kFirstChannel; channel <= kLastChannel; ++channel)
                store.AddSample(1000 + scan, store.GetCurrentScan(), channel, SkyValues(channel, scan), false);
        }
        renderer.SetClientSize(kWidth, kHeight);
        renderer.Refresh(kSelectedChannel);
    }
    SurveySettingsHolder settings;
    SurveyStore store;
    SurveyViewRenderer renderer{store, settings};
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
};

FullSurvey &Survey()
{
    static FullSurvey survey;
    return survey;
}

void BM_RenderView(benchmark::State &state)
{
    FullSurvey &survey = Survey();
    for (auto _ : state) {
        QPainter painter(&survey.image);
        survey.renderer.Render(painter);
        painter.end();
        benchmark::DoNotOptimize(survey.image.constBits());
    }
}
BENCHMARK(BM_RenderView)->Unit(benchmark::kMillisecond);

// What a repaint after a sample costs in all: the statistics, then the render.
void UpdateAndRender(benchmark::State &state, FullSurvey &survey)
{
    for (auto _ : state) {
        survey.renderer.Refresh(kSelectedChannel);
        QPainter painter(&survey.image);
        survey.renderer.Render(painter);
        painter.end();
        benchmark::DoNotOptimize(survey.image.constBits());
    }
}

void BM_UpdateAndRenderView(benchmark::State &state) { UpdateAndRender(state, Survey()); }
BENCHMARK(BM_UpdateAndRenderView)->Unit(benchmark::kMillisecond);

// The same with the channel history shown: 101 scans of 251 channels more to collect and
// draw after every sample.
void BM_UpdateAndRenderViewWithHistory(benchmark::State &state)
{
    static FullSurvey survey(true);
    UpdateAndRender(state, survey);
}
BENCHMARK(BM_UpdateAndRenderViewWithHistory)->Unit(benchmark::kMillisecond);

void BM_FillImage(benchmark::State &state)
{
    FullSurvey &survey = Survey();
    for (auto _ : state) {
        survey.image.fill(QColor(0, 17, 34));
        benchmark::DoNotOptimize(survey.image.constBits());
    }
}
BENCHMARK(BM_FillImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const int rounds = bench::TakeRoundsOption(argc, argv);
    const ImageApplication application("view_render_bench");
    benchmark::Initialize(&argc, argv);
    bench::PrintLoadAverage("at the start");
    bench::MedianReporter reporter;
    bench::RunInRounds(reporter,
                       {"BM_RenderView", "BM_UpdateAndRenderView",
                        "BM_UpdateAndRenderViewWithHistory", "BM_FillImage"},
                       rounds);
    using F = bench::MedianReporter::Figures;
    const auto ms = [&](const char *name) {
        return bench::Text(bench::Scaled(reporter.Of(name, &F::realTimeNs), 1e-6), "%.2f");
    };
    std::printf("\nmedian (lowest-highest) of %d rounds\n", rounds);
    std::printf("an update and render with the channel history shown takes %s times one without "
                "(%s ms against %s ms)\n",
                bench::Text(reporter.RatioOf("BM_UpdateAndRenderViewWithHistory",
                                             "BM_UpdateAndRenderView", &F::realTimeNs))
                    .c_str(),
                ms("BM_UpdateAndRenderViewWithHistory").c_str(),
                ms("BM_UpdateAndRenderView").c_str());
    bench::PrintLoadAverage("at the end");
    std::printf(
        "a full render of the survey view at %dx%d / a plain fill of the image: %s (%s ms against "
        "%s ms)\n",
        kWidth, kHeight,
        bench::Text(reporter.RatioOf("BM_RenderView", "BM_FillImage", &F::realTimeNs), "%.1f")
            .c_str(),
        ms("BM_RenderView").c_str(), ms("BM_FillImage").c_str());
    benchmark::Shutdown();
    return 0;
}
