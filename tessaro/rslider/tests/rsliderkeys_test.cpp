// SPDX-License-Identifier: MIT
// The slider driven by the keyboard and the wheel, with the change signal's values and
// counts.
#include "rslidertesting.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Range = std::pair<int, int>;

// Sends key, shortcut-override and wheel events to a real slider, then compares its selection with
// what rangeChanged reported. A test first configures the slider through RangeSliderSet, which the
// counts show does not emit, so the spy counts just the changes made by the events that follow.
// The table walks single keys from one starting selection; the later fixtures cover stops at the
// ends, event acceptance and the wheel. The tests share no slider, but the wheel tests do change a
// setting of the whole application.
TEST(RangeSliderKeyTableTest, From100To120)
{
    constexpr int kHorizontal = 0;
    constexpr int kVertical = CRangeSlider::RSS_VERTICAL;
    struct Case {
        const char *what;
        int style;
        int key;
        Qt::KeyboardModifiers modifiers;
        Range expected;  // from 100..120 of 1..251, step 1
    };
    // Plain moves shift both edges, Ctrl moves the upper edge alone, and paging goes by the
    // selection's width: 120 - 100 = 20, so Page Up gives 80..100. Home and End keep that width
    // too, hence End at 251 - 20 = 231. Arrows of the other orientation leave 100..120 as it is.
    const Case cases[] = {
        {"Left", kHorizontal, Qt::Key_Left, Qt::NoModifier, {99, 119}},
        {"Right", kHorizontal, Qt::Key_Right, Qt::NoModifier, {101, 121}},
        {"Ctrl+Left", kHorizontal, Qt::Key_Left, Qt::ControlModifier, {100, 119}},
        {"Ctrl+Right", kHorizontal, Qt::Key_Right, Qt::ControlModifier, {100, 121}},
        {"Shift+Left", kHorizontal, Qt::Key_Left, Qt::ShiftModifier, {99, 119}},
        {"Up on a horizontal slider", kHorizontal, Qt::Key_Up, Qt::NoModifier, {100, 120}},
        {"Down on a horizontal slider", kHorizontal, Qt::Key_Down, Qt::NoModifier, {100, 120}},
        {"Up", kVertical, Qt::Key_Up, Qt::NoModifier, {99, 119}},
        {"Down", kVertical, Qt::Key_Down, Qt::NoModifier, {101, 121}},
        {"Ctrl+Up", kVertical, Qt::Key_Up, Qt::ControlModifier, {100, 119}},
        {"Ctrl+Down", kVertical, Qt::Key_Down, Qt::ControlModifier, {100, 121}},
        {"Left on a vertical slider", kVertical, Qt::Key_Left, Qt::NoModifier, {100, 120}},
        {"Right on a vertical slider", kVertical, Qt::Key_Right, Qt::NoModifier, {100, 120}},
        {"Page Up", kHorizontal, Qt::Key_PageUp, Qt::NoModifier, {80, 100}},
        {"Page Down", kHorizontal, Qt::Key_PageDown, Qt::NoModifier, {120, 140}},
        {"Page Down, vertical", kVertical, Qt::Key_PageDown, Qt::NoModifier, {120, 140}},
        {"Home", kHorizontal, Qt::Key_Home, Qt::NoModifier, {1, 21}},
        {"End", kHorizontal, Qt::Key_End, Qt::NoModifier, {231, 251}},
        {"Home, vertical", kVertical, Qt::Key_Home, Qt::NoModifier, {1, 21}},
        {"a letter", kHorizontal, Qt::Key_A, Qt::NoModifier, {100, 120}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new slider and spy per row, so that neither the selection nor the signal count carries
        // over from the row before.
        SliderFixture fixture(c.style);
        RangeSliderSet(&fixture.Slider(), 1, 251, 100, 120, 0, 1);
        fixture.Key(c.key, c.modifiers);
        EXPECT_EQ(Range(fixture.Slider().Lower(), fixture.Slider().Upper()), c.expected);
        // A row that expects the starting selection also demands silence: a key that changes
        // nothing must not emit.
        if (c.expected == Range(100, 120)) {
            EXPECT_EQ(fixture.Spy().count(), 0);
        } else {
            ASSERT_EQ(fixture.Spy().count(), 1);
            EXPECT_EQ(fixture.LastSignalled(), c.expected);
        }
    }
}

// gtest builds a new object for each test, so each one starts with its own horizontal slider and
// an empty spy.
class RangeSliderKeyboardTest : public testing::Test, protected SliderFixture {};

TEST_F(RangeSliderKeyboardTest, CtrlDecreaseWithTheThumbsTogetherChangesNothing)
{
    // With minSpan 0 the thumbs may meet but not cross, so the upper edge cannot go down to 99 and
    // the lower one is not pushed along.
    RangeSliderSet(&Slider(), 1, 251, 100, 100, 0, 1);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Slider().Lower(), 100);
    EXPECT_EQ(Slider().Upper(), 100);
    EXPECT_EQ(Spy().count(), 0);
}

