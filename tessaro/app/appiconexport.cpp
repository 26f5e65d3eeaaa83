// SPDX-License-Identifier: MIT
// Writes the application icon into an icon theme folder, for the desktop entry:
//   tessaro-appicon FOLDER NAME SIZE...
// Each SIZE (16..1024) gives FOLDER/hicolor/SIZExSIZE/apps/NAME.png; the size "scalable"
// gives FOLDER/hicolor/scalable/apps/NAME.svg, drawn by the same code as vectors (only in
// a build with Qt Svg).
#include "app/appicons.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#ifdef TESSARO_APPICON_SVG
#include <QSvgGenerator>
#endif

#include <cstdio>
#include <cstdlib>

namespace {

// The icon's drawing grid: the SVG's view box, so that its numbers are the picture's own.
constexpr int kSvgSide = 64;

bool WritePng(const QString &file, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintAppIcon(painter, QRectF(0, 0, size, size));
    painter.end();
    return image.save(file, "PNG");
}

bool WriteSvg(const QString &file)
{
#ifdef TESSARO_APPICON_SVG
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(kSvgSide, kSvgSide));
    svg.setViewBox(QRect(0, 0, kSvgSide, kSvgSide));
    svg.setTitle(QStringLiteral("Tessaro"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    // The icon has no text, but every group of the SVG names a font: a valid one, since
    // without an application object the default font has no size.
    painter.setFont(QFont(QStringLiteral("sans-serif"), 8));
    PaintAppIcon(painter, QRectF(0, 0, kSvgSide, kSvgSide));
    return painter.end();
#else
    (void)file;
    std::fprintf(stderr, "tessaro-appicon: built without Qt Svg, cannot write %s\n",
                 qPrintable(file));
    return false;
#endif
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: tessaro-appicon FOLDER NAME SIZE...  (SIZE 16..1024 or scalable)\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor/");
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const QString size = QString::fromLocal8Bit(argv[i]);
        const bool scalable = size == QStringLiteral("scalable");
        const int side = scalable ? 0 : std::atoi(argv[i]);
        if (!scalable && (side < 16 || side > 1024)) {
            std::fprintf(stderr, "tessaro-appicon: size '%s' is neither 16..1024 nor scalable\n", argv[i]);
            return 2;
        }
        const QString folder = root + (scalable ? size : size + 'x' + size) + QStringLiteral("/apps");
        const QString file = folder + '/' + name + (scalable ? QStringLiteral(".svg") : QStringLiteral(".png"));
        if (!QDir().mkpath(folder) || !(scalable ? WriteSvg(file) : WritePng(file, side))) {
            std::fprintf(stderr, "tessaro-appicon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
