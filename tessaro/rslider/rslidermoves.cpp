// SPDX-License-Identifier: MIT
#include "rslider/rslidermoves.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Works out the lower/upper pair that a user action leads to, from the six values and without
// changing them. Drags, pages and keys compute in 64 bits, apply their limits first and finish in
// Snapped, which rounds the two ends separately and narrows them to int. ToggleFullRange only
// swaps pairs and does not snap, and WheelAction only translates a notch into pages or key
// presses.
int ClampToInt(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

RangeSelection Snapped(std::int64_t lower, std::int64_t upper, int step)
{
    return {Snap(lower, step), Snap(upper, step)};
}

}  // namespace

int Snap(std::int64_t v, int step)
{
    if (step < 2)
        return ClampToInt(v);
    // Adding step - 1 before the division rounds up: 43 with step 10 gives 52 / 10 = 5, so 50,
    // while 40 gives 49 / 10 = 4 and stays 40.
    return ClampToInt(step * ((v + step - 1) / step));
}

RangeSelection DragSelection(const RangeSliderValues &values, RangeSliderZone zone, std::int64_t v)
{
    const std::int64_t min = values.min;
    const std::int64_t max = values.max;
    const std::int64_t lower = values.lower;
    const std::int64_t upper = values.upper;
    const std::int64_t minSpan = values.minSpan;
    std::int64_t newLower = lower;
    std::int64_t newUpper = upper;
    switch (zone) {
    case RangeSliderZone::LowerThumb:
        newLower = std::max(v, min);
        // With upper 60 and v 100, a minSpan of 5 puts newLower back to 55, while a minSpan of 0
        // takes both ends to 100.
        if (upper < newLower + minSpan) {
            if (minSpan != 0) {
                newLower = upper - minSpan;
            } else {
                newUpper = newLower;  // the upper thumb is pushed along
                if (newLower > max)
                    newLower = newUpper = max;
            }
        }
        break;
    case RangeSliderZone::Range:
        newLower = std::max(v, min);
        newUpper = newLower + (upper - lower);
        // The overshoot is taken off both ends: 40 to 60 dragged to 300 with max 251 becomes 300
        // to 320, then 231 to 251.
        if (newUpper > max) {  // keep the width against the end
            newLower -= newUpper - max;
            newUpper = max;
        }
        break;
    case RangeSliderZone::UpperThumb:
        newUpper = std::min(v, max);
        if (newUpper < lower + minSpan) {
            if (minSpan != 0) {
                newUpper = lower + minSpan;
            } else {
                newLower = newUpper;  // the lower thumb is pushed along
                if (newUpper < min)
                    newLower = newUpper = min;
            }
        }
        break;
    default:
        break;
    }
    return Snapped(newLower, newUpper, values.step);
}

RangeSelection PageSelection(const RangeSliderValues &values, int direction)
{
    std::int64_t d = std::int64_t(values.upper) - values.lower;
    if (d <= values.step)
        d = values.step;
    // When the thumbs meet and step is 0, d is still 0 here; one unit keeps paging from standing
    // still.
    if (d <= 0)
        d = 1;
    if (direction < 0) {
        d = -d;
        // Cuts the move to the distance left: 10 to 30 with min 1 moves by -9 instead of -20 and
        // ends at 1 to 21.
        if (values.lower + d < values.min)
            d = std::int64_t(values.min) - values.lower;
    } else if (values.upper + d > values.max) {
        d = std::int64_t(values.max) - values.upper;
    }
    return Snapped(values.lower + d, values.upper + d, values.step);
}

RangeSelection KeySelection(const RangeSliderValues &values, RangeSliderKey key, bool ctrl)
{
    // A key has to move something even without a step, so 0 and below count as 1.
    const std::int64_t e = values.step <= 0 ? 1 : values.step;
    std::int64_t lower = values.lower;
    std::int64_t upper = values.upper;
    switch (key) {
    case RangeSliderKey::Decrease:
        if (ctrl) {
            if (upper - lower > values.minSpan)
                upper -= e;
        } else if (lower > values.min) {
            lower -= e;
            upper -= e;
        }
        break;
    case RangeSliderKey::Increase:
        if (upper < values.max) {
            upper += e;
            if (!ctrl)
                lower += e;
        }
        break;
    case RangeSliderKey::Home: {
        // Both ends shift by the same distance, which keeps the width: with min 1, 40 to 60 moves
        // by 39 to 1 to 21.
        const std::int64_t distance = std::abs(std::int64_t(values.min) - lower);
        lower -= distance;
        upper -= distance;
        break;
    }
    case RangeSliderKey::End: {
        const std::int64_t distance = std::abs(std::int64_t(values.max) - upper);
        lower += distance;
        upper += distance;
        break;
    }
    case RangeSliderKey::Other:
        break;
    }
    return Snapped(lower, upper, values.step);
}

RangeToggle ToggleFullRange(const RangeSliderValues &values, RangeSelection remembered)
{
    // If the remembered pair is itself (min, max), the toggle hands back the whole range and the
    // selection stays as it is.
    if (values.lower == values.min && values.upper == values.max)
        return {remembered, remembered};
    return {{values.min, values.max}, {values.lower, values.upper}};
}

RangeWheelAction WheelAction(int scrollLines, int delta)
{
    RangeWheelAction action;
    if (delta == 0 || scrollLines == 0)
        return action;
    // Has to come before the Keys case, which uses scrollLines as a number of presses.
    if (scrollLines < 0) {
        action.kind = RangeWheelAction::Kind::Page;
        action.pageDirection = delta < 0 ? +1 : -1;
        return action;
    }
    action.kind = RangeWheelAction::Kind::Keys;
    action.key = delta < 0 ? RangeSliderKey::Increase : RangeSliderKey::Decrease;
    action.presses = scrollLines;
    return action;
}