TEST_F(RangeSliderKeyboardTest, KeysStopAtTheEnds)
{
    // The selection already touches min, so the first three keys have nowhere to go and emit
    // nothing. End then jumps to 231..251 with one signal, and the two keys after it are stopped
    // at max, which keeps the count at 1.
    RangeSliderSet(&Slider(), 1, 251, 1, 21, 0, 1);
    Key(Qt::Key_Left);
    Key(Qt::Key_Home);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Spy().count(), 0);
    Key(Qt::Key_End);
    Key(Qt::Key_Right);
    Key(Qt::Key_PageDown);
    ASSERT_EQ(Spy().count(), 1);
    EXPECT_EQ(LastSignalled(), std::make_pair(231, 251));
}

TEST_F(RangeSliderKeyboardTest, AKeyOfAnotherOrientationSnapsAnUnsnappedSelection)
{
    // Up does not move a horizontal slider, yet the key still passes the selection through the
    // step: 43 becomes 50 and 57 becomes 60, reported as one change.
    RangeSliderSet(&Slider(), 1, 251, 43, 57, 0, 10);
    Key(Qt::Key_Up);
    EXPECT_EQ(Spy().count(), 1);
    EXPECT_EQ(LastSignalled(), std::make_pair(50, 60));
}

TEST_F(RangeSliderKeyboardTest, TheSlidersKeysAreNotTakenAsShortcutsOfTheWindow)
{
    const auto overridden = [&](int key) {
        QKeyEvent event(QEvent::ShortcutOverride, key, Qt::NoModifier);
        // Qt events start out accepted, so the flag is cleared first; a true result can then come
        // only from the slider's own handling.
        event.ignore();
        QApplication::sendEvent(&Slider(), &event);
        return event.isAccepted();
    };
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    // Up and Down are claimed as well, although they do not move this horizontal slider.
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                    Qt::Key_Home, Qt::Key_End})
        EXPECT_TRUE(overridden(key)) << key;
    EXPECT_FALSE(overridden(Qt::Key_Escape));
    EXPECT_FALSE(overridden(Qt::Key_Return));
    // While a press is active every key comes to the slider, so that Escape cancels it.
    Press(At(50));
    EXPECT_TRUE(overridden(Qt::Key_Escape));
    EXPECT_TRUE(overridden(Qt::Key_Return));
    Release(At(50));
}

TEST_F(RangeSliderKeyboardTest, OtherKeysAreLeftToTheWindow)
{
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&Slider(), &enter);
    // An event left unaccepted is what lets Qt offer it to the parent widget, so Return can still
    // reach a default button.
    EXPECT_FALSE(enter.isAccepted());
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&Slider(), &left);
    EXPECT_TRUE(left.isAccepted());
}

// The desktop's lines per notch, put back after each test.
class RangeSliderWheelTest : public testing::Test, protected SliderFixture {
protected:
    void SetUp() override { savedLines = QApplication::wheelScrollLines(); }
    // The setting belongs to the application object, which outlives the test, so a changed value
    // would leak into later tests.
    void TearDown() override { QApplication::setWheelScrollLines(savedLines); }

    int savedLines = 3;
};

TEST_F(RangeSliderWheelTest, ANotchTowardTheUserWithThreeLinesMovesByThree)
{
    // Fixed here because the expected distance and signal count both depend on it, and the
    // desktop's own value may differ.
    QApplication::setWheelScrollLines(3);
    RangeSliderSet(&Slider(), 1, 251, 100, 120, 0, 1);
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(Slider().Lower(), 103);
    EXPECT_EQ(Slider().Upper(), 123);
    ASSERT_EQ(Spy().count(), 3);  // one notification per line, as for three key presses
    EXPECT_EQ(LastSignalled(), std::make_pair(103, 123));

    EXPECT_TRUE(Wheel(30));  // away from the user; the size of the delta is not used
    EXPECT_EQ(Slider().Lower(), 100);
    EXPECT_EQ(Spy().count(), 6);
}

TEST_F(RangeSliderWheelTest, StopsAtTheEndAfterFewerLines)
{
    QApplication::setWheelScrollLines(3);
    // There is room for one line only: it gives 231..251 and one signal, and the remaining two
    // lines change nothing.
    RangeSliderSet(&Slider(), 1, 251, 230, 250, 0, 1);
    Wheel(-120);
    EXPECT_EQ(Slider().Upper(), 251);
    EXPECT_EQ(Spy().count(), 1);
}

TEST_F(RangeSliderWheelTest, IgnoredWithAButtonOrAModifierDown)
{
    QApplication::setWheelScrollLines(3);
    RangeSliderSet(&Slider(), 1, 251, 100, 120, 0, 1);
    // Wheel returns whether the slider accepted the event, so false means that it was left for
    // others to handle, not merely that nothing moved.
    EXPECT_FALSE(Wheel(-120, Qt::ControlModifier));
    EXPECT_FALSE(Wheel(-120, Qt::ShiftModifier));
    EXPECT_FALSE(Wheel(-120, Qt::NoModifier, Qt::LeftButton));
    EXPECT_FALSE(Wheel(0));  // a sideways wheel
    EXPECT_EQ(Slider().Lower(), 100);
    EXPECT_EQ(Spy().count(), 0);
}

}  // namespace
