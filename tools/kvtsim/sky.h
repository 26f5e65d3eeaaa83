// SPDX-License-Identifier: MIT
// A believable sky: one signal source seen by the seven antenna elements, with a
// per-channel frequency response, slow fading and Gaussian noise. Every value follows
// from the seed, the channel and the moment (the number of reports made so far).
#pragma once

#include <array>
#include <cstdint>

namespace kvtsim {

struct SourceDirection {
    double azimuthDeg = 45.0;    // from +x towards +y, like the element geometry
    double elevationDeg = 50.0;  // above the horizon
};

class SkyModel {
public:
    SkyModel(SourceDirection source, uint64_t seed);

    // Level of the source on a channel (1..251) at an element pointing straight at it.
    // Some channels carry the signal well above the noise floor, the rest lie below it.
    double ChannelLevelDb(int channel) const;
    // Gain of element 0..6 towards the source: 0 dB on its axis, falling off with the
    // angle between the source and the element's pointing direction.
    double ElementGainDb(int element) const { return gainDb_[element]; }
    // One report: the seven element values in dB, element 1 first.
    std::array<double, 7> ElementRssiDb(int channel, uint64_t moment) const;

    static constexpr double kNoiseFloorDb = -125.0;

private:
    double FadingDb(int channel, uint64_t moment) const;

    std::array<double, 7> gainDb_{};
    uint64_t seed_;
};

// The raw RSSI7 field for a value in dB: (dB + 240) * 64, rounded, kept inside 32 bits.
uint32_t RssiToRaw(double db);

}  // namespace kvtsim
