// SPDX-License-Identifier: MIT
#include "rslider/rslidergeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(MulDivTest, RoundsToNearestWithHalvesAwayFromZero)
{
    struct Case {
        std::int64_t a, b, c;
        int expected;
    };
    const Case cases[] = {
        {6, 5, 3, 10},  {1, 1, 3, 0},   {2, 1, 3, 1},  {5, 1, 2, 3}, {-5, 1, 2, -3},
        {5, 1, -2, -3}, {-5, -1, 2, 3}, {7, 1, 2, 4},  {-7, 1, 2, -4}, {0, 9, 7, 0},
        {5, 3, 0, -1},  {0, 0, 0, -1},  // a divisor of 0 gives -1
        // the product exceeds 32 bits, the quotient does not
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, 1, 1, INT_MIN},
        // a quotient that does not fit an int gives -1
        {INT_MAX, 2, 1, -1}, {INT_MIN, 1, -1, -1},
        {std::int64_t(INT_MAX) * 4, std::int64_t(INT_MAX) * 4, 1, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

// The slider of the widget tests: 1..251 on a 540 x 20 horizontal control, so the track is
// 500 pixels long and every value 2 pixels.
RangeSliderGeometry Channels(int lower, int upper)
{
    return RangeSliderGeometry(RangeSliderValues{1, 251, lower, upper, 0, 1}, 20, 540);
}

TEST(RangeSliderGeometryTest, ConvertsBetweenValuesAndPixels)
{
    const RangeSliderGeometry geometry = Channels(40, 60);
    EXPECT_EQ(geometry.TrackLength(), 500);
    EXPECT_EQ(geometry.ToPixel(1), 0);
    EXPECT_EQ(geometry.ToPixel(126), 250);
    EXPECT_EQ(geometry.ToPixel(251), 500);
    EXPECT_EQ(geometry.ToValue(250), 125);
    EXPECT_EQ(geometry.ToValue(3), 2);  // 1.5 rounds away from zero
    EXPECT_EQ(geometry.ToValue(-3), -2);
    EXPECT_EQ(geometry.ValueAt(20), 1);
    EXPECT_EQ(geometry.ValueAt(98), 40);
}

TEST(RangeSliderGeometryTest, ThumbsSitAtTheVeryEndsForTheWholeRange)
{
    const RangeSliderGeometry geometry = Channels(1, 251);
    EXPECT_EQ(geometry.RangeStart() - geometry.Thickness(), 0);
    EXPECT_EQ(geometry.RangeEnd() + geometry.Thickness(), geometry.Length());
}

TEST(RangeSliderGeometryTest, ZonesOfTheSelection40To60)
{
    // The range spans [98, 138), the lower thumb [78, 98), the upper thumb [138, 158).
    const RangeSliderGeometry geometry = Channels(40, 60);
    ASSERT_EQ(geometry.RangeStart(), 98);
    ASSERT_EQ(geometry.RangeEnd(), 138);
    using Z = RangeSliderZone;
    const std::pair<int, RangeSliderZone> cases[] = {
        {-5, Z::LowTrack},     {0, Z::LowTrack},    {77, Z::LowTrack},     {78, Z::LowerThumb},
        {98, Z::LowerThumb},   {99, Z::Range},      {137, Z::Range},       {138, Z::UpperThumb},
        {158, Z::UpperThumb},  {159, Z::HighTrack}, {539, Z::HighTrack},   {600, Z::HighTrack},
    };
    for (const auto &[p, zone] : cases)
        EXPECT_EQ(geometry.HitZone(p), zone) << "p = " << p;
}

TEST(RangeSliderGeometryTest, ThumbsTogetherLeaveNoRangeZone)
{
    const RangeSliderGeometry geometry = Channels(100, 100);
    const std::int64_t edge = geometry.RangeStart();
    EXPECT_EQ(geometry.HitZone(edge), RangeSliderZone::LowerThumb);
    EXPECT_EQ(geometry.HitZone(edge + 1), RangeSliderZone::UpperThumb);
}

TEST(RangeSliderGeometryTest, DegenerateConfigurationsGiveMinusOneInsteadOfFailing)
{
    // All zero, as before the first configuration: max - min is 0.
    const RangeSliderGeometry unset(RangeSliderValues{}, 20, 540);
    EXPECT_EQ(unset.ToPixel(0), -1);
    EXPECT_EQ(unset.RangeStart(), 19);
    EXPECT_EQ(unset.HitZone(0), RangeSliderZone::LowerThumb);
    // Shorter than its two thumbs: the track length is 0.
    const RangeSliderGeometry tooShort(RangeSliderValues{1, 251, 1, 251, 0, 1}, 20, 40);
    EXPECT_EQ(tooShort.ToValue(10), -1);
    // Extreme values stay defined; a value distance beyond the int range gives -1.
    const RangeSliderGeometry extreme(RangeSliderValues{INT_MIN, INT_MAX, INT_MIN, INT_MAX, 0, 1}, 20, 540);
    EXPECT_EQ(extreme.ToPixel(INT_MAX), 500);
    EXPECT_EQ(extreme.ToValue(200), 1717986918);  // (2^32 - 1) * 200 / 500
    EXPECT_EQ(extreme.ToValue(500), -1);
}

}  // namespace
