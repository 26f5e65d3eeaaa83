// SPDX-License-Identifier: MIT
#include "rslider/rsliderstate.h"

#include <gtest/gtest.h>

namespace {

// 1..251 on a 540 x 20 horizontal control: every value 2 pixels, value v starts at
// 20 + 2 (v - 1).
class RangeSliderStateTest : public testing::Test {
protected:
    void SetUp() override { state.Set({1, 251, 40, 60, 0, 1}); }
    RangeSliderGeometry Geometry() const { return RangeSliderGeometry(state.Values(), 20, 540); }
    RangeSelection Selection() const { return {state.Values().lower, state.Values().upper}; }

    RangeSliderState state;
};

TEST_F(RangeSliderStateTest, SetRemembersTheWholeRange)
{
    EXPECT_EQ(state.Zone(), RangeSliderZone::None);
    EXPECT_EQ(state.Remembered(), (RangeSelection{1, 251}));
}

TEST_F(RangeSliderStateTest, TheDraggedEdgeKeepsItsDistanceFromThePointer)
{
    // 4 pixels left of the range's start, inside the lower thumb
    EXPECT_EQ(state.Press(Geometry(), 94, false).zone, RangeSliderZone::LowerThumb);
    EXPECT_FALSE(state.DragTo(Geometry(), 94));
    EXPECT_TRUE(state.DragTo(Geometry(), 114));  // 20 pixels = 10 values
    EXPECT_EQ(Selection(), (RangeSelection{50, 60}));

    EXPECT_TRUE(state.Release());
    EXPECT_FALSE(state.Release());
    EXPECT_EQ(state.Zone(), RangeSliderZone::None);
}

TEST_F(RangeSliderStateTest, EscapePutsBackTheSelectionOfThePress)
{
    state.Press(Geometry(), 150, false);  // upper thumb
    state.DragTo(Geometry(), 200);
    ASSERT_EQ(Selection(), (RangeSelection{40, 85}));
    EXPECT_TRUE(state.CancelPress());
    EXPECT_EQ(Selection(), (RangeSelection{40, 60}));
    EXPECT_EQ(state.Zone(), RangeSliderZone::None);
    // The press is over: the pointer no longer drags, and Escape does nothing.
    EXPECT_FALSE(state.DragTo(Geometry(), 250));
    EXPECT_FALSE(state.CancelPress());
}

TEST_F(RangeSliderStateTest, DoubleClickOnTheRangeToggles)
{
    const RangeSliderState::PressResult first = state.Press(Geometry(), 118, true);
    EXPECT_TRUE(first.toggled);
    EXPECT_EQ(Selection(), (RangeSelection{1, 251}));
    EXPECT_EQ(state.Remembered(), (RangeSelection{40, 60}));
    state.Release();

    EXPECT_TRUE(state.Press(Geometry(), 200, true).toggled);
    EXPECT_EQ(Selection(), (RangeSelection{40, 60}));

    // Not on the range: a double-click is a press like any other.
    state.Release();
    EXPECT_FALSE(state.Press(Geometry(), 300, true).toggled);
}

TEST_F(RangeSliderStateTest, AutoPagingGoesOnWhileThePointerStaysInThePressedZone)
{
    state.Press(Geometry(), 300, false);  // after the upper thumb: value 141
    EXPECT_EQ(state.AutoPageDirection(Geometry(), 300), +1);
    EXPECT_EQ(state.AutoPageDirection(Geometry(), 10), 0);  // the pointer went elsewhere
    state.Page(+1);
    state.Page(+1);
    state.Page(+1);
    state.Page(+1);
    ASSERT_EQ(Selection(), (RangeSelection{120, 140}));
    EXPECT_EQ(state.AutoPageDirection(Geometry(), 300), 0);  // the range reached the pointer

    state.Release();
    state.Press(Geometry(), 10, false);
    EXPECT_EQ(state.AutoPageDirection(Geometry(), 10), -1);
    state.Release();
    EXPECT_EQ(state.AutoPageDirection(Geometry(), 10), 0);
}

}  // namespace
