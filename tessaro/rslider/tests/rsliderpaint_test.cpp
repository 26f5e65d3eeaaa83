// SPDX-License-Identifier: MIT
// What the slider paints: the three parts in the palette's colours inside a frame that shows
// where the track ends, the thumbs drawn by the style, and how a press, the focus and
// disabling change them.
#include "rslidertesting.h"

#include <QImage>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Renders the slider into an image and compares single pixels or whole slices of it. The palette
// gives each role tested its own colour, so a pixel tells which role painted it, and
// SliderFixture's value-to-pixel mapping tells where to look. Thumbs are drawn by the style, so
// their exact look is unknown here; their slices are only compared with each other, with plain
// track, or with an earlier grab. Images are snapshots and must be taken again after each event.
const QColor kWindow(250, 250, 210);
const QColor kWindowText(20, 20, 60);
const QColor kBase(255, 255, 255);
const QColor kButton(200, 200, 255);
const QColor kDark(90, 60, 30);
const QColor kHighlight(0, 120, 215);

// The At declared here takes an image and hides the base class's At(int), which is why the tests
// spell out SliderFixture::At to turn a value into a pixel.
class RangeSliderPaintTest : public testing::Test, protected SliderFixture {
protected:
    explicit RangeSliderPaintTest(int style = 0) : SliderFixture(style) {}

    void SetUp() override
    {
        QPalette colours = Slider().palette();
        // Set in all three groups, so that the expected colours do not depend on whether the
        // window is active or the slider enabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colours.setColor(group, QPalette::Window, kWindow);
            colours.setColor(group, QPalette::WindowText, kWindowText);
            colours.setColor(group, QPalette::Base, kBase);
            colours.setColor(group, QPalette::Button, kButton);
            colours.setColor(group, QPalette::Dark, kDark);
            colours.setColor(group, QPalette::Highlight, kHighlight);
        }
        Slider().setPalette(colours);
        // Puts the lower thumb on pixels [78, 98), the range on [98, 138) and the upper thumb on
        // [138, 158); the fixed pixels in the tests rely on this.
        RangeSliderSet(&Slider(), 1, 251, 40, 60, 0, 1);
    }

    // grab() renders the widget on request, so most tests need not show a window.
    QImage Image() { return Slider().grab().toImage(); }
    // The colour at p along the axis, across the middle.
    QColor At(const QImage &image, int p) { return image.pixelColor(Point(p)); }
    // The part of the image covering [from, to) along the axis.
    QImage Part(const QImage &image, int from, int to)
    {
        return Slider().IsVertical() ? image.copy(0, from, 20, to - from) : image.copy(from, 0, to - from, 20);
    }
};

TEST_F(RangeSliderPaintTest, TrackInTheBaseColourAndRangeInTheShadowColourWithoutFocus)
{
    // Pixel 30 lies before the lower thumb, value 50 is pixel 118 inside the range, and 300 lies
    // after the upper thumb. 538 is the last pixel before the frame at 539; likewise 1 and 18 lie
    // just inside the frame at 0 and 19.
    const QImage image = Image();
    ASSERT_EQ(image.size(), QSize(540, 20));
    EXPECT_EQ(At(image, 30), kBase);
    EXPECT_EQ(At(image, SliderFixture::At(50)), kDark);
    EXPECT_EQ(At(image, 300), kBase);
    EXPECT_EQ(At(image, 538), kBase);
    EXPECT_EQ(image.pixelColor(SliderFixture::At(50), 1), kDark);  // across the thickness
    EXPECT_EQ(image.pixelColor(SliderFixture::At(50), 18), kDark);
}

// The lightness difference between two colours, 0..255.
int Contrast(const QColor &a, const QColor &b) { return std::abs(a.lightness() - b.lightness()); }

TEST_F(RangeSliderPaintTest, TheTrackEndsShowAgainstTheWindowInLightAndDarkPalettes)
{
    // In these palettes the base colour is too close to the window to mark the track: the
    // lightness differs by 16, 11 and 0. A difference of 60 can therefore not come from the
    // track's fill and has to come from the frame.
    const struct {
        const char *name;
        QColor window, windowText, base;
    } palettes[] = {
        {"light", QColor(239, 239, 239), QColor(0, 0, 0), QColor(255, 255, 255)},
        {"dark", QColor(53, 53, 53), QColor(255, 255, 255), QColor(42, 42, 42)},
        {"dark, base as window", QColor(30, 30, 30), QColor(230, 230, 230), QColor(30, 30, 30)},
    };
    for (const auto &p : palettes) {
        QPalette colours = Slider().palette();
        colours.setColor(QPalette::Window, p.window);
        colours.setColor(QPalette::WindowText, p.windowText);
        colours.setColor(QPalette::Base, p.base);
        Slider().setPalette(colours);
        const QImage image = Image();
        // Both ends of the control, and the track's long edges beside the range.
        const QPoint edges[] = {{0, 10}, {539, 10}, {30, 0}, {30, 19}, {300, 0}, {300, 19}};
        for (const QPoint &edge : edges)
            EXPECT_GE(Contrast(image.pixelColor(edge), p.window), 60)
                << p.name << " at " << edge.x() << "," << edge.y();
    }
}

