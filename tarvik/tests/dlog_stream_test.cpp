// SPDX-License-Identifier: MIT
#include "dlogstream.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

using namespace tarvik::dlog;

namespace {

std::vector<uint8_t> record(uint16_t id, uint8_t iface, uint8_t prim, uint16_t length) {
    std::vector<uint8_t> message(kVarnelHeaderSize + length, 0x5A);
    message[0] = iface;
    message[1] = prim;
    message[2] = static_cast<uint8_t>(length & 0xFF);
    message[3] = static_cast<uint8_t>(length >> 8);
    std::vector<uint8_t> out(kMaxRecordSize);
    out.resize(buildVarnelRecord(id, message.data(), out.data()));
    return out;
}

struct Cut {
    uint16_t id;
    uint8_t iface;
    uint8_t prim;
    bool operator==(const Cut &) const = default;
};

// The stream is large; keep it off the stack.
struct StreamFixture : ::testing::Test {
    std::unique_ptr<DlogStream> stream = std::make_unique<DlogStream>();
    std::vector<Cut> cuts;

    void feed(const std::vector<uint8_t> &bytes) {
        stream->append(bytes.data(), bytes.size());
        stream->cut([this](uint16_t id, const uint8_t *header) {
            cuts.push_back({id, header[0], header[1]});
            return true;
        });
    }
};

TEST_F(StreamFixture, RecordIsCutOnlyOnceAByteFollowsIt) {
    const auto r = record(7, 4, 1, 0);  // 18 bytes, no fill
    ASSERT_EQ(r.size(), 18u);
    feed(r);
    EXPECT_TRUE(cuts.empty());
    stream->append(nullptr, 0);  // an empty feed is not the byte that follows
    feed({});
    EXPECT_TRUE(cuts.empty());
    EXPECT_EQ(stream->unparsed(), r.size());
    feed({0x00});
    EXPECT_EQ(cuts, (std::vector<Cut>{{7, 4, 1}}));
}

TEST_F(StreamFixture, NoiseAndFillAreSkippedUntilTheNextSyncWord) {
    std::vector<uint8_t> bytes = {0x12, 0x34, 0x56, 0x00, 0xFF, 0x78};  // a broken sync word
    const auto a = record(1, 47, 5, 1);                                  // 24 with fill
    const auto b = record(2, 48, 200, 30);
    bytes.insert(bytes.end(), a.begin(), a.end());
    bytes.insert(bytes.end(), {0x11, 0x12, 0x34, 0x56});
    bytes.insert(bytes.end(), b.begin(), b.end());
    bytes.insert(bytes.end(), {0x99});
    feed(bytes);
    EXPECT_EQ(cuts, (std::vector<Cut>{{1, 47, 5}, {2, 48, 200}}));
}

TEST_F(StreamFixture, HeaderWithLengthAboveLimitIsNoise) {
    // sync word + id + header claiming 51201 bytes, then a real record
    std::vector<uint8_t> bytes = {0x12, 0x34, 0x56, 0x78, 9, 0, 1, 1, 0x01, 0xC8, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto r = record(3, 2, 0, 4);
    bytes.insert(bytes.end(), r.begin(), r.end());
    feed(bytes);
    EXPECT_EQ(cuts, (std::vector<Cut>{{3, 2, 0}}));
}

TEST_F(StreamFixture, RecordSplitAcrossManyFeedsIsCutOnce) {
    const auto r = record(0x0102, 12, 3, 700);
    for (std::size_t i = 0; i < kRecordOverhead + 700; ++i) feed({r[i]});
    EXPECT_TRUE(cuts.empty());
    feed({0xFF});
    EXPECT_EQ(cuts, (std::vector<Cut>{{0x0102, 12, 3}}));
    EXPECT_LE(stream->unparsed(), kRecordOverhead);
}

TEST_F(StreamFixture, CallbackCanStopTheCut) {
    auto bytes = record(1, 1, 0, 0);
    const auto second = record(2, 1, 0, 0);
    bytes.insert(bytes.end(), second.begin(), second.end());
    bytes.push_back(0);
    stream->append(bytes.data(), bytes.size());
    int calls = 0;
    stream->cut([&](uint16_t, const uint8_t *) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
}

// Whatever is fed, the unparsed rest never exceeds the buffer, and records keep coming.
TEST_F(StreamFixture, BufferStaysBoundedForAnyFeedSizes) {
    std::mt19937 random(42);
    const auto longest = record(5, 5, 5, kMaxDataLength);
    std::vector<uint8_t> chunk(UINT16_MAX);
    for (int round = 0; round < 40; ++round) {
        // A maximal record that is never completed, then large noise feeds.
        std::vector<uint8_t> partial(longest.begin(), longest.begin() + kRecordOverhead + kMaxDataLength - 1);
        feed(partial);
        for (auto &b : chunk) b = static_cast<uint8_t>(random());
        feed(chunk);
        ASSERT_LE(stream->unparsed(), DlogStream::kCapacity);
        ASSERT_LE(stream->unparsed(), kMaxRecordSize);
    }
    // A feed larger than the whole buffer keeps its newest bytes and still cuts them.
    std::vector<uint8_t> huge(DlogStream::kCapacity + 1000, 0x00);
    const auto tail = record(9, 1, 0, 2);
    std::copy(tail.begin(), tail.end(), huge.end() - static_cast<long>(tail.size()) - 1);
    cuts.clear();
    feed(huge);
    EXPECT_EQ(cuts, (std::vector<Cut>{{9, 1, 0}}));
    EXPECT_LE(stream->unparsed(), DlogStream::kCapacity);
}

// The records a byte-by-byte search finds in the whole stream at once.
std::vector<Cut> referenceCut(const std::vector<uint8_t> &bytes) {
    std::vector<Cut> out;
    std::size_t at = 0;
    while (bytes.size() - at > kRecordOverhead) {
        const uint8_t *p = bytes.data() + at;
        const std::size_t length = static_cast<std::size_t>(p[8] | (p[9] << 8));
        if (std::memcmp(p, kSyncWord, 4) != 0 || length > kMaxDataLength) {
            ++at;
            continue;
        }
        if (at + kRecordOverhead + length >= bytes.size()) break;
        out.push_back({static_cast<uint16_t>(p[4] | (p[5] << 8)), p[6], p[7]});
        at += kRecordOverhead + length;
    }
    return out;
}

// Streams full of sync-word pieces, fed in random pieces, give the same records as the
// plain search over the whole stream.
TEST_F(StreamFixture, PiecewiseFeedsMatchAByteByByteSearch) {
    std::mt19937 random(7);
    const uint8_t confusing[] = {0x12, 0x34, 0x56, 0x78, 0xFF, 0x00, 0xC8};
    for (int round = 0; round < 50; ++round) {
        std::vector<uint8_t> bytes;
        for (uint16_t id = 0; id < 40; ++id) {
            for (int n = static_cast<int>(random() % 30); n > 0; --n)
                bytes.push_back(random() % 3 == 0 ? static_cast<uint8_t>(random()) : confusing[random() % 7]);
            const auto r = record(id, static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                  static_cast<uint16_t>(random() % 40));
            // Now and then a record is cut short, leaving a sync word inside the next one.
            bytes.insert(bytes.end(), r.begin(), r.end() - (random() % 5 == 0 ? 3 : 0));
        }
        stream->clear();
        cuts.clear();
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t n = std::min<std::size_t>(1 + random() % 64, bytes.size() - at);
            feed(std::vector<uint8_t>(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n)));
            at += n;
        }
        ASSERT_EQ(cuts, referenceCut(bytes)) << "round " << round;
    }
}

}  // namespace
