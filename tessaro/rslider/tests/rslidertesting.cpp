// SPDX-License-Identifier: MIT
#include "rslidertesting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

// Builds the slider the widget tests work on, feeds it input and reads back what it signalled. The
// fixture's constructor makes sure of the application first, because no widget can exist without
// one, then sizes the slider and attaches the spy. Input goes straight to the slider through QTest
// or sendEvent, with Point turning a position along the axis into a widget point.
void EnsureWidgetApplication()
{
    // QApplication keeps referring to argc and argv for as long as it lives, so they must be
    // static.
    static int argc = 1;
    static char name[] = "rslider-tests";
    static char *argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    // Has to happen before the constructor below, which picks the platform; a value already set
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);  // lives for the whole test process
}

bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    // Asked once more, so a condition met during the last wait still counts.
    return done();
}

SliderFixture::SliderFixture(int style)
{
    EnsureWidgetApplication();
    slider = std::make_unique<CRangeSlider>(nullptr, style);
    slider->resize(slider->IsVertical() ? QSize(20, 540) : QSize(540, 20));
    // Attached last, so nothing emitted during construction or resizing is counted.
    spy = std::make_unique<QSignalSpy>(slider.get(), &CRangeSlider::rangeChanged);
}

QPoint SliderFixture::Point(int p) const
{
    return slider->IsVertical() ? QPoint(10, p) : QPoint(p, 10);
}

void SliderFixture::Press(int p)
{
    QTest::mousePress(slider.get(), Qt::LeftButton, Qt::NoModifier, Point(p));
}

void SliderFixture::MoveTo(int p)
{
    QTest::mouseMove(slider.get(), Point(p));
}

void SliderFixture::Release(int p)
{
    QTest::mouseRelease(slider.get(), Qt::LeftButton, Qt::NoModifier, Point(p));
}

void SliderFixture::DoubleClick(int p)
{
    QTest::mouseClick(slider.get(), Qt::LeftButton, Qt::NoModifier, Point(p));
    QTest::mouseDClick(slider.get(), Qt::LeftButton, Qt::NoModifier, Point(p));
    QTest::mouseRelease(slider.get(), Qt::LeftButton, Qt::NoModifier, Point(p));
}

void SliderFixture::Key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(slider.get(), Qt::Key(key), modifiers);
}

bool SliderFixture::Wheel(int delta, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    const QPointF position = Point(300);
    QWheelEvent event(position, slider->mapToGlobal(position), QPoint(), QPoint(0, delta), buttons, modifiers,
                      Qt::NoScrollPhase, false);
    // Delivered synchronously, so the accepted flag is final on return.
    QApplication::sendEvent(slider.get(), &event);
    return event.isAccepted();
}

std::pair<int, int> SliderFixture::LastSignalled() const
{
    if (spy->isEmpty()) {
        // Records the failure without stopping the test; returning here avoids last() on an empty
        // list.
        ADD_FAILURE() << "no rangeChanged";
        return {0, 0};
    }
    const QList<QVariant> &arguments = spy->last();
    EXPECT_EQ(arguments.size(), 6);
    EXPECT_EQ(arguments.at(0).toInt(), slider->Min());
    EXPECT_EQ(arguments.at(1).toInt(), slider->Max());
    EXPECT_EQ(arguments.at(4).toInt(), slider->MinSpan());
    EXPECT_EQ(arguments.at(5).toInt(), slider->Step());
    return {arguments.at(2).toInt(), arguments.at(3).toInt()};
}
