// SPDX-License-Identifier: MIT
// One full render of the survey view at 1920 x 1080 with a full store (101 scans of 251
// channels, window 100, a channel selected), beside a plain fill of the same image: the
// ratio shows what the painting costs on top of touching every pixel once. The update step
// that refreshes the statistics is measured on its own, and by statistics_bench.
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
    const ImageApplication application("view_render_bench");
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto *render = reporter.Find("BM_RenderView");
    const auto *fill = reporter.Find("BM_FillImage");
    if (render && fill && fill->realTimeNs > 0)
        std::printf(
            "a full render of the survey view at %dx%d takes %.1f times a plain fill of the image "
            "(%.2f ms against %.2f ms)\n",
            kWidth, kHeight, render->realTimeNs / fill->realTimeNs, render->realTimeNs / 1e6,
            fill->realTimeNs / 1e6);
    const auto *update = reporter.Find("BM_UpdateAndRenderView");
    const auto *withHistory = reporter.Find("BM_UpdateAndRenderViewWithHistory");
    if (update && withHistory && update->realTimeNs > 0)
        std::printf("an update and render with the channel history shown takes %.2f times one "
                    "without (%.2f ms against %.2f ms)\n",
                    withHistory->realTimeNs / update->realTimeNs, withHistory->realTimeNs / 1e6,
                    update->realTimeNs / 1e6);
    benchmark::Shutdown();
    return 0;
}
