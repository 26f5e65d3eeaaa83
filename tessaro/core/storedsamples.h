// SPDX-License-Identifier: MIT
// The survey store's samples, oldest first, kept small. A sample whose values are all
// whole multiples of 1/320 dB (every value a file gives with one decimal, since k/10 =
// 32k/320, and every 1/64 dB step of the terminal, 5m/320) and whose time lies within
// 2^31 seconds of the first sample's is packed into 36 bytes: the values as int32 counts
// of 1/320 dB, read back as double(count) / 320.0, which is correctly rounded and hence
// the very double stored. The first sample that does not pack turns the whole container
// into full samples (cRssi, 72 bytes), which it stays until cleared. Either way every
// sample reads back bit for bit as it was added.
#pragma once

#include "core/rssi.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class StoredSamples {
public:
    // A sample as read back: a copy, valid on its own.
    class Iterator;

    std::size_t size() const { return packed ? packedSamples.size() : fullSamples.size(); }
    bool empty() const { return size() == 0; }
    cRssi operator[](std::size_t i) const;
    cRssi front() const { return (*this)[0]; }
    cRssi back() const { return (*this)[size() - 1]; }
    Iterator begin() const;
    Iterator end() const;
    std::reverse_iterator<Iterator> rbegin() const;
    std::reverse_iterator<Iterator> rend() const;

    void push_back(const cRssi &sample);
    // The same as pushing the sample with ValuesOfTenths(tenths), without a division while
    // the container packs: a tenth is 32 counts of 1/320 dB.
    void PushTenths(SampleTime time, uint8_t scan, int32_t channel, const RssiTenths &tenths);
    void pop_front();
    // Empties the container and hands its memory back; it packs again from then on.
    void clear();

    // Calls visit(sample) for each sample from the newest back until it returns false.
    // `sample` offers Scan(), Channel(), Value(k) and Values() (the seven values, decoded only when
    // asked for), so that the statistics walk reads no more than they use.
    template <typename Visit>
    void VisitNewestFirst(Visit visit) const;

    // Whether the samples are held packed (for tests of the representation).
    bool IsPacked() const { return packed; }

private:
    struct PackedSample {
        int32_t units[7];    // value * 320
        int32_t timeOffset;  // seconds after timeBase
        uint8_t channel;
        uint8_t scan;
    };
    class PackedRef;
    class FullRef;

    static constexpr double kUnitsPerDb = 320.0;
    bool Pack(const cRssi &sample, PackedSample &out) const;
    bool PackTenths(SampleTime time, uint8_t scan, int32_t channel, const RssiTenths &tenths,
                    PackedSample &out) const;
    // The time as an offset from timeBase, or false when it is too far from it.
    bool OffsetOf(SampleTime time, int32_t &offset) const;
    cRssi Unpack(const PackedSample &sample) const;
    void UnpackAll();

    bool packed = true;
    SampleTime timeBase = 0;
    std::deque<PackedSample> packedSamples;
    std::deque<cRssi> fullSamples;
};

class StoredSamples::Iterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = cRssi;
    using difference_type = std::ptrdiff_t;
    using reference = cRssi;
    // operator-> hands out a copy that lives to the end of the expression.
    struct pointer {
        cRssi sample;
        const cRssi *operator->() const { return &sample; }
    };

    Iterator() = default;
    Iterator(const StoredSamples *s, std::size_t i) : samples(s), index(i) {}

    cRssi operator*() const { return (*samples)[index]; }
    pointer operator->() const { return {**this}; }
    cRssi operator[](difference_type n) const { return (*samples)[std::size_t(difference_type(index) + n)]; }
    Iterator &operator++() { ++index; return *this; }
    Iterator operator++(int) { Iterator old = *this; ++index; return old; }
    Iterator &operator--() { --index; return *this; }
    Iterator operator--(int) { Iterator old = *this; --index; return old; }
    Iterator &operator+=(difference_type n) { index = std::size_t(difference_type(index) + n); return *this; }
    Iterator &operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator &a, const Iterator &b)
    {
        return difference_type(a.index) - difference_type(b.index);
    }
    friend bool operator==(const Iterator &a, const Iterator &b) { return a.index == b.index; }
    friend auto operator<=>(const Iterator &a, const Iterator &b) { return a.index <=> b.index; }

private:
    const StoredSamples *samples = nullptr;
    std::size_t index = 0;
};

class StoredSamples::PackedRef {
public:
    explicit PackedRef(const PackedSample &s) : sample(s) {}
    uint8_t Scan() const { return sample.scan; }
    int32_t Channel() const { return sample.channel; }
    double Value(std::size_t k) const { return double(sample.units[k]) / kUnitsPerDb; }
    RssiValues Values() const
    {
        RssiValues values;
#if defined(__SSE2__)
        // Two divisions per instruction (each lane rounds as the scalar one does): the
        // statistics decode every value they add.
        const __m128d unitsPerDb = _mm_set1_pd(kUnitsPerDb);
        for (std::size_t k = 0; k + 1 < values.size(); k += 2) {
            const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(&sample.units[k]));
            _mm_storeu_pd(&values[k], _mm_div_pd(_mm_cvtepi32_pd(pair), unitsPerDb));
        }
        static_assert(std::tuple_size_v<RssiValues> == 7, "three pairs and one more");
        values[6] = Value(6);
#else
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = Value(k);
#endif
        return values;
    }

private:
    const PackedSample &sample;
};

class StoredSamples::FullRef {
public:
    explicit FullRef(const cRssi &s) : sample(s) {}
    uint8_t Scan() const { return sample.scan; }
    int32_t Channel() const { return sample.channel; }
    double Value(std::size_t k) const { return sample.rssi[k]; }
    const RssiValues &Values() const { return sample.rssi; }

private:
    const cRssi &sample;
};

inline StoredSamples::Iterator StoredSamples::begin() const
{
    return {this, 0};
}

inline StoredSamples::Iterator StoredSamples::end() const
{
    return {this, size()};
}

inline std::reverse_iterator<StoredSamples::Iterator> StoredSamples::rbegin() const
{
    return std::reverse_iterator<Iterator>(end());
}

inline std::reverse_iterator<StoredSamples::Iterator> StoredSamples::rend() const
{
    return std::reverse_iterator<Iterator>(begin());
}

template <typename Visit>
void StoredSamples::VisitNewestFirst(Visit visit) const
{
    if (packed) {
        for (auto it = packedSamples.rbegin(); it != packedSamples.rend(); ++it) {
            if (!visit(PackedRef(*it)))
                return;
        }
    } else {
        for (auto it = fullSamples.rbegin(); it != fullSamples.rend(); ++it) {
            if (!visit(FullRef(*it)))
                return;
        }
    }
}
