// SPDX-License-Identifier: MIT
// The slider driven by the mouse, with the change signal's values and counts.
#include "rslidertesting.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Range = std::pair<int, int>;

// Sends mouse, key and context-menu events to a real slider widget and checks the selection
// together with the rangeChanged signals. Each case configures the slider through RangeSliderSet,
// which emits nothing, so the spy counts only what the events cause. The expected numbers rest on
// a range of 1 to 251 at two pixels per value. The paging cases wait for the real repeat timer and
// therefore take real time.
Range Selection(const CRangeSlider &slider)
{
    return {slider.Lower(), slider.Upper()};
}

// GoogleTest builds a new object for each TEST_F, so signal counts and the remembered range do not
// carry over. Cases that need several sliders or the vertical style create a SliderFixture of
// their own.
class RangeSliderTest : public testing::Test, protected SliderFixture {};

TEST_F(RangeSliderTest, RangeSliderSetStoresUncheckedAndEmitsNothing)
{
    EXPECT_EQ(Slider().Min(), 0);
    EXPECT_EQ(Slider().Max(), 0);
    // Lower 130 lies above upper 43 and the span of 7 is not met, so a correction of either would
    // show in the values read back.
    EXPECT_TRUE(RangeSliderSet(&Slider(), 1, 251, 130, 43, 7, 10));
    EXPECT_EQ(Slider().Min(), 1);
    EXPECT_EQ(Slider().Max(), 251);
    EXPECT_EQ(Selection(Slider()), Range(130, 43));  // neither ordered nor snapped
    EXPECT_EQ(Slider().MinSpan(), 7);
    EXPECT_EQ(Slider().Step(), 10);
    EXPECT_EQ(Spy().count(), 0);
    EXPECT_FALSE(RangeSliderSet(nullptr, 1, 251, 1, 251, 0, 1));
}

TEST_F(RangeSliderTest, DoubleClickOnTheWholeRangeKeepsItAndStillNotifies)
{
    RangeSliderSet(&Slider(), 1, 251, 1, 251, 0, 1);
    // RangeSliderSet remembered (1, 251), so the toggle goes from the whole range to the same
    // whole range: the values stay, yet one signal is due.
    DoubleClick(270);
    EXPECT_EQ(Selection(Slider()), Range(1, 251));
    ASSERT_EQ(Spy().count(), 1);
    EXPECT_EQ(LastSignalled(), Range(1, 251));
}

TEST_F(RangeSliderTest, DoubleClickTogglesBetweenTheWholeRangeAndTheRememberedOne)
{
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    DoubleClick(At(50));
    EXPECT_EQ(Selection(Slider()), Range(1, 251));
    ASSERT_EQ(Spy().count(), 1);
    EXPECT_EQ(LastSignalled(), Range(1, 251));

    // This point is on the range only because the first toggle widened it; with 40 to 60 selected
    // it would be in the track.
    DoubleClick(At(120));
    EXPECT_EQ(Selection(Slider()), Range(40, 60));
    ASSERT_EQ(Spy().count(), 2);
    EXPECT_EQ(LastSignalled(), Range(40, 60));

    // RangeSliderSet forgets the remembered range.
    DoubleClick(At(50));
    // At this point 40 to 60 is the remembered pair; the call replaces it with (1, 251), so the
    // next double-click has nothing else to bring back.
    RangeSliderSet(&Slider(), 1, 251, 1, 251, 0, 1);
    DoubleClick(At(120));
    EXPECT_EQ(Selection(Slider()), Range(1, 251));
}

TEST_F(RangeSliderTest, DoubleClickTogglesOnlyOnTheRange)
{
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    // Press looks at doubleClick only in the Range zone, so here the second click is an ordinary
    // press on a thumb.
    DoubleClick(At(40) - 5);  // lower thumb
    EXPECT_EQ(Selection(Slider()), Range(40, 60));
    EXPECT_EQ(Spy().count(), 0);
}