TEST_F(RangeSliderPaintTest, ThumbsAreDrawnOverTheTrackBesideTheRange)
{
    const QImage image = Image();
    // The lower thumb ends where the range starts and the upper one begins where it ends, each 20
    // pixels long. The plain piece has the same size, since images of different sizes would
    // compare unequal whatever they show.
    const QImage lowerThumb = Part(image, SliderFixture::At(40) - 20, SliderFixture::At(40));
    const QImage upperThumb = Part(image, SliderFixture::At(60), SliderFixture::At(60) + 20);
    const QImage plainTrack = Part(image, 300, 320);
    EXPECT_NE(lowerThumb, plainTrack);
    EXPECT_NE(upperThumb, plainTrack);
    EXPECT_NE(lowerThumb, upperThumb);  // their arrows point at each other
}

TEST_F(RangeSliderPaintTest, APressedTrackPartTurnsToTheShadowColour)
{
    Press(5);  // pages down to 20..40 at once; the press stays on the low track
    // Confirms the page by the width of 20 before looking at colours: the range now starts at
    // pixel 58, so pixel 5 is still track and not thumb.
    ASSERT_EQ(Slider().Lower(), 20);
    QImage image = Image();
    EXPECT_EQ(At(image, 5), kDark);
    EXPECT_EQ(At(image, 300), kBase);
    Release(5);
    EXPECT_EQ(At(Image(), 5), kBase);

    // Pages back up to 40..60. Only the pressed side may darken, so the low track must show the
    // base colour again.
    Press(535);
    image = Image();
    EXPECT_EQ(At(image, 5), kBase);
    EXPECT_EQ(At(image, 535), kDark);
    Release(535);
}

TEST_F(RangeSliderPaintTest, APressedThumbIsHot)
{
    // Each call grabs a new image, so the normal looks have to be stored before the first press.
    const auto lowerThumb = [&] { return Part(Image(), SliderFixture::At(40) - 20, SliderFixture::At(40)); };
    const auto upperThumb = [&] { return Part(Image(), SliderFixture::At(60), SliderFixture::At(60) + 20); };
    const QImage lowerNormal = lowerThumb();
    const QImage upperNormal = upperThumb();

    // Five pixels inside the thumb. A press without a move leaves the selection where it is, so
    // the slices still frame the same thumbs and any difference comes from the pressed look.
    Press(SliderFixture::At(40) - 5);
    EXPECT_NE(lowerThumb(), lowerNormal);
    EXPECT_EQ(upperThumb(), upperNormal);
    Release(SliderFixture::At(40) - 5);
    EXPECT_EQ(lowerThumb(), lowerNormal);

    Press(SliderFixture::At(60) + 5);
    EXPECT_EQ(lowerThumb(), lowerNormal);
    EXPECT_NE(upperThumb(), upperNormal);
    Release(SliderFixture::At(60) + 5);
}

TEST_F(RangeSliderPaintTest, DisabledTrackInTheButtonColour)
{
    Slider().setEnabled(false);
    const QImage image = Image();
    // Disabling changes the track's fill only; the range keeps the colour it has without focus.
    EXPECT_EQ(At(image, 30), kButton);
    EXPECT_EQ(At(image, SliderFixture::At(50)), kDark);
    EXPECT_EQ(At(image, 300), kButton);
}

TEST_F(RangeSliderPaintTest, TheRangeIsHighlightedWhileTheSliderHasTheFocus)
{
    Slider().show();
    Slider().activateWindow();
    // Keyboard focus needs an active window, and activation arrives through the event loop, so
    // both are waited for. Without them the colour check would say nothing about the highlight.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Slider()));
    Slider().setFocus();
    ASSERT_TRUE(WaitUntil([&] { return Slider().hasFocus(); }, 2000));
    EXPECT_EQ(At(Image(), SliderFixture::At(50)), kHighlight);

    Slider().setEnabled(false);
    EXPECT_EQ(At(Image(), SliderFixture::At(50)), kDark);
}

TEST_F(RangeSliderPaintTest, UnconfiguredOrDegenerateSlidersPaintWithoutFailing)
{
    // Here max - min is 0, the divisor when values are turned into pixels. The next configuration
    // has its edges reversed at the int limits. Only the image size is checked, as the point is
    // that painting completes.
    RangeSliderSet(&Slider(), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Image().size(), QSize(540, 20));
    RangeSliderSet(&Slider(), INT_MIN, INT_MAX, INT_MAX, INT_MIN, 0, 1);
    EXPECT_EQ(Image().size(), QSize(540, 20));
    // Two thumbs need 40 pixels, so a length of 30 leaves no room for a track.
    Slider().resize(30, 20);  // shorter than its two thumbs
    EXPECT_EQ(Image().size(), QSize(30, 20));
}

// Reuses the palette and selection of SetUp; Point and Part swap the axes for a vertical slider.
class RangeSliderVerticalPaintTest : public RangeSliderPaintTest {
protected:
    RangeSliderVerticalPaintTest() : RangeSliderPaintTest(CRangeSlider::RSS_VERTICAL) {}
};

TEST_F(RangeSliderVerticalPaintTest, MinAtTheTop)
{
    const QImage image = Image();
    ASSERT_EQ(image.size(), QSize(20, 540));
    EXPECT_EQ(At(image, 30), kBase);
    // This is row 118 counted from the top. With min at the bottom the range would cover about
    // rows 402 to 442, and this pixel would show plain track.
    EXPECT_EQ(At(image, SliderFixture::At(50)), kDark);
    EXPECT_EQ(At(image, 300), kBase);
    const QImage lowerThumb = Part(image, SliderFixture::At(40) - 20, SliderFixture::At(40));
    const QImage upperThumb = Part(image, SliderFixture::At(60), SliderFixture::At(60) + 20);
    EXPECT_NE(lowerThumb, Part(image, 300, 320));
    EXPECT_NE(lowerThumb, upperThumb);
}

}  // namespace
