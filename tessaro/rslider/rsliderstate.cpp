// SPDX-License-Identifier: MIT
#include "rslider/rsliderstate.h"

// Holds the values and carries a press from its start to its end. Press fixes the zone, the drag
// offset and the pair to return to; DragTo and AutoPageDirection rely on that zone until Release
// or CancelPress clears it. User actions change lower and upper through Select, which tells
// whether the pair really changed.
void RangeSliderState::Set(const RangeSliderValues &newValues)
{
    values = newValues;
    remembered = {values.min, values.max};
}

RangeSliderState::PressResult RangeSliderState::Press(const RangeSliderGeometry &geometry, std::int64_t p,
                                                      bool doubleClick)
{
    zone = geometry.HitZone(p);
    saved = {values.lower, values.upper};
    switch (zone) {
    case RangeSliderZone::LowerThumb:
        // A press 10 pixels before the edge stores -10 and DragTo subtracts it again, so the edge
        // does not jump to the pointer.
        dragOffset = p - geometry.RangeStart();
        break;
    case RangeSliderZone::Range:
        if (doubleClick) {
            const RangeToggle toggle = ToggleFullRange(values, remembered);
            remembered = toggle.remembered;
            // The result of Select is not used: the toggle is reported even when the pair stays
            // the same.
            Select(toggle.selection);
            return {zone, true};
        }
        dragOffset = p - geometry.RangeStart();
        break;
    case RangeSliderZone::UpperThumb:
        dragOffset = p - geometry.RangeEnd();
        break;
    default:
        break;
    }
    return {zone, false};
}

bool RangeSliderState::DragTo(const RangeSliderGeometry &geometry, std::int64_t p)
{
    return Select(DragSelection(values, zone, geometry.ValueAt(p - dragOffset)));
}

bool RangeSliderState::Release()
{
    const bool wasActive = zone != RangeSliderZone::None;
    zone = RangeSliderZone::None;
    return wasActive;
}

bool RangeSliderState::CancelPress()
{
    if (zone == RangeSliderZone::None)
        return false;
    zone = RangeSliderZone::None;
    // Puts the pair back without snapping, so it returns exactly as saved even if it is no
    // multiple of step.
    Select(saved);
    return true;
}

bool RangeSliderState::Page(int direction)
{
    return Select(PageSelection(values, direction));
}

int RangeSliderState::AutoPageDirection(const RangeSliderGeometry &geometry, std::int64_t p) const
{
    // Without a press the zone is None, which HitZone never returns, so the answer is 0.
    if (zone != geometry.HitZone(p))
        return 0;
    if (zone == RangeSliderZone::LowTrack)
        return -1;
    if (zone == RangeSliderZone::HighTrack)
        return +1;
    return 0;
}

bool RangeSliderState::Key(RangeSliderKey key, bool ctrl)
{
    return Select(KeySelection(values, key, ctrl));
}

bool RangeSliderState::Select(RangeSelection selection)
{
    if (selection == RangeSelection{values.lower, values.upper})
        return false;
    values.lower = selection.lower;
    values.upper = selection.upper;
    return true;
}
