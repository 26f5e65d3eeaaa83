// SPDX-License-Identifier: MIT
// tessaro-appicon, the build step that puts the application icon into the hicolor theme:
// every size is the picture the program draws for its windows, and the scalable SVG draws
// the same picture.
#include "widgettesting.h"

#include "app/appicons.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#ifdef TESSARO_APPICON_SVG
#include <QSvgRenderer>
#endif

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class AppIconExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    // Runs the tool into the scratch folder; its exit status.
    int Export(const QStringList &sizes)
    {
        QProcess tool;
        tool.start(QStringLiteral(TESSARO_APPICON_PATH),
                   QStringList{folder.path(), QStringLiteral("org.example.Icon")} + sizes);
        if (!tool.waitForFinished(30000)) {
            tool.kill();
            tool.waitForFinished();
            return -1;
        }
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    QString File(const QString &size, const char *suffix) const
    {
        return folder.filePath(QStringLiteral("hicolor/%1/apps/org.example.Icon%2")
                                   .arg(size, QLatin1String(suffix)));
    }

    QTemporaryDir folder;
};

QImage Painted(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintAppIcon(painter, QRectF(0, 0, side, side));
    return image;
}

// The mean difference of two images of one size, over every channel of every pixel (0..255).
double MeanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * x.width() * x.height());
}

TEST_F(AppIconExport, EverySizeIsTheProgramsPicture)
{
    ASSERT_TRUE(folder.isValid());
    ASSERT_EQ(Export({"16", "24", "256"}), 0);
    for (int side : {16, 24, 256}) {
        const QImage png(File(QStringLiteral("%1x%1").arg(side), ".png"));
        ASSERT_EQ(png.size(), QSize(side, side)) << side;
        EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32_Premultiplied), Painted(side)) << side;
    }
}

#ifdef TESSARO_APPICON_SVG
TEST_F(AppIconExport, ScalableIconDrawsTheSamePicture)
{
    ASSERT_TRUE(folder.isValid());
    ASSERT_EQ(Export({"scalable"}), 0);
    QSvgRenderer svg(File(QStringLiteral("scalable"), ".svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 64, 64));
    for (int side : {48, 200}) {
        QImage drawn(side, side, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        svg.render(&painter);
        painter.end();
        EXPECT_LT(MeanDifference(drawn, Painted(side)), 1.0) << side;
        // Far from an empty picture, so the bound above means something.
        QImage empty(side, side, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        EXPECT_GT(MeanDifference(drawn, empty), 50.0) << side;
    }
}
#endif

TEST_F(AppIconExport, RefusesASizeOutsideTheRangeAndWritesNothing)
{
    ASSERT_TRUE(folder.isValid());
    for (const char *size : {"8", "2048", "big"}) {
        EXPECT_EQ(Export({QString::fromLatin1(size)}), 2) << size;
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
