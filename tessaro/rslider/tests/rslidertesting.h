// SPDX-License-Identifier: MIT
// Helpers for the widget tests: the application, a slider of known geometry and the
// events a user sends it.
#pragma once

#include "rslider/rslider.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

// Creates the process's QApplication once (offscreen unless a platform is chosen).
void EnsureWidgetApplication();

// Processes events until done() or timeoutMs passed; returns done().
bool WaitUntil(const std::function<bool()> &done, int timeoutMs);

// A slider 1..251 on a control 540 long and 20 thick: the track is 500 pixels, so value v
// starts at 20 + 2 (v - 1) along the axis.
class SliderFixture {
public:
    explicit SliderFixture(int style = 0);

    CRangeSlider &Slider() { return *slider; }
    QSignalSpy &Spy() { return *spy; }

    // The pixel along the axis where value v starts.
    static int At(int v) { return 20 + 2 * (v - 1); }
    // A point on the axis at p, across the middle of the control.
    QPoint Point(int p) const;

    void Press(int p);
    void MoveTo(int p);
    void Release(int p);
    // What a double-click sends: press, release, double-click, release.
    void DoubleClick(int p);
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Sends one wheel event; returns whether the slider accepted it.
    bool Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButtons buttons = Qt::NoButton);

    // lower and upper of the latest rangeChanged, checking that it carried the other four
    // values unchanged.
    std::pair<int, int> LastSignalled() const;

private:
    std::unique_ptr<CRangeSlider> slider;
    std::unique_ptr<QSignalSpy> spy;
};
