// SPDX-License-Identifier: MIT
// Cutting a diagnostic-log stream into records, fed as link messages of 500 bytes, beside
// copying the same bytes into a buffer: the ratio shows what the record search costs on
// top of the copy that every feed makes anyway.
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
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *noise : {"0", "64"}) {
        const auto *cut = reporter.Find(std::string("BM_CutStream/noise:") + noise);
        const auto *copy = reporter.Find(std::string("BM_CopyOnly/noise:") + noise);
        if (cut && copy && copy->realTimeNs > 0)
            std::printf("cutting with %s noise bytes per record takes %.1f times a plain copy\n",
                        noise, cut->realTimeNs / copy->realTimeNs);
    }
    benchmark::Shutdown();
    return 0;
}
