// SPDX-License-Identifier: MIT
// The drawn icons: each log icon shows its described colours, and every icon is drawn at
// the device resolution of a high-density screen rather than enlarged.
#include "widgettesting.h"

#include "app/appicons.h"

#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Checks the icons by their pixels: colours are counted with a tolerance, while the pixmaps an
// icon hands out are compared exactly with the same painting function run on a blank image. The
// exact comparison holds only when both pictures have the same side in device pixels and the same
// image format, so the tests work out the side and convert the format first.
class AppIcons : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
};

// Gives the reference picture: transparent at first, then painted once over the full square at its
// final size, so nothing in it has been scaled.
QImage Painted(int side, const std::function<void(QPainter &, const QRectF &)> &paint)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, side, side));
    return image;
}

TEST_F(AppIcons, LogIconsShowTheirColours)
{
    const struct {
        MessageType type;
        QColor body;    // the disc, triangle or bubble
        QColor symbol;  // the cross, exclamation mark, tick or letter
    } cases[] = {
        {MessageType::Error, QColor(214, 40, 40), Qt::white},
        {MessageType::Warning, QColor(255, 214, 10), Qt::black},
        {MessageType::Success, QColor(43, 147, 72), Qt::white},
        {MessageType::Information, Qt::white, QColor(0, 0, 230)},
    };
    for (const auto &c : cases) {
        const QImage icon = MessageTypeIcon(c.type).pixmap(QSize(16, 16), 1.0).toImage();
        ASSERT_EQ(icon.size(), QSize(16, 16));
        // Smoothed edge pixels that blend into the transparent background are only partly opaque,
        // so they count neither as body nor as symbol.
        const auto opaque = [](QColor colour) { return colour.alpha() == 255; };
        const auto body = [&](QColor colour) { return opaque(colour) && Near(colour, c.body, 20); };
        const auto symbol = [&](QColor colour) {
            return opaque(colour) && Near(colour, c.symbol, 20);
        };
        EXPECT_GE(CountPixels(icon, body), 40) << int(c.type);
        EXPECT_GE(CountPixels(icon, symbol), 6) << int(c.type);
        // The corners stay transparent: no background box around the picture.
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << int(c.type);
    }
    // Four different pictures.
    EXPECT_NE(MessageTypeIcon(MessageType::Error).pixmap(16, 16).toImage(),
              MessageTypeIcon(MessageType::Success).pixmap(16, 16).toImage());
}

TEST_F(AppIcons, IconsAreDrawnAtTheScreensPixelDensity)
{
    for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        const QPixmap pixmap = MessageTypeIcon(MessageType::Warning).pixmap(QSize(16, 16), ratio);
        // The side in device pixels: 16 at a ratio of 1.5 gives 24, and at 3.0 gives 48.
        const int side = qRound(16 * ratio);
        ASSERT_EQ(pixmap.size(), QSize(side, side)) << ratio;
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio);
        const QImage expected = Painted(side, [](QPainter &painter, const QRectF &box) {
            PaintMessageTypeIcon(painter, box, MessageType::Warning);
        });
        EXPECT_EQ(pixmap.toImage().convertToFormat(expected.format()), expected) << ratio;
    }
    // A logical size of 32 at ratio 2 has to come out as 64 device pixels.
    const QPixmap app = AppIcon().pixmap(QSize(32, 32), 2.0);
    ASSERT_EQ(app.size(), QSize(64, 64));
    const QImage expected = Painted(64, PaintAppIcon);
    EXPECT_EQ(app.toImage().convertToFormat(expected.format()), expected);
}

TEST_F(AppIcons, AppIconFillsItsSquareWithRoundedCorners)
{
    const QImage icon = AppIcon().pixmap(QSize(256, 256), 1.0).toImage();
    ASSERT_EQ(icon.size(), QSize(256, 256));
    // Just inside the corner lies outside the rounding, while the middle of the top edge, 20
    // pixels down, is already covered.
    EXPECT_EQ(icon.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(128, 20).alpha(), 255);
    // The signal arcs in amber.
    EXPECT_GT(CountPixels(icon, [](QColor c) { return Near(c, QColor(255, 183, 3), 20); }), 500);
    EXPECT_FALSE(AppIcon().availableSizes().isEmpty());
}

}  // namespace
