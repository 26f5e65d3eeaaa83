// SPDX-License-Identifier: MIT
#include "rslider/rslidermoves.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

// Checks the slider's selection arithmetic on plain values, without a widget or an application.
// Most tests are tables whose rows pair a starting configuration and an input with the selection
// that must come out, and the row's text names it on failure. The functions return their result
// instead of changing the values passed in, so the rows are independent and the toggle test hands
// the remembered selection on itself. PrintTo makes gtest show a selection as 40..60; it stands
// outside the unnamed namespace so that argument-dependent lookup finds it.
void PrintTo(const RangeSelection &s, std::ostream *out)
{
    *out << s.lower << ".." << s.upper;
}

namespace {

using K = RangeSliderKey;
using Z = RangeSliderZone;

// The defaults allow the thumbs to meet (minSpan 0) and make snapping a no-op (step 1), so a row
// names these two only when it depends on them.
RangeSliderValues Channels(int lower, int upper, int minSpan = 0, int step = 1)
{
    return {1, 251, lower, upper, minSpan, step};
}

TEST(SnapTest, NextMultipleOfTheStepCountedFromZero)
{
    struct Case {
        // Wider than int so that a row can pass a value below INT_MIN and check that it is clamped
        // rather than wrapped.
        std::int64_t v;
        int step;
        int expected;
    };
    // A value between two multiples goes up, not to the nearest: 41 gives 50, while 40 is a
    // multiple and stays. INT_MAX with step 10 would go up to 2147483650, which no int holds, so
    // the result is held at INT_MAX.
    const Case cases[] = {
        {43, 10, 50}, {40, 10, 40}, {41, 10, 50}, {0, 10, 0}, {1, 10, 10}, {7, 2, 8},
        {43, 1, 43}, {43, 0, 43}, {43, -5, 43},  // below 2: no snapping
        {-5, 10, 0}, {-25, 10, -10},             // the division truncates toward zero
        {INT_MAX, 10, INT_MAX}, {std::int64_t(INT_MIN) - 5, 1, INT_MIN},  // clamped
    };
    for (const Case &c : cases)
        EXPECT_EQ(Snap(c.v, c.step), c.expected) << c.v << " step " << c.step;
}

TEST(DragSelectionTest, Table)
{
    struct Case {
        const char *what;
        RangeSliderValues values;
        RangeSliderZone zone;
        std::int64_t v;
        RangeSelection expected;
    };
    // For LowerThumb and Range, v is the wanted lower edge; for UpperThumb it is the wanted upper
    // edge. With minSpan 0 a thumb pushes the other one ahead of it, but with minSpan 5 it stops
    // short: the lower thumb dragged to 70 halts at 60 - 5 = 55. A moved range keeps its width of
    // 20, so 240 is cut back to 251 - 20 = 231.
    const Case cases[] = {
        {"lower thumb inside", Channels(40, 60), Z::LowerThumb, 50, {50, 60}},
        {"lower thumb below min", Channels(40, 60), Z::LowerThumb, -10, {1, 60}},
        {"lower thumb onto the upper one", Channels(40, 60), Z::LowerThumb, 60, {60, 60}},
        {"lower thumb pushes the upper one", Channels(40, 60), Z::LowerThumb, 70, {70, 70}},
        {"lower thumb pushes both to max", Channels(40, 60), Z::LowerThumb, 300, {251, 251}},
        {"lower thumb stops minSpan below", Channels(40, 60, 5), Z::LowerThumb, 70, {55, 60}},
        {"lower thumb within minSpan", Channels(40, 60, 5), Z::LowerThumb, 56, {55, 60}},
        {"range moves", Channels(40, 60), Z::Range, 200, {200, 220}},
        {"range keeps its width against max", Channels(40, 60), Z::Range, 240, {231, 251}},
        {"range stops at min", Channels(40, 60), Z::Range, -50, {1, 21}},
        {"upper thumb inside", Channels(40, 60), Z::UpperThumb, 50, {40, 50}},
        {"upper thumb above max", Channels(40, 60), Z::UpperThumb, 400, {40, 251}},
        {"upper thumb pushes the lower one", Channels(40, 60), Z::UpperThumb, 30, {30, 30}},
        {"upper thumb pushes both to min", Channels(40, 60), Z::UpperThumb, -20, {1, 1}},
        {"upper thumb stops minSpan above", Channels(40, 60, 5), Z::UpperThumb, 30, {40, 45}},
        {"snapped up to the step", Channels(40, 60, 0, 10), Z::LowerThumb, 43, {50, 60}},
        {"track zones keep the selection", Channels(40, 60), Z::LowTrack, 10, {40, 60}},
        {"no press keeps the selection", Channels(40, 60), Z::None, 10, {40, 60}},
        {"but snaps it", Channels(43, 57, 0, 10), Z::HighTrack, 10, {50, 60}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DragSelection(c.values, c.zone, c.v), c.expected) << c.what;
}

TEST(PageSelectionTest, Table)
{
    struct Case {
        const char *what;
        RangeSliderValues values;
        int direction;
        RangeSelection expected;
    };
    // The distance is the largest of the width, the step and 1, so a page moves even when the
    // thumbs are together. 200..240 would go to 240..280 and is shifted back to 211..251, keeping
    // its width of 40. With step 10, 40..45 moves by 10 to 50..55, and the upper edge then snaps
    // to 60.
    const Case cases[] = {
        {"up by its width", Channels(40, 60), +1, {60, 80}},
        {"down by its width", Channels(40, 60), -1, {20, 40}},
        {"clamped so that upper = max", Channels(200, 240), +1, {211, 251}},
        {"clamped so that lower = min", Channels(10, 30), -1, {1, 21}},
        {"at max already", Channels(231, 251), +1, {231, 251}},
        {"one step when wider than the range", Channels(100, 100), +1, {101, 101}},
        {"one value without a step", Channels(100, 100, 0, 0), -1, {99, 99}},
        {"the step when wider", Channels(40, 45, 0, 10), +1, {50, 60}},
        {"the width when wider than the step", Channels(40, 60, 0, 10), +1, {60, 80}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PageSelection(c.values, c.direction), c.expected) << c.what;
}

TEST(KeySelectionTest, Table)
{
    struct Case {
        const char *what;
        RangeSliderValues values;
        RangeSliderKey key;
        bool ctrl;
        RangeSelection expected;
    };
    // Ctrl acts on the upper edge only and respects minSpan: with minSpan 5, 100..106 shrinks to
    // 100..105 and then stops. A step of 0 still moves by 1. Keys with no meaning here return the
    // selection snapped, which changes 43..57 under step 10 but not 100..120 under step 1.
    const Case cases[] = {
        {"decrease moves down", Channels(100, 120), K::Decrease, false, {99, 119}},
        {"ctrl+decrease shrinks at the upper end", Channels(100, 120), K::Decrease, true, {100, 119}},
        {"increase moves up", Channels(100, 120), K::Increase, false, {101, 121}},
        {"ctrl+increase grows at the upper end", Channels(100, 120), K::Increase, true, {100, 121}},
        {"decrease stops at min", Channels(1, 21), K::Decrease, false, {1, 21}},
        {"increase stops at max", Channels(231, 251), K::Increase, false, {231, 251}},
        {"ctrl+increase stops at max", Channels(100, 251), K::Increase, true, {100, 251}},
        {"ctrl+decrease at lower = upper, minSpan 0", Channels(100, 100), K::Decrease, true, {100, 100}},
        {"ctrl+decrease keeps minSpan", Channels(100, 105, 5), K::Decrease, true, {100, 105}},
        {"ctrl+decrease down to minSpan", Channels(100, 106, 5), K::Decrease, true, {100, 105}},
        {"home keeps the width", Channels(100, 120), K::Home, false, {1, 21}},
        {"end keeps the width", Channels(100, 120), K::End, false, {231, 251}},
        {"a step of 10", Channels(100, 120, 0, 10), K::Increase, false, {110, 130}},
        {"no step moves by 1", Channels(100, 120, 0, 0), K::Decrease, false, {99, 119}},
        {"another key only snaps", Channels(43, 57, 0, 10), K::Other, false, {50, 60}},
        {"another key", Channels(100, 120), K::Other, true, {100, 120}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeySelection(c.values, c.key, c.ctrl), c.expected) << c.what;
}

TEST(ToggleFullRangeTest, WholeRangeAndBack)
{
    // The second argument is what was remembered before. Since 40..60 is not the whole range, it
    // replaces that memory and the selection opens to 1..251.
    const RangeToggle toWhole = ToggleFullRange(Channels(40, 60), {1, 251});
    EXPECT_EQ(toWhole.selection, (RangeSelection{1, 251}));
    EXPECT_EQ(toWhole.remembered, (RangeSelection{40, 60}));

    // From the whole range the remembered selection comes back and stays remembered, so a further
    // toggle can repeat the cycle.
    const RangeToggle back = ToggleFullRange(Channels(1, 251), toWhole.remembered);
    EXPECT_EQ(back.selection, (RangeSelection{40, 60}));
    EXPECT_EQ(back.remembered, (RangeSelection{40, 60}));

    // With the whole range remembered as well, the toggle has nothing narrower to return to and
    // leaves the selection alone.
    const RangeToggle nothingRemembered = ToggleFullRange(Channels(1, 251), {1, 251});
    EXPECT_EQ(nothingRemembered.selection, (RangeSelection{1, 251}));
}

TEST(WheelActionTest, OneNotch)
{
    using Kind = RangeWheelAction::Kind;
    // The first argument is the lines per notch and becomes the number of key presses; a negative
    // delta means increase.
    const RangeWheelAction toward = WheelAction(3, -120);
    EXPECT_EQ(toward.kind, Kind::Keys);
    EXPECT_EQ(toward.key, K::Increase);
    EXPECT_EQ(toward.presses, 3);

    const RangeWheelAction away = WheelAction(3, 1);  // only the sign counts
    EXPECT_EQ(away.kind, Kind::Keys);
    EXPECT_EQ(away.key, K::Decrease);
    EXPECT_EQ(away.presses, 3);

    // One page per notch
    EXPECT_EQ(WheelAction(-1, -120).kind, Kind::Page);
    // Paging follows the same sense as the keys: a negative delta goes up, a positive one down.
    EXPECT_EQ(WheelAction(-1, -120).pageDirection, +1);
    EXPECT_EQ(WheelAction(-1, 120).pageDirection, -1);

    // Zero lines or a zero delta must give no action at all, whatever the other argument says.
    EXPECT_EQ(WheelAction(0, -120).kind, Kind::None);
    EXPECT_EQ(WheelAction(3, 0).kind, Kind::None);
}

}  // namespace
