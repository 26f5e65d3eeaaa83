// SPDX-License-Identifier: MIT
#include "sky.h"

#include "core/elementdirections.h"
#include "seededrandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvtsim {
namespace {

// Computes the seven element values of a report from hashes of the seed, so the same arguments
// give the same result and no generator state moves on. The constructor fixes the seven gains.
// ElementRssiDb adds channel level, fading and gain in dB, mixes in the noise floor as power and
// puts Gaussian noise on top; RssiToRaw converts a value to its integer field.
constexpr double kDegree = std::numbers::pi / 180.0;
// Gain drop per unit of (1 - cos angle): 9 dB at 60 degrees off axis, 36 dB behind.
constexpr double kBeamSlopeDb = 18.0;
constexpr double kNoiseSigmaDb = 1.0;
// Share of channels that carry the signal; the others stay in the noise.
constexpr double kStrongShare = 0.4;

// Streams of the counter-based generator, one per kind of value.
enum Stream : uint64_t { kStrongPick = 1, kStrongLevel, kWeakLevel, kRipplePhase, kFadePhase, kNoise };

}  // namespace

SkyModel::SkyModel(SourceDirection source, uint64_t seed) : seed_(seed)
{
    const double az = source.azimuthDeg * kDegree;
    const double el = source.elevationDeg * kDegree;
    const std::array<double, 3> towards{std::cos(el) * std::cos(az), std::cos(el) * std::sin(az),
                                        std::sin(el)};
    for (std::size_t i = 0; i < gainDb_.size(); ++i) {
        const auto &d = kElementDirections[i];
        // Rounding can push the dot product just past 1 or -1; clamped, the gain stays within -36
        // to 0 dB.
        const double cosAngle = std::clamp(d[0] * towards[0] + d[1] * towards[1] + d[2] * towards[2], -1.0, 1.0);
        gainDb_[i] = -kBeamSlopeDb * (1.0 - cosAngle);
    }
}

double SkyModel::ChannelLevelDb(int channel) const
{
    const auto ch = static_cast<uint64_t>(channel);
    // Only seed and channel enter the pick, so a channel stays strong or weak for the whole run.
    if (Uniform01(HashOf(seed_, kStrongPick, ch)) < kStrongShare) {
        // A smooth ripple across neighbouring channels on top of a level per channel.
        const double phase = 2.0 * std::numbers::pi * Uniform01(HashOf(seed_, kRipplePhase));
        // The phase is common to all channels, which makes this one wave repeating every 37
        // channels.
        const double ripple = 4.0 * std::sin(2.0 * std::numbers::pi * channel / 37.0 + phase);
        // Lies between -100 and -64 dB, ripple included.
        return -96.0 + 28.0 * Uniform01(HashOf(seed_, kStrongLevel, ch)) + ripple;
    }
    // From -140 up to -130 dB, below the floor.
    return kNoiseFloorDb - 15.0 + 10.0 * Uniform01(HashOf(seed_, kWeakLevel, ch));
}

double SkyModel::FadingDb(int channel, uint64_t moment) const
{
    const auto ch = static_cast<uint64_t>(channel);
    const double p1 = 2.0 * std::numbers::pi * Uniform01(HashOf(seed_, kFadePhase, ch, 1));
    const double p2 = 2.0 * std::numbers::pi * Uniform01(HashOf(seed_, kFadePhase, ch, 2));
    const double t = static_cast<double>(moment);
    // Two waves, 2000 and 700 moments long, together at most 4 dB either way.
    return 2.5 * std::sin(2.0 * std::numbers::pi * t / 2000.0 + p1) +
           1.5 * std::sin(2.0 * std::numbers::pi * t / 700.0 + p2);
}

std::array<double, 7> SkyModel::ElementRssiDb(int channel, uint64_t moment) const
{
    const double signalDb = ChannelLevelDb(channel) + FadingDb(channel, moment);
    const double noisePower = std::pow(10.0, kNoiseFloorDb / 10.0);
    std::array<double, 7> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Powers add, decibels do not: a signal level with the -125 dB floor gives about -122 dB.
        const double power = std::pow(10.0, (signalDb + gainDb_[i]) / 10.0) + noisePower;
        const double noise = kNoiseSigmaDb * Gaussian(HashOf(seed_, kNoise, moment, i));
        values[i] = std::clamp(10.0 * std::log10(power) + noise, -140.0, -50.0);
    }
    return values;
}

uint32_t RssiToRaw(double db)
{
    // -125 dB becomes 115 * 64 = 7360. The clamp precedes the cast because converting an
    // out-of-range double is undefined.
    const double raw = std::round((db + 240.0) * 64.0);
    return static_cast<uint32_t>(std::clamp(raw, 0.0, 4294967295.0));
}

}  // namespace kvtsim
