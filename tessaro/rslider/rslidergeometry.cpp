// SPDX-License-Identifier: MIT
#include "rslider/rslidergeometry.h"

#include <limits>

// Converts between values and pixels with one rounding helper, and derives the zone of a press
// from the converted edges. ToPixel and ToValue are the same ratio inverted, and HitZone builds on
// ToPixel through RangeStart and RangeEnd. Rounding works on magnitudes with the sign put back
// last, so -5 / 2 gives -3.
int MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c == 0)
        return -1;
    // The product of two 64-bit numbers always fits 128 bits, and so does the rounding.
    const __int128 product = __int128(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const unsigned __int128 magnitude = product < 0 ? -product : product;
    const unsigned __int128 divisor = c < 0 ? -__int128(c) : __int128(c);
    const unsigned __int128 rounded = (magnitude + divisor / 2) / divisor;
    // A negative quotient may go one further, to -2147483648, which is why the negation below
    // happens in 128 bits.
    if (rounded > unsigned(std::numeric_limits<int>::max()) + (negative ? 1u : 0u))
        return -1;
    return negative ? int(-__int128(rounded)) : int(rounded);
}

RangeSliderGeometry::RangeSliderGeometry(const RangeSliderValues &values, int thickness, int length)
    : values(values), thickness(thickness), length(length)
{
}

int RangeSliderGeometry::ToPixel(std::int64_t value) const
{
    return MulDiv(value - values.min, TrackLength(), std::int64_t(values.max) - values.min);
}

int RangeSliderGeometry::ToValue(std::int64_t pixels) const
{
    return MulDiv(pixels, std::int64_t(values.max) - values.min, TrackLength());
}

RangeSliderZone RangeSliderGeometry::HitZone(std::int64_t p) const
{
    const std::int64_t start = RangeStart();
    const std::int64_t end = RangeEnd();
    // With start 60, end 80 and thickness 20, the lower thumb takes 40 to 60 and the upper thumb
    // 80 to 100, both ends included.
    if (p < start - thickness)
        return RangeSliderZone::LowTrack;
    if (p <= start)
        return RangeSliderZone::LowerThumb;
    if (p < end)
        return RangeSliderZone::Range;
    if (p > end + thickness)
        return RangeSliderZone::HighTrack;
    return RangeSliderZone::UpperThumb;
}
