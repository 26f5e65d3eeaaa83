// SPDX-License-Identifier: MIT
// Where things are along a range slider's axis: values to pixels and back, the edges of
// the selected range, the two thumbs and the five zones a press can hit. No widgets here.
#pragma once

#include <cstdint>

// The six values that configure a range slider and hold its selection.
struct RangeSliderValues {
    int min = 0;
    int max = 0;
    int lower = 0;
    int upper = 0;
    int minSpan = 0;  // smallest distance the thumbs keep while dragged or shrunk by key
    int step = 0;     // user moves snap to multiples of it; below 2 means no snapping
};

// What a press acts on, in order along the axis; None while no press is active.
enum class RangeSliderZone {
    None = 0,
    LowTrack = 1,    // track before the lower thumb
    LowerThumb = 2,
    Range = 3,       // the selected range between the thumbs
    UpperThumb = 4,
    HighTrack = 5,   // track after the upper thumb
};

// a * b / c rounded to the nearest integer, halves away from zero, without overflow in
// between; -1 when c is 0 or the quotient does not fit an int.
int MulDiv(std::int64_t a, std::int64_t b, std::int64_t c);

// The slider's axis for a thickness t (the extent across the axis, also the side of each
// square thumb) and a length along it. The track between the thumbs' outer positions is
// length - 2t long: at lower = min the lower thumb sits at the very beginning, at
// upper = max the upper thumb at the very end. Degenerate configurations (max <= min, a
// length of at most 2t) misplace the thumbs but never fail: the conversions give -1.
class RangeSliderGeometry {
public:
    RangeSliderGeometry(const RangeSliderValues &values, int thickness, int length);

    int Thickness() const { return thickness; }
    int Length() const { return length; }
    int TrackLength() const { return length - 2 * thickness; }

    // A value's distance from min, in pixels along the track.
    int ToPixel(std::int64_t value) const;
    // A distance along the track, as a distance in values.
    int ToValue(std::int64_t pixels) const;
    // The value under the inner edge of a thumb at position p.
    std::int64_t ValueAt(std::int64_t p) const { return values.min + std::int64_t(ToValue(p - thickness)); }

    // The selected range spans [RangeStart, RangeEnd); the lower thumb is the square
    // [RangeStart - t, RangeStart), the upper thumb [RangeEnd, RangeEnd + t).
    std::int64_t RangeStart() const { return thickness + std::int64_t(ToPixel(values.lower)); }
    std::int64_t RangeEnd() const { return thickness + std::int64_t(ToPixel(values.upper)); }

    // The zone at position p along the axis (never None).
    RangeSliderZone HitZone(std::int64_t p) const;

private:
    RangeSliderValues values;
    int thickness;
    int length;
};
