// SPDX-License-Identifier: MIT
#include "core/storedsamples.h"

#include <cmath>
#include <cstring>
#include <limits>

// Keeps the samples in one of two deques, chosen by packed. While packed, the push methods take
// timeBase from the first sample and try the small form; the first sample that does not fit makes
// UnpackAll move everything to the full form, which stays until clear. OffsetOf checks the range
// before narrowing.
bool StoredSamples::OffsetOf(SampleTime time, int32_t &offset) const
{
    const SampleTime wide = time - timeBase;
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return false;
    offset = int32_t(wide);
    return true;
}

bool StoredSamples::Pack(const cRssi &sample, PackedSample &out) const
{
    if (!OffsetOf(sample.time, out.timeOffset))
        return false;
    for (std::size_t k = 0; k < sample.rssi.size(); ++k) {
        const double value = sample.rssi[k];
        const double scaled = value * kUnitsPerDb;
        // Also false for NaN and infinities; -0.0 fails the bit comparison below.
        if (!(std::fabs(scaled) < double(std::numeric_limits<int32_t>::max())))
            return false;
        // The nearest count (the decoding below decides whether it is exact).
        out.units[k] = int32_t(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        // For example, -95.3 gives the count -30496 and decodes to the same double, while 0.001
        // scales to 0.32, gives count 0 and is refused.
        const double decoded = double(out.units[k]) / kUnitsPerDb;
        if (std::memcmp(&decoded, &value, sizeof value) != 0)
            return false;
    }
    out.channel = uint8_t(sample.channel);
    out.scan = sample.scan;
    return true;
}

bool StoredSamples::PackTenths(SampleTime time, uint8_t scan, int32_t channel, const RssiTenths &tenths,
                               PackedSample &out) const
{
    constexpr int32_t kUnitsPerTenth = 32;
    // The largest magnitude whose product with 32 still fits an int32: 67108863 tenths.
    constexpr int32_t kMostTenths = std::numeric_limits<int32_t>::max() / kUnitsPerTenth;
    if (!OffsetOf(time, out.timeOffset))
        return false;
    for (std::size_t k = 0; k < tenths.size(); ++k) {
        if (tenths[k] > kMostTenths || tenths[k] < -kMostTenths)
            return false;
        out.units[k] = tenths[k] * kUnitsPerTenth;
    }
    out.channel = uint8_t(channel);
    out.scan = scan;
    return true;
}

cRssi StoredSamples::Unpack(const PackedSample &sample) const
{
    return cRssi(sample.scan, timeBase + sample.timeOffset, sample.channel, PackedRef(sample).Values());
}

cRssi StoredSamples::operator[](std::size_t i) const
{
    return packed ? Unpack(packedSamples[i]) : fullSamples[i];
}

void StoredSamples::UnpackAll()
{
    // Runs only while packed, when fullSamples is empty, so appending keeps the oldest first.
    for (const PackedSample &sample : packedSamples)
        fullSamples.push_back(Unpack(sample));
    packedSamples.clear();
    packedSamples.shrink_to_fit();
    packed = false;
}

void StoredSamples::push_back(const cRssi &sample)
{
    if (packed) {
        // Pack measures from timeBase, so it is set first; with no samples held, no stored offset
        // depends on the old base.
        if (packedSamples.empty())
            timeBase = sample.time;
        PackedSample small;
        if (Pack(sample, small)) {
            packedSamples.push_back(small);
            return;
        }
        UnpackAll();
    }
    fullSamples.push_back(sample);
}

void StoredSamples::PushTenths(SampleTime time, uint8_t scan, int32_t channel, const RssiTenths &tenths)
{
    if (packed) {
        if (packedSamples.empty())
            timeBase = time;
        PackedSample small;
        if (PackTenths(time, scan, channel, tenths, small)) {
            packedSamples.push_back(small);
            return;
        }
    }
    // When PackTenths has refused the sample, Pack refuses it too, for the same time or range, and
    // push_back then unpacks the container.
    push_back(cRssi(scan, time, channel, ValuesOfTenths(tenths)));
}

void StoredSamples::pop_front()
{
    // The container must not be empty. timeBase stays, even when the sample it came from goes,
    // because the remaining offsets count from it.
    if (packed)
        packedSamples.pop_front();
    else
        fullSamples.pop_front();
}

void StoredSamples::clear()
{
    packedSamples.clear();
    packedSamples.shrink_to_fit();
    fullSamples.clear();
    fullSamples.shrink_to_fit();
    packed = true;
    timeBase = 0;
}
