// SPDX-License-Identifier: MIT
// The selection each user action asks for: dragging a thumb or the whole range, paging,
// the keyboard, the double-click toggle and the wheel. Pure arithmetic on the six values;
// every result is snapped to the step. Intermediate sums are 64-bit, so values far out of
// range give clamped results rather than overflow.
#pragma once

#include "rslider/rslidergeometry.h"

#include <cstdint>

struct RangeSelection {
    int lower = 0;
    int upper = 0;
    bool operator==(const RangeSelection &) const = default;
};

// The next multiple of step at or above v for v >= 0, counted from 0 (not from min), with
// the division truncating toward zero; v itself when step < 2. Clamped to the int range.
int Snap(std::int64_t v, int step);

// Dragging the part of zone to where the value under the dragged edge is v: a thumb keeps
// minSpan from the other one (with minSpan 0 it pushes the other along), the whole range
// keeps its width against max and stops at min. Other zones keep the selection (snapped).
RangeSelection DragSelection(const RangeSliderValues &values, RangeSliderZone zone, std::int64_t v);

// Moves the selection by its own width, or one step when that is larger, toward min
// (direction -1) or max (+1), stopping at the end.
RangeSelection PageSelection(const RangeSliderValues &values, int direction);

// The keys of the keyboard table; Decrease/Increase are the arrow keys of the slider's
// orientation (Left/Right, or Up/Down on a vertical slider).
enum class RangeSliderKey { Decrease, Increase, Home, End, Other };

// One key press; ctrl shrinks (Decrease) or grows (Increase) the range at its upper end
// instead of moving it. Any other key only snaps the selection.
RangeSelection KeySelection(const RangeSliderValues &values, RangeSliderKey key, bool ctrl);

// The double-click toggle between the whole range and the remembered one: from (min, max)
// back to the remembered range, from anything else to (min, max), remembering it.
struct RangeToggle {
    RangeSelection selection;
    RangeSelection remembered;
};
RangeToggle ToggleFullRange(const RangeSliderValues &values, RangeSelection remembered);

// What one wheel notch does. scrollLines is the desktop's lines per notch, where a
// negative number (-1, as a desktop reports it) stands for one page per notch. Only the
// sign of delta counts: toward the user (delta < 0) means toward max.
struct RangeWheelAction {
    enum class Kind { None, Page, Keys } kind = Kind::None;
    int pageDirection = 0;                           // for Page: -1 or +1
    RangeSliderKey key = RangeSliderKey::Other;      // for Keys: pressed `presses` times
    int presses = 0;
};
RangeWheelAction WheelAction(int scrollLines, int delta);
