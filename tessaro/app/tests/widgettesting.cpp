// SPDX-License-Identifier: MIT
#include "widgettesting.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Owns the application; destroyed when the tests are over and before the process exits, so
// that what the font database and the input devices hold is released in order.
class WidgetApplication : public ::testing::Environment {
public:
    void Create()
    {
        // QApplication keeps references to argc and argv for as long as it lives, so all three
        // objects are static rather than locals of this call.
        static int argc = 1;
        static char name[] = "tessaro-widget-test";
        static char *argv[] = {name, nullptr};
        // The platform plugin is chosen while QApplication is constructed, so the variable has to
        // be set before that; a value already in the environment wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application.reset(); }

private:
    std::unique_ptr<QApplication> application;
};

// googletest takes ownership of the environment, so this pointer is only borrowed and must not be
// deleted.
WidgetApplication *const widgetApplication =
    static_cast<WidgetApplication *>(::testing::AddGlobalTestEnvironment(new WidgetApplication));

}  // namespace

void EnsureWidgetApplication()
{
    if (!QApplication::instance())
        widgetApplication->Create();
}

int CountPixels(const QImage &image, const std::function<bool(QColor)> &matches, QRect area)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    // Clipping keeps the loops inside the picture. An area wholly outside it becomes empty, its
    // bottom lies above its top, and the count is 0.
    area = area.isEmpty() ? pixels.rect() : area.intersected(pixels.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += matches(pixels.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool Near(QColor colour, QColor target, int tolerance)
{
    // Alpha plays no part. With a tolerance of 40, a red of 200 matches 160 but not 159.
    return std::abs(colour.red() - target.red()) <= tolerance
        && std::abs(colour.green() - target.green()) <= tolerance
        && std::abs(colour.blue() - target.blue()) <= tolerance;
}

QImage GrabWidget(QWidget &widget, const char *name)
{
    const QImage image = widget.grab().toImage();
    const QString folder = qEnvironmentVariable("TESSARO_GRAB_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
    return image;
}

void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

QString CloseModalMessageBox(const std::function<void()> &action)
{
    QString text;
    QTimer poll;
    int polls = 0;
    // A modal box blocks action in its own event loop, where this timer still fires. Without a
    // box, polling ends after about 500 ticks of 10 ms, some five seconds.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->text();
            box->done(QMessageBox::Ok);
            poll.stop();
        } else if (++polls > 500) {
            poll.stop();
        }
    });
    poll.start(10);
    action();
    poll.stop();
    return text;
}