TEST_F(RangeSliderTest, TheToggleEndsTheDrag)
{
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    // A plain click on the range changes nothing, so the one signal counted below belongs to the
    // toggle.
    QTest::mouseClick(&Slider(), Qt::LeftButton, Qt::NoModifier, Point(At(50)));
    QTest::mouseDClick(&Slider(), Qt::LeftButton, Qt::NoModifier, Point(At(50)));
    ASSERT_EQ(Selection(Slider()), Range(1, 251));
    MoveTo(At(10));  // button still held, but the toggle released the pointer
    EXPECT_EQ(Selection(Slider()), Range(1, 251));
    EXPECT_EQ(Spy().count(), 1);
    Release(At(10));
}

TEST(RangeSliderDragTest, ThumbsAndTheRangeFrom40To60)
{
    // pressAt and moveBy are in pixels along the axis, expected is in values.
    struct Case {
        const char *what;
        int minSpan;
        int pressAt;
        int moveBy;
        Range expected;
    };
    // Moving by 60 pixels means 30 values, so lower 40 asks for 70: with minSpan 0 upper follows
    // to 70, with minSpan 5 lower stops at 55. The moves by 1000 pixels run past the track, where
    // the width of 20 has to survive at both ends.
    const Case cases[] = {
        {"lower beyond upper pushes it along", 0, SliderFixture::At(40) - 10, 60, {70, 70}},
        {"lower stops minSpan below upper", 5, SliderFixture::At(40) - 10, 60, {55, 60}},
        {"upper below lower pushes it along", 0, SliderFixture::At(60) + 10, -60, {30, 30}},
        {"upper stops minSpan above lower", 5, SliderFixture::At(60) + 10, -60, {40, 45}},
        {"the range against max keeps its width", 0, SliderFixture::At(50), 1000, {231, 251}},
        {"the range against min stops at min", 0, SliderFixture::At(50), -1000, {1, 21}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new slider for each row keeps the selection and signal count of the previous drag out
        // of this one.
        SliderFixture fixture;
        RangeSliderSet(&fixture.Slider(), 1, 251, 40, 60, c.minSpan, 1);
        fixture.Press(c.pressAt);
        EXPECT_EQ(fixture.Spy().count(), 0);  // a press on a thumb or the range changes nothing
        // A single move covers the whole distance, so one signal is expected and the release at
        // the same point must add none.
        fixture.MoveTo(c.pressAt + c.moveBy);
        fixture.Release(c.pressAt + c.moveBy);
        EXPECT_EQ(Selection(fixture.Slider()), c.expected);
        ASSERT_EQ(fixture.Spy().count(), 1);
        EXPECT_EQ(fixture.LastSignalled(), c.expected);
    }
}

TEST_F(RangeSliderTest, EveryDragStepThatChangesTheSelectionNotifies)
{
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    Press(At(50));
    MoveTo(At(50));  // where the press was: nothing moves
    EXPECT_EQ(Spy().count(), 0);
    // Distances count from the press, not from the previous move: 4 pixels make lower 42 and 10
    // pixels make it 45. Repeating the last position changes nothing, which leaves two signals.
    MoveTo(At(50) + 4);
    MoveTo(At(50) + 10);
    MoveTo(At(50) + 10);
    Release(At(50) + 10);
    EXPECT_EQ(Selection(Slider()), Range(45, 65));
    ASSERT_EQ(Spy().count(), 2);
    // Argument 2 is lower, after min and max.
    EXPECT_EQ(Spy().at(0).at(2).toInt(), 42);
    EXPECT_EQ(LastSignalled(), Range(45, 65));
}

TEST_F(RangeSliderTest, ADragLandingOn43WithStep10Stores50)
{
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 10);
    Press(At(40) - 4);
    // The offset of 4 pixels cancels out, so lower asks for exactly 43. Snapping rounds up, so it
    // becomes 50 although 40 is nearer.
    MoveTo(At(43) - 4);
    EXPECT_EQ(Selection(Slider()), Range(50, 60));
    ASSERT_EQ(Spy().count(), 1);
    EXPECT_EQ(LastSignalled(), Range(50, 60));
    Release(At(43) - 4);
}

