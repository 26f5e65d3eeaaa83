// SPDX-License-Identifier: MIT
// Cutting a diagnostic-log stream into records, fed as link messages of 500 bytes, beside
// copying the same bytes into a buffer: the ratio shows what the record search costs on
// top of the copy that every feed makes anyway. Runs in rounds, each running all four
// back to back; the ratios are taken within each round and printed as median
// (lowest-highest) over the rounds.
//
//   dlog_bench [--rounds=N] [Google Benchmark flags]   (5 rounds unless told)
#include "dlogrecord.h"
#include "dlogstream.h"
#include "medianreporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using tarvik::dlog::DlogStream;
constexpr std::size_t kMessage = 500;
constexpr std::size_t kStreamSize = 4 << 20;

// Records of 4 to 300 data bytes with `noise` bytes after each; noise 0 still leaves the
// fill bytes between records.
std::vector<uint8_t> makeStream(std::size_t noise) {
    std::vector<uint8_t> stream;
    std::vector<uint8_t> record(tarvik::dlog::kMaxRecordSize);
    for (uint16_t id = 0; stream.size() < kStreamSize; ++id) {
        const uint16_t length = static_cast<uint16_t>(4 + (id * 37) % 297);
        std::vector<uint8_t> message(tarvik::dlog::kVarnelHeaderSize + length, 0x5A);
        message[0] = static_cast<uint8_t>(id % 217);
        message[2] = static_cast<uint8_t>(length & 0xFF);
        message[3] = static_cast<uint8_t>(length >> 8);
        const uint16_t size = tarvik::dlog::buildVarnelRecord(id, message.data(), record.data());
        stream.insert(stream.end(), record.begin(), record.begin() + size);
        stream.insert(stream.end(), noise, 0x00);
    }
    return stream;
}

void BM_CutStream(benchmark::State &state) {
    const auto stream = makeStream(static_cast<std::size_t>(state.range(0)));
    auto cutter = std::make_unique<DlogStream>();
    std::size_t records = 0;
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < stream.size(); offset += kMessage) {
            cutter->append(stream.data() + offset, std::min(kMessage, stream.size() - offset));
            cutter->cut([&](uint16_t, const uint8_t *) { return ++records > 0; });
        }
    }
    benchmark::DoNotOptimize(records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_CutStream)->ArgName("noise")->Arg(0)->Arg(64);

void BM_CopyOnly(benchmark::State &state) {
    const auto stream = makeStream(static_cast<std::size_t>(state.range(0)));
    std::vector<uint8_t> buffer(kMessage);
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < stream.size(); offset += kMessage) {
            const std::size_t n = std::min(kMessage, stream.size() - offset);
            std::memcpy(buffer.data(), stream.data() + offset, n);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_CopyOnly)->ArgName("noise")->Arg(0)->Arg(64);

}  // namespace

int main(int argc, char **argv) {
    const int rounds = bench::TakeRoundsOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::PrintLoadAverage("at the start");
    bench::MedianReporter reporter;
    bench::RunInRounds(reporter,
                       {"BM_CutStream/noise:0", "BM_CopyOnly/noise:0", "BM_CutStream/noise:64",
                        "BM_CopyOnly/noise:64"},
                       rounds);
    std::printf("\nmedian (lowest-highest) of %d rounds\n", rounds);
    const auto ratio = [&](const std::string &noise) {
        return bench::Text(reporter.RatioOf("BM_CutStream/noise:" + noise,
                                            "BM_CopyOnly/noise:" + noise,
                                            &bench::MedianReporter::Figures::realTimeNs),
                           "%.1f");
    };
    std::printf("cutting with 0 noise bytes per record takes %s times a plain copy\n",
                ratio("0").c_str());
    bench::PrintLoadAverage("at the end");
    std::printf("cutting with 64 noise bytes per record takes %s times a plain copy\n",
                ratio("64").c_str());
    benchmark::Shutdown();
    return 0;
}
