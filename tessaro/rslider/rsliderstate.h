// SPDX-License-Identifier: MIT
// The whole state of a range slider: its six values, the press in progress (the zone it
// acts on, the pointer's offset from the dragged edge, the selection to put back on
// Escape) and the range the double-click toggle brings back. Every user action goes
// through here; the widget only turns events into calls, repaints and notifies.
#pragma once

#include "rslider/rslidergeometry.h"
#include "rslider/rslidermoves.h"

#include <cstdint>

class RangeSliderState {
public:
    const RangeSliderValues &Values() const { return values; }
    RangeSliderZone Zone() const { return zone; }
    RangeSelection Remembered() const { return remembered; }

    // Stores the six values as given (neither checked nor snapped) and remembers (min, max)
    // for the double-click toggle. A press in progress goes on.
    void Set(const RangeSliderValues &newValues);

    struct PressResult {
        RangeSliderZone zone = RangeSliderZone::None;
        bool toggled = false;  // a double-click on the range toggled it (the press is over)
    };
    // A press, or a double-click, at p along the axis: starts acting on the zone there and
    // saves the selection for Escape. A double-click on the range toggles between the whole
    // range and the remembered one.
    PressResult Press(const RangeSliderGeometry &geometry, std::int64_t p, bool doubleClick);
    // The pointer moved to p during a press: the dragged thumb or range follows. True when
    // the selection changed.
    bool DragTo(const RangeSliderGeometry &geometry, std::int64_t p);
    // The button went up; true when a press was active.
    bool Release();
    // Escape: ends the press and puts back the selection it started with. False, and
    // nothing done, when no press is active.
    bool CancelPress();

    // Paging toward min (-1) or max (+1); true when the selection changed.
    bool Page(int direction);
    // The direction auto-repeat pages in with the pointer at p: while the pressed track
    // zone is still the one under the pointer -1 (before the lower thumb) or +1 (after the
    // upper one), otherwise 0. So paging stops once the range reaches the pointer.
    int AutoPageDirection(const RangeSliderGeometry &geometry, std::int64_t p) const;
    // One key press; true when the selection changed.
    bool Key(RangeSliderKey key, bool ctrl);

private:
    // Stores a selection; true when it differs from the current one.
    bool Select(RangeSelection selection);

    RangeSliderValues values;
    RangeSliderZone zone = RangeSliderZone::None;
    std::int64_t dragOffset = 0;    // pointer minus the dragged edge, taken at the press
    RangeSelection saved;           // the selection at the press
    RangeSelection remembered;      // brought back by the double-click toggle
};
