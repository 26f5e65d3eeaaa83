// SPDX-License-Identifier: MIT
// Request and reply over loopback, side by side in one run with interleaved repetitions:
// a raw TCP ping-pong of 12-byte messages between two threads, libtarvik's ANT7 -> RSSI7
// exchange against a peer that acknowledges and replies at once, and a plain
// single-threaded client speaking the same frames to the same peer. Prints each rate and
// its ratio to the ping-pong; the last line is the library's ratio. Beside them, two
// threads handing a turn back and forth through a condition variable measure what
// waking a sleeping thread costs here: the library's exchange has two more such hand-offs
// than a ping-pong (receive thread to dispatch thread, callback to the application).
#include "fastpeer.h"
#include "linkclients.h"
#include "medianreporter.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::unique_ptr<bench::FastPeer> peer;
constexpr uint8_t kLink = 40;

void BM_RawPingPong(benchmark::State &state)
{
    bench::RawPingPong pingPong;
    for (auto _ : state)
        if (!pingPong.RoundTrip()) {
            state.SkipWithError("ping-pong failed");
            break;
        }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_LibraryExchange(benchmark::State &state)
{
    bench::LibraryClient client(kLink, peer->Port());
    bench::TimeExchanges(state, client);
}

void BM_PlainClient(benchmark::State &state)
{
    bench::PlainClient client(peer->Port());
    bench::TimeExchanges(state, client);
}

// Two threads taking turns, each sleeping on a condition variable until woken: one
// iteration is two hand-offs to a sleeping thread.
void BM_ThreadHandOff(benchmark::State &state)
{
    std::mutex mutex;
    std::condition_variable changed;
    long turn = 0;  // odd: the partner's turn; guarded by mutex
    bool stop = false;
    std::thread partner([&] {
        std::unique_lock lock(mutex);
        while (!stop) {
            changed.wait(lock, [&] { return stop || turn % 2 == 1; });
            if (stop)
                break;
            ++turn;
            changed.notify_all();
        }
    });
    for (auto _ : state) {
        std::unique_lock lock(mutex);
        ++turn;
        changed.notify_all();
        changed.wait(lock, [&] { return turn % 2 == 0; });
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    changed.notify_all();
    partner.join();
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void Configure(benchmark::internal::Benchmark *b)
{
    b->UseRealTime()->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_RawPingPong)->Apply(Configure);
BENCHMARK(BM_LibraryExchange)->Apply(Configure);
BENCHMARK(BM_PlainClient)->Apply(Configure);
BENCHMARK(BM_ThreadHandOff)->Apply(Configure);

}  // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args = bench::WithInterleaving(argc, argv);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    peer = std::make_unique<bench::FastPeer>();
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    peer.reset();

    const auto *ping = reporter.Find("BM_RawPingPong");
    const auto *library = reporter.Find("BM_LibraryExchange");
    const auto *plain = reporter.Find("BM_PlainClient");
    const auto *handOff = reporter.Find("BM_ThreadHandOff");
    if (!ping || !library || !plain || !handOff || ping->itemsPerSecond <= 0) {
        std::printf("library exchanges / raw ping-pong: n/a\n");
        return 1;
    }
    std::printf("\nraw ping-pong              %9.0f round trips/s\n", ping->itemsPerSecond);
    std::printf("libtarvik ANT7 -> RSSI7    %9.0f exchanges/s   %.2f of the ping-pong\n",
                library->itemsPerSecond, library->itemsPerSecond / ping->itemsPerSecond);
    std::printf("plain client, same frames  %9.0f exchanges/s   %.2f of the ping-pong\n",
                plain->itemsPerSecond, plain->itemsPerSecond / ping->itemsPerSecond);
    std::printf("two wake-ups of a sleeping thread %6.1f us; ping-pong %.1f us, library %.1f us per exchange\n",
                handOff->realTimeNs / 1e3, ping->realTimeNs / 1e3, library->realTimeNs / 1e3);
    std::printf("ping-pong + two wake-ups: %.2f of the ping-pong, the best a library with a dispatch thread can do\n",
                ping->realTimeNs / (ping->realTimeNs + handOff->realTimeNs));
    std::printf("library exchanges / raw ping-pong: %.2f (aim 0.60)\n",
                library->itemsPerSecond / ping->itemsPerSecond);
    benchmark::Shutdown();
    return 0;
}
