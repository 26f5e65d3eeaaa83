// SPDX-License-Identifier: MIT
// The unit pointing vector (x, y, z) of each antenna element, element 1 first. Outer
// elements point 60 degrees above the horizon at azimuths 120, 180, 240, 300, 0 and 60
// (measured from +x towards +y); element 7 points at the zenith.
#pragma once

#include <array>

inline constexpr std::array<std::array<double, 3>, 7> kElementDirections = [] {
    constexpr double c = 0.5;                 // cos(pi/3)
    constexpr double s = 0.8660254037844386;  // sin(pi/3)
    return std::array<std::array<double, 3>, 7>{{
        {-c * c, c * s, s},
        {-c, 0.0, s},
        {-c * c, -c * s, s},
        {c * c, -c * s, s},
        {c, 0.0, s},
        {c * c, c * s, s},
        {0.0, 0.0, 1.0},
    }};
}();
