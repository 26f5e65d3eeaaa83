// Writes the application icon as a square PNG file, for the desktop entry:
//   tessaro-appicon SIZE FILE
#include "app/appicons.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: tessaro-appicon SIZE FILE  (SIZE 16..1024)\n");
        return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintAppIcon(painter, QRectF(0, 0, size, size));
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "tessaro-appicon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
