// Request and reply over loopback, side by side in one run with interleaved repetitions:
// a raw TCP ping-pong of 12-byte messages between two threads, libtarvik's ANT7 -> RSSI7
// exchange against a peer that acknowledges and replies at once, and a plain
// single-threaded client speaking the same frames to the same peer. Prints each rate and
// its ratio to the ping-pong; the last line is the library's ratio. Beside them, two
// threads handing a turn back and forth (futex wake-ups, no socket) measure what a thread
// hand-off costs here: the library's exchange has two more of them than a ping-pong
// (receive thread to dispatch thread, callback to the waiting application).
#include "fastpeer.h"
#include "linkclients.h"
#include "medianreporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <memory>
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
    if (!client.Ready())
        state.SkipWithError("the link did not open");
    for (auto _ : state)
        if (!client.Exchange()) {
            state.SkipWithError("exchange failed");
            break;
        }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_PlainClient(benchmark::State &state)
{
    bench::PlainClient client(peer->Port());
    if (!client.Ready())
        state.SkipWithError("the plain client did not connect");
    for (auto _ : state)
        if (!client.Exchange()) {
            state.SkipWithError("exchange failed");
            break;
        }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

// Two threads taking turns through one atomic word, each waiting with the futex call:
// one iteration is two hand-offs.
void BM_ThreadHandOff(benchmark::State &state)
{
    std::atomic<int> turn{0};
    std::atomic<bool> stop{false};
    std::thread partner([&] {
        for (int expected = 1; !stop; expected += 2) {
            for (int seen = turn.load(); seen != expected && !stop; seen = turn.load())
                turn.wait(seen);
            turn.store(expected + 1);
            turn.notify_one();
        }
    });
    int next = 0;
    for (auto _ : state) {
        turn.store(++next);
        turn.notify_one();
        ++next;
        for (int seen = turn.load(); seen != next; seen = turn.load())
            turn.wait(seen);
    }
    stop = true;
    turn.store(-1);
    turn.notify_one();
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
    std::printf("two thread hand-offs        %8.1f us  (ping-pong %.1f us, library %.1f us per exchange)\n",
                handOff->realTimeNs / 1e3, ping->realTimeNs / 1e3, library->realTimeNs / 1e3);
    std::printf("ping-pong + two hand-offs: at best %.2f of the ping-pong for a library with a dispatch thread\n",
                ping->realTimeNs / (ping->realTimeNs + handOff->realTimeNs));
    std::printf("library exchanges / raw ping-pong: %.2f (aim 0.60)\n",
                library->itemsPerSecond / ping->itemsPerSecond);
    benchmark::Shutdown();
    return 0;
}
