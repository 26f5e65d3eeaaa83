#include "displaytesting.h"

#include <QApplication>

void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "display_test";
    static char *argv[] = {name, nullptr};
    // Lives for the whole test process: destroying it among the static destructors at exit
    // would run after parts of Qt are gone.
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

std::string ColourName(QRgb rgb)
{
    return QColor(rgb).name().toStdString();
}

std::string ColourAt(const QImage &image, int x, int y)
{
    if (!image.valid(x, y))
        return "outside";
    return ColourName(image.pixel(x, y));
}
