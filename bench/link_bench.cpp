// SPDX-License-Identifier: MIT
// Request and reply over loopback, side by side in rounds that run every side back to
// back: a raw TCP ping-pong of 12-byte messages between two threads, libtarvik's
// ANT7 -> RSSI7 exchange against a peer that acknowledges and replies at once, and two
// clients speaking the same frames to the same peer: a plain one where the caller reads
// the socket, and one whose receive thread hands each reply to the caller. Beside them,
// two threads handing a turn back and forth through a condition variable measure what
// waking a sleeping thread costs here: the library's exchange has two more such hand-offs
// than a ping-pong (receive thread to dispatch thread, callback to the application).
// Every figure after the table is the median (lowest-highest) over the rounds; a ratio
// is taken within each round. The last line is the library's ratio to the ping-pong.
//
//   link_bench [--rounds=N] [Google Benchmark flags]   (5 rounds unless told)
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

void BM_ReceiveThreadClient(benchmark::State &state)
{
    bench::ReceiveThreadClient client(peer->Port());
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

BENCHMARK(BM_RawPingPong)->UseRealTime();
BENCHMARK(BM_LibraryExchange)->UseRealTime();
BENCHMARK(BM_PlainClient)->UseRealTime();
BENCHMARK(BM_ReceiveThreadClient)->UseRealTime();
BENCHMARK(BM_ThreadHandOff)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    const int rounds = bench::TakeRoundsOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::PrintLoadAverage("at the start");
    peer = std::make_unique<bench::FastPeer>();
    bench::MedianReporter reporter;
    bench::RunInRounds(reporter,
                       {"BM_RawPingPong", "BM_LibraryExchange", "BM_PlainClient",
                        "BM_ReceiveThreadClient", "BM_ThreadHandOff"},
                       rounds);
    peer.reset();

    using F = bench::MedianReporter::Figures;
    const auto rate = [&](const char *name) {
        return bench::Text(reporter.Of(name, &F::itemsPerSecond), "%.0f");
    };
    const auto ofPingPong = [&](const char *name) {
        return reporter.RatioOf(name, "BM_RawPingPong", &F::itemsPerSecond);
    };
    const auto microseconds = [&](const char *name) {
        return bench::Text(bench::Scaled(reporter.Of(name, &F::realTimeNs), 1e-3), "%.1f");
    };
    const bench::Spread library = ofPingPong("BM_LibraryExchange");
    if (library.count == 0) {
        std::printf("library exchanges / raw ping-pong: n/a\n");
        return 1;
    }
    std::printf("\nmedian (lowest-highest) of %zu rounds\n", library.count);
    std::printf("raw ping-pong, round trips/s                 %s\n",
                rate("BM_RawPingPong").c_str());
    std::printf("libtarvik ANT7 -> RSSI7, exchanges/s         %s\n",
                rate("BM_LibraryExchange").c_str());
    std::printf("plain client, same frames, exchanges/s       %s\n",
                rate("BM_PlainClient").c_str());
    std::printf("receive-thread client, exchanges/s           %s\n",
                rate("BM_ReceiveThreadClient").c_str());
    std::printf("thread models, exchanges / raw ping-pong:\n");
    std::printf("  the caller reads the socket (plain client)        %s\n",
                bench::Text(ofPingPong("BM_PlainClient")).c_str());
    std::printf("  a receive thread hands each reply to the caller   %s\n",
                bench::Text(ofPingPong("BM_ReceiveThreadClient")).c_str());
    std::printf("  the library: receive and dispatch threads         %s\n",
                bench::Text(library).c_str());
    std::printf(
        "two wake-ups of a sleeping thread %s us; ping-pong %s us, library %s us per exchange\n",
        microseconds("BM_ThreadHandOff").c_str(), microseconds("BM_RawPingPong").c_str(),
        microseconds("BM_LibraryExchange").c_str());
    const bench::Spread best = reporter.Combined(
        "BM_RawPingPong", "BM_ThreadHandOff", [](const F &ping, const F &handOff) {
            return ping.realTimeNs / (ping.realTimeNs + handOff.realTimeNs);
        });
    std::printf("ping-pong + two wake-ups: %s of the ping-pong, the best a library with a dispatch "
                "thread can do\n",
                bench::Text(best).c_str());
    bench::PrintLoadAverage("at the end");
    std::printf("library exchanges / raw ping-pong: %s (aim 0.60)\n", bench::Text(library).c_str());
    benchmark::Shutdown();
    return 0;
}
