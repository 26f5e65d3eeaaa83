// SPDX-License-Identifier: MIT
// tessaro-cli scan from start to stop, channels 1..251, against the peer that answers at
// once and against kvtsim, beside the library's exchange rate against the same fast peer,
// with the repetitions interleaved in one run. A sweep needs 1.5 exchanges per channel
// (L1RX and ANT7 acknowledged, one RSSI7 reply), so the exchange rate / 1.5 is the rate
// the link allows; the last line is the sweep's share of it.
//
// Each iteration runs the command twice, with 1 scan and with 1 + kScans scans, and times
// the difference, so the process start, the identification and the stop are left out.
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

BENCHMARK(BM_LibraryExchange)->UseRealTime()->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SweepFastPeer)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepKvtsim)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args = bench::WithInterleaving(argc, argv);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    fastPeer = std::make_unique<bench::FastPeer>();
    kvtsim = std::make_unique<testsupport::KvtsimProcess>(KVTSIM_PATH, std::vector<std::string>{}, std::chrono::seconds(1800));
    if (!kvtsim->Started()) {
        std::printf("sweep / rate the link allows: n/a (kvtsim did not start)\n");
        return 1;
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    kvtsim.reset();
    fastPeer.reset();

    const auto *exchange = reporter.Find("BM_LibraryExchange");
    const auto *fast = reporter.Find("BM_SweepFastPeer");
    const auto *sim = reporter.Find("BM_SweepKvtsim");
    if (!exchange || !fast || !sim || exchange->itemsPerSecond <= 0) {
        std::printf("sweep / rate the link allows: n/a\n");
        return 1;
    }
    const double allowed = exchange->itemsPerSecond / 1.5;
    std::printf("\nlibrary exchanges               %9.0f /s  -> the link allows %.0f channels/s\n",
                exchange->itemsPerSecond, allowed);
    std::printf("tessaro-cli scan, fast peer     %9.0f channels/s  %.2f of that\n", fast->itemsPerSecond,
                fast->itemsPerSecond / allowed);
    std::printf("tessaro-cli scan, kvtsim        %9.0f channels/s  %.2f of that\n", sim->itemsPerSecond,
                sim->itemsPerSecond / allowed);
    std::printf("sweep against the fast peer / rate the link allows: %.2f (aim 0.80)\n", fast->itemsPerSecond / allowed);
    benchmark::Shutdown();
    return 0;
}
