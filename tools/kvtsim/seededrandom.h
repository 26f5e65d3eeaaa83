// SPDX-License-Identifier: MIT
// Counter-based pseudo-random numbers: the same (seed, stream, counter) always gives the
// same value, whatever order the values are asked in and on every standard library. The
// sky and the faults replay exactly for a given --seed.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace kvtsim {

// The splitmix64 finaliser: a cheap, well-mixed 64-bit hash.
constexpr uint64_t MixBits(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr uint64_t HashOf(uint64_t seed, uint64_t a, uint64_t b = 0, uint64_t c = 0)
{
    return MixBits(MixBits(MixBits(MixBits(seed) ^ a) ^ b) ^ c);
}

// Uniform in [0, 1).
constexpr double Uniform01(uint64_t hash)
{
    return static_cast<double>(hash >> 11) * 0x1.0p-53;
}

// Standard normal deviate (Box-Muller) from one hash.
inline double Gaussian(uint64_t hash)
{
    const double u1 = 1.0 - Uniform01(hash);  // (0, 1]: log stays finite
    const double u2 = Uniform01(MixBits(hash));
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

}  // namespace kvtsim
