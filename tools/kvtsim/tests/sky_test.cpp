// SPDX-License-Identifier: MIT
#include "sky.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvtsim {
namespace {

TEST(Sky, ElementFacingTheSourceHasTheHighestGain)
{
    // Azimuth -10 must wrap round to 350 degrees to come out nearest to element 5, which faces 0.
    // At elevation 90 the source is overhead, where element 7 points.
    const struct {
        double azimuth, elevation;
        int strongest;  // element 1..7
    } cases[] = {
        {120, 60, 1}, {180, 45, 2}, {240, 30, 3}, {300, 60, 4}, {0, 60, 5}, {-10, 40, 5}, {60, 50, 6}, {0, 90, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.azimuth << "," << c.elevation);
        const SkyModel sky({c.azimuth, c.elevation}, 1);
        int best = 0;
        for (int e = 1; e < 7; ++e)
            if (sky.ElementGainDb(e) > sky.ElementGainDb(best))
                best = e;
        EXPECT_EQ(best + 1, c.strongest);
        // Gain is relative to an element's own axis, so 0 dB is the maximum.
        EXPECT_LE(sky.ElementGainDb(best), 0.0);
    }
    // The argument counts from 0, so 4 is element 5.
    EXPECT_NEAR(SkyModel({0, 60}, 1).ElementGainDb(4), 0.0, 1e-9);  // on the axis of element 5
}

TEST(Sky, SameSeedSameSkyOtherSeedOtherSky)
{
    const SkyModel a({45, 50}, 11), b({45, 50}, 11), c({45, 50}, 12);
    int differences = 0;
    for (int channel = 1; channel <= 251; channel += 10) {
        EXPECT_EQ(a.ElementRssiDb(channel, 5), b.ElementRssiDb(channel, 5));
        // Adds 1 when any of the seven values differs. The loop visits 26 channels, of which more
        // than 20 must differ.
        differences += a.ElementRssiDb(channel, 5) != c.ElementRssiDb(channel, 5);
    }
    EXPECT_GT(differences, 20);
    // Noise and fading change from one report to the next.
    EXPECT_NE(a.ElementRssiDb(100, 5), a.ElementRssiDb(100, 6));
}

TEST(Sky, ValuesLookLikeASurvey)
{
    const SkyModel sky({45, 50}, 3);
    int inRange = 0, total = 0, strongChannels = 0, quietChannels = 0;
    for (int channel = 1; channel <= 251; ++channel) {
        // The best value over all 20 moments and seven elements decides whether a channel counts
        // as strong or quiet; channels in between count as neither.
        double best = -1000;
        for (uint64_t moment = 0; moment < 20; ++moment)
            for (double v : sky.ElementRssiDb(channel, moment)) {
                inRange += v >= -130.0 && v <= -60.0;
                ++total;
                best = std::max(best, v);
            }
        strongChannels += best > -90.0;
        quietChannels += best < -118.0;
    }
    // 251 channels, 20 moments and 7 elements make 35140 values, so at least 34438 must be in
    // range; the rest leaves room for outliers.
    EXPECT_GT(inRange, total * 98 / 100);
    EXPECT_GT(strongChannels, 40);
    EXPECT_GT(quietChannels, 40);
}

TEST(Sky, RawValueIsSixtyFourthsOfADecibelAboveMinus240)
{
    // -239.99 lies 0.64 steps above the floor and becomes 1, so values are rounded, not cut off.
    // -300 is held at 0 instead of wrapping round as an unsigned number.
    const struct {
        double db;
        uint32_t raw;
    } cases[] = {{-96.0, 9216}, {-240.0, 0}, {-239.99, 1}, {-300.0, 0}, {-60.5, 11488}};
    for (const auto &c : cases)
        EXPECT_EQ(RssiToRaw(c.db), c.raw) << c.db;
}

}  // namespace
}  // namespace kvtsim
