// SPDX-License-Identifier: MIT
#include "core/direction.h"

#include "core/elementdirections.h"

#include <cassert>
#include <cmath>

void cDirection::Clear()
{
    *this = cDirection{};
}

void cDirection::Accumulate(const std::array<double, 7> &values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double power = std::pow(10.0, values[i] / 10.0);
        x += power * kElementDirections[i][0];
        y += power * kElementDirections[i][1];
        z += power * kElementDirections[i][2];
    }
    valid = true;
}

void cDirection::GetOffset(double &u, double &v) const
{
    assert(valid && "direction: GetOffset of an invalid accumulator");
    const double length = std::hypot(x, y, z);
    // Powers that vanish (or overflow, from absurd dB values) give no usable direction;
    // report the zenith rather than a non-number.
    if (!(length > 0.0) || !std::isfinite(length)) {
        u = 0.0;
        v = 0.0;
        return;
    }
    const double k = 1.0 / (length * 0.5);  // 0.5 = cos(pi/3)
    u = x * k;
    v = y * k;
}
