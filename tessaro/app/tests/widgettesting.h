// SPDX-License-Identifier: MIT
// Helpers for the widget tests: one application object for the test process, headless
// unless a platform was chosen, and pixel checks on grabbed pictures.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>
#include <ostream>

class QWidget;

// Creates the QApplication on first use; it lives until the tests are over.
void EnsureWidgetApplication();

// The number of pixels of image inside area (the whole image when area is empty) for which
// matches is true.
int CountPixels(const QImage &image, const std::function<bool(QColor)> &matches,
                QRect area = QRect());

// True when the colour is within tolerance of target in each of red, green and blue.
bool Near(QColor colour, QColor target, int tolerance = 40);

// Grabs the widget as shown; when TESSARO_GRAB_DIR names a folder the picture is also
// written there as NAME.png, for looking at it.
QImage GrabWidget(QWidget &widget, const char *name);

// Readable QStrings in test failure messages.
QT_BEGIN_NAMESPACE
class QString;
void PrintTo(const QString &text, std::ostream *out);
QT_END_NAMESPACE

// Runs action, which is expected to open a modal message box; the box is read and closed
// with its default button as soon as it shows. Returns the box's text, or an empty text
// when no box showed.
QString CloseModalMessageBox(const std::function<void()> &action);