TEST_F(RangeSliderTest, MovesAfterTheReleaseDragNothing)
{
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    Press(At(50));
    Release(At(50));
    // With the left button up again, a right press on the range must not start a drag either.
    QTest::mousePress(&Slider(), Qt::RightButton, Qt::NoModifier, Point(At(50)));
    MoveTo(At(100));
    QTest::mouseRelease(&Slider(), Qt::RightButton, Qt::NoModifier, Point(At(100)));
    EXPECT_EQ(Selection(Slider()), Range(40, 60));
    EXPECT_EQ(Spy().count(), 0);
}

TEST_F(RangeSliderTest, EscapeDuringADragPutsBackTheRangeOfThePress)
{
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    Press(At(60) + 5);
    MoveTo(At(90) + 5);
    ASSERT_EQ(Selection(Slider()), Range(40, 90));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Selection(Slider()), Range(40, 60));
    // One signal comes from the drag to 90 and one from Escape putting 60 back.
    ASSERT_EQ(Spy().count(), 2);
    EXPECT_EQ(LastSignalled(), Range(40, 60));

    // The press is cancelled: the pointer drags nothing until the next press.
    MoveTo(At(120));
    Release(At(120));
    EXPECT_EQ(Selection(Slider()), Range(40, 60));
    EXPECT_EQ(Spy().count(), 2);
}

TEST_F(RangeSliderTest, EscapeWithoutAPressChangesNothingAndIsLeftToTheWindow)
{
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    // The event is built here because its accepted flag is what the test reads; Qt passes an
    // ignored key event on to the parent widget.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&Slider(), &escape);
    EXPECT_FALSE(escape.isAccepted());
    EXPECT_EQ(Selection(Slider()), Range(40, 60));
    EXPECT_EQ(Spy().count(), 0);
}

TEST_F(RangeSliderTest, APressInTheTrackPagesAtOnceThenRepeats)
{
    RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    // The pointer rests at 131: paging stops once the range reaches it.
    QElapsedTimer clock;
    clock.start();
    // The first page comes with the press itself, before any timer: 40 to 60 moves on by its width
    // of 20.
    Press(At(131));
    ASSERT_EQ(Spy().count(), 1);
    EXPECT_EQ(LastSignalled(), Range(60, 80));

    ASSERT_TRUE(WaitUntil([&] { return Spy().count() == 2; }, 5000));
    const qint64 second = clock.elapsed();
    // The lower bounds of 500 and 150 leave room for a timer that fires a little early.
    EXPECT_GE(second, 500) << "the first repeat waits 600 ms";
    EXPECT_EQ(LastSignalled(), Range(80, 100));

    ASSERT_TRUE(WaitUntil([&] { return Spy().count() == 3; }, 5000));
    const qint64 third = clock.elapsed();
    // Following repeats come every 200 ms: shorter than the first wait. Compared with the
    // first wait rather than a fixed bound, so a loaded machine does not fail the test.
    EXPECT_LT(third - second, second) << "the following repeats come every 200 ms";
    EXPECT_GE(third - second, 150);
    EXPECT_EQ(LastSignalled(), Range(100, 120));

    // At 100 to 120 the upper thumb covers the next 20 pixels, or 10 values, so 131 is still just
    // inside the track and one more page follows.
    ASSERT_TRUE(WaitUntil([&] { return Spy().count() == 4; }, 5000));
    EXPECT_EQ(LastSignalled(), Range(120, 140));

    // The range covers the pointer now: no more paging while the button stays down.
    QTest::qWait(700);
    EXPECT_EQ(Spy().count(), 4);
    Release(At(131));
}

