// SPDX-License-Identifier: MIT
#include "core/direction.h"
#include "core/elementdirections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// 0 dB on one element, the others so weak that they do not count.
std::array<double, 7> OnlyElement(int element)
{
    std::array<double, 7> values;
    // -1000 dB is a power of 1e-100, far below the tolerances used here, against 1 for 0 dB.
    values.fill(-1000.0);
    values[element] = 0.0;
    return values;
}

} // namespace

TEST(ElementDirections, AreUnitVectorsSixtyDegreesUpAtTheirAzimuths)
{
    // Indexed by element: 0 to 5 form the ring, and 6 points straight up and is checked
    // separately.
    const double azimuths[6] = {120, 180, 240, 300, 0, 60};
    for (int i = 0; i < 6; ++i) {
        const auto &d = kElementDirections[i];
        const double a = azimuths[i] * std::numbers::pi / 180.0;
        // The horizontal length is cos 60° = 0.5 and the height sin 60°, about 0.866.
        EXPECT_NEAR(d[0], 0.5 * std::cos(a), 1e-12) << i;
        EXPECT_NEAR(d[1], 0.5 * std::sin(a), 1e-12) << i;
        EXPECT_NEAR(d[2], std::sin(std::numbers::pi / 3), 1e-12) << i;
        EXPECT_NEAR(std::hypot(d[0], d[1], d[2]), 1.0, 1e-12) << i;
    }
    EXPECT_EQ(kElementDirections[6], (std::array<double, 3>{0.0, 0.0, 1.0}));
}

TEST(Direction, OneElementGivesAnOffsetOfLengthOneInItsAzimuth)
{
    // The offset is not the plain horizontal part: element 4 has x = 0.5 but gives u = 1. Element
    // 0 at 120° gives cos 120° = -0.5 and sin 120° = 0.866.
    const struct { int element; double u, v; } cases[] = {
        {0, -0.5, 0.8660254037844386}, {1, -1.0, 0.0}, {2, -0.5, -0.8660254037844386},
        {3, 0.5, -0.8660254037844386}, {4, 1.0, 0.0},  {5, 0.5, 0.8660254037844386},
        {6, 0.0, 0.0},
    };
    for (const auto &c : cases) {
        cDirection direction;
        direction.Accumulate(OnlyElement(c.element));
        ASSERT_TRUE(direction.IsValid());
        // 9 is no expected result, so an offset that is never written fails the test.
        double u = 9, v = 9;
        direction.GetOffset(u, v);
        EXPECT_NEAR(u, c.u, 1e-9) << c.element;
        EXPECT_NEAR(v, c.v, 1e-9) << c.element;
    }
}

TEST(Direction, AccumulatesPowersNotDecibels)
{
    cDirection direction;
    // -90 dB on all elements: the outer vectors cancel, only the vertical part stays.
    direction.Accumulate({-90, -90, -90, -90, -90, -90, -90});
    double u = 9, v = 9;
    direction.GetOffset(u, v);
    EXPECT_NEAR(u, 0.0, 1e-12);
    EXPECT_NEAR(v, 0.0, 1e-12);
    const double p = 1e-9;
    // z is the plain sum, not a mean or a unit vector: 1e-9 * (1 + 6 * 0.866), about 6.2e-9. The
    // tolerance has to be far below that size to mean anything.
    EXPECT_NEAR(direction.z, p * (1 + 6 * std::sin(std::numbers::pi / 3)), 1e-20);

    // A second sample adds its vector: element 5 ten times (10 dB) stronger than element 2.
    direction.Clear();
    EXPECT_FALSE(direction.IsValid());
    direction.Accumulate(OnlyElement(4));
    std::array<double, 7> weak = OnlyElement(1);
    weak[1] = -10.0;
    direction.Accumulate(weak);
    // Index 4 points along +x and adds 0.5. Index 1 points along -x, and its -10 dB is a power of
    // 0.1, so it adds -0.05, which leaves 0.45.
    EXPECT_NEAR(direction.x, 0.5 - 0.05, 1e-12);
    EXPECT_NEAR(direction.y, 0.0, 1e-12);
}

TEST(Direction, AbsurdValuesGiveAFiniteOffset)
{
    // As plain powers, 1e9 dB overflows a double and -1e9 dB underflows to zero. A ratio of such
    // sums would be NaN, which fails the comparison with 0.
    for (double dB : {1e9, -1e9}) {
        cDirection direction;
        direction.Accumulate({dB, dB, dB, dB, dB, dB, dB});
        double u = 9, v = 9;
        direction.GetOffset(u, v);
        EXPECT_EQ(u, 0.0) << dB;
        EXPECT_EQ(v, 0.0) << dB;
    }
}
