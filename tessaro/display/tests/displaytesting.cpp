// SPDX-License-Identifier: MIT
#include "displaytesting.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Ends the application after the last test, while all of Qt is still there: destroyed among
// the static destructors at exit, it would outlive parts of Qt it still uses.
class ApplicationEnd : public ::testing::Environment {
public:
    explicit ApplicationEnd(QApplication *application) : application(application) {}
    void TearDown() override { delete application; }

private:
    QApplication *application;
};

} // namespace

void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "display_test";
    static char *argv[] = {name, nullptr};
    ::testing::AddGlobalTestEnvironment(new ApplicationEnd(new QApplication(argc, argv)));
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