TEST_F(RangeSliderTest, PagingStopsAtTheReleaseAndWhenThePointerLeavesTheZone)
{
    RangeSliderSet(&Slider(), 1, 251, 200, 220, 0, 1);
    Press(At(10));
    ASSERT_EQ(Spy().count(), 1);
    EXPECT_EQ(LastSignalled(), Range(180, 200));
    MoveTo(At(240));  // beyond the upper thumb: not the pressed zone
    // Leaves time for the first repeat after 600 ms and another 200 ms later, so the pointer's
    // position alone must hold paging back.
    QTest::qWait(900);
    EXPECT_EQ(Spy().count(), 1);

    // The pressed zone is kept while the pointer is away, so LowTrack matches again without a new
    // press.
    MoveTo(At(10));  // back: paging goes on
    ASSERT_TRUE(WaitUntil([&] { return Spy().count() == 2; }, 5000));
    EXPECT_EQ(LastSignalled(), Range(160, 180));
    Release(At(10));
    QTest::qWait(700);
    EXPECT_EQ(Spy().count(), 2);
}

TEST_F(RangeSliderTest, PagingTowardMaxIsClampedSoThatUpperIsMax)
{
    RangeSliderSet(&Slider(), 1, 251, 200, 240, 0, 1);
    // A full page would give 240 to 280; the move is cut to the 11 values left before 251, which
    // keeps the width of 40.
    Press(535);  // after the upper thumb, which ends at 518
    Release(535);
    EXPECT_EQ(Selection(Slider()), Range(211, 251));
    ASSERT_EQ(Spy().count(), 1);
    EXPECT_EQ(LastSignalled(), Range(211, 251));
}

TEST(RangeSliderFocusTest, APressTakesTheFocusAndAContextMenuRequestToo)
{
    EnsureWidgetApplication();
    QWidget window;
    auto *slider = new CRangeSlider(&window);
    slider->setGeometry(0, 0, 540, 20);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    // Widgets report keyboard focus only in the active window, so the checks below mean nothing
    // until it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    RangeSliderSet(slider, 1, 251, 40, 60, 0, 1);
    QSignalSpy spy(slider, &CRangeSlider::rangeChanged);

    other->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return other->hasFocus(); }, 2000));
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(SliderFixture::At(50), 10));
    EXPECT_TRUE(slider->hasFocus());

    other->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return other->hasFocus(); }, 2000));
    const QPoint menuAt(SliderFixture::At(50), 10);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, menuAt, slider->mapToGlobal(menuAt));
    QApplication::sendEvent(slider, &menu);
    EXPECT_TRUE(menu.isAccepted());  // not passed on to the window
    EXPECT_TRUE(slider->hasFocus());
    // A click on the range and a menu request move no thumb, so taking the focus must stay silent.
    EXPECT_EQ(spy.count(), 0);
}

TEST(RangeSliderVerticalTest, DragsAlongY)
{
    SliderFixture fixture(CRangeSlider::RSS_VERTICAL);
    CRangeSlider &slider = fixture.Slider();
    ASSERT_TRUE(slider.IsVertical());
    RangeSliderSet(&slider, 1, 251, 40, 60, 0, 1);
    // The positions are the same as on a horizontal slider but now count from the top, so 5 pixels
    // past the edge of 60 is again on the upper thumb.
    fixture.Press(SliderFixture::At(60) + 5);  // upper thumb, below the range
    fixture.MoveTo(SliderFixture::At(100) + 5);
    fixture.Release(SliderFixture::At(100) + 5);
    EXPECT_EQ(Selection(slider), Range(40, 100));
    ASSERT_EQ(fixture.Spy().count(), 1);
    EXPECT_EQ(fixture.LastSignalled(), Range(40, 100));

    // The range is 60 wide after the drag, so one page takes 40 to 100 on to 100 to 160.
    fixture.Press(SliderFixture::At(200));  // the track after the range pages down
    fixture.Release(SliderFixture::At(200));
    EXPECT_EQ(Selection(slider), Range(100, 160));
}

}  // namespace
