// SPDX-License-Identifier: MIT
// tessaro-cli scan from start to stop, channels 1..251, against the peer that answers at
// once and against kvtsim, beside the library's exchange rate against the same fast peer,
// in rounds that run each of the three back to back. A sweep needs 1.5 exchanges per
// channel (L1RX and ANT7 acknowledged, one RSSI7 reply), so the exchange rate / 1.5 is
// the rate the link allows; the last line is the sweep's share of it, taken in each round
// and given as the median (lowest-highest) over the rounds.
//
// Each iteration runs the command twice, with 1 scan and with 1 + kScans scans, and times
// the difference, so the process start, the identification and the stop are left out.
//
//   sweep_bench [--rounds=N] [Google Benchmark flags]   (5 rounds unless told)
#include "fastpeer.h"
#include "linkclients.h"
#include "medianreporter.h"

#include "testsupport/childprocess.h"
#include "testsupport/kvtsimprocess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kScans = 10;
constexpr int kChannels = 251;
constexpr auto kRunLimit = std::chrono::seconds(120);
constexpr uint8_t kLink = 41;

std::unique_ptr<bench::FastPeer> fastPeer;
std::unique_ptr<testsupport::KvtsimProcess> kvtsim;

// Runs tessaro-cli scan to its end; the seconds it took, or a negative value when it
// failed or overran the limit (it is killed then).
double TimedScan(uint16_t port, int scans)
{
    const auto start = Clock::now();
    const testsupport::ProgramRun run =
        testsupport::RunProgram(TESSARO_CLI_PATH,
                                {"scan", "--address", "127.0.0.1", "--port", std::to_string(port),
                                 "--scans", std::to_string(scans)},
                                kRunLimit);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run.exitCode == 0 ? seconds : -1;
}

void Sweep(benchmark::State &state, uint16_t port)
{
    for (auto _ : state) {
        const double once = TimedScan(port, 1);
        const double more = TimedScan(port, 1 + kScans);
        if (once < 0 || more < 0 || more <= once) {
            state.SkipWithError("tessaro-cli scan failed");
            break;
        }
        state.SetIterationTime(more - once);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kScans * kChannels);
}

void BM_SweepFastPeer(benchmark::State &state) { Sweep(state, fastPeer->Port()); }
void BM_SweepKvtsim(benchmark::State &state) { Sweep(state, kvtsim->Port()); }

void BM_LibraryExchange(benchmark::State &state)
{
    bench::LibraryClient client(kLink, fastPeer->Port());
    bench::TimeExchanges(state, client);
}

BENCHMARK(BM_LibraryExchange)->UseRealTime();
BENCHMARK(BM_SweepFastPeer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepKvtsim)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int rounds = bench::TakeRoundsOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::PrintLoadAverage("at the start");
    fastPeer = std::make_unique<bench::FastPeer>();
    kvtsim = std::make_unique<testsupport::KvtsimProcess>(KVTSIM_PATH, std::vector<std::string>{}, std::chrono::seconds(1800));
    if (!kvtsim->Started()) {
        std::printf("sweep / rate the link allows: n/a (kvtsim did not start)\n");
        return 1;
    }
    bench::MedianReporter reporter;
    bench::RunInRounds(reporter, {"BM_LibraryExchange", "BM_SweepFastPeer", "BM_SweepKvtsim"},
                       rounds);
    kvtsim.reset();
    fastPeer.reset();

    using F = bench::MedianReporter::Figures;
    // The sweep's rate against the rate the link allows in the same round.
    const auto ofAllowed = [&](const char *sweep) {
        return reporter.Combined(sweep, "BM_LibraryExchange", [](const F &s, const F &exchange) {
            return exchange.itemsPerSecond > 0 ? s.itemsPerSecond / (exchange.itemsPerSecond / 1.5)
                                               : -1;
        });
    };
    const bench::Spread fast = ofAllowed("BM_SweepFastPeer");
    if (fast.count == 0) {
        std::printf("sweep against the fast peer / rate the link allows: n/a\n");
        return 1;
    }
    const auto rate = [&](const char *name) {
        return bench::Text(reporter.Of(name, &F::itemsPerSecond), "%.0f");
    };
    std::printf("\nmedian (lowest-highest) of %zu rounds\n", fast.count);
    std::printf("library exchanges/s             %s\n", rate("BM_LibraryExchange").c_str());
    std::printf(
        "the link allows, channels/s     %s\n",
        bench::Text(bench::Scaled(reporter.Of("BM_LibraryExchange", &F::itemsPerSecond), 1 / 1.5),
                    "%.0f")
            .c_str());
    std::printf("tessaro-cli scan, fast peer     %s channels/s, %s of that\n",
                rate("BM_SweepFastPeer").c_str(), bench::Text(fast).c_str());
    std::printf("tessaro-cli scan, kvtsim        %s channels/s, %s of that\n",
                rate("BM_SweepKvtsim").c_str(), bench::Text(ofAllowed("BM_SweepKvtsim")).c_str());
    bench::PrintLoadAverage("at the end");
    std::printf("sweep against the fast peer / rate the link allows: %s (aim 0.80)\n",
                bench::Text(fast).c_str());
    benchmark::Shutdown();
    return 0;
}
