// SPDX-License-Identifier: MIT
// Power-weighted sum of the element pointing vectors: an estimate of the direction from
// which the signal arrives.
#pragma once

#include <array>

class cDirection {
public:
    void Clear();
    // Adds 10^(dB/10) times each element's pointing vector, element 1 first.
    void Accumulate(const std::array<double, 7> &values);
    bool IsValid() const { return valid; }
    // The horizontal part of the sum, scaled so that a sum pointing exactly at an outer
    // element has length 1. Only for a valid accumulator.
    void GetOffset(double &u, double &v) const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    bool valid = false;
};
