// SPDX-License-Identifier: MIT
// A reusable two-thumb slider with which the user picks a sub-range [lower, upper] of an
// integer range [min, max], by mouse, keyboard or wheel. The behaviour lives in
// RangeSliderState; this widget turns events into its calls, paints and notifies.
#pragma once

#include "rslider/rsliderstate.h"

#include <QBasicTimer>
#include <QWidget>

#include <cstdint>

class CRangeSlider : public QWidget {
    Q_OBJECT
public:
    // Style bit: vertical with min at the top; without it horizontal with min at the left.
    static constexpr int RSS_VERTICAL = 0x0001;

    // style: 0 or RSS_VERTICAL. All six values are 0 until RangeSliderSet configures it.
    explicit CRangeSlider(QWidget *parent = nullptr, int style = 0);

    int Min() const { return state.Values().min; }
    int Max() const { return state.Values().max; }
    int Lower() const { return state.Values().lower; }
    int Upper() const { return state.Values().upper; }
    int MinSpan() const { return state.Values().minSpan; }
    int Step() const { return state.Values().step; }
    bool IsVertical() const { return (sliderStyle & RSS_VERTICAL) != 0; }

    // Stores the six values as given, remembers (min, max) as the range the double-click
    // toggle brings back, repaints; emits nothing.
    void Set(int min, int max, int lower, int upper, int minSpan, int step);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Auto-repeat of paging while the button is held on the track: the first repeat after
    // this delay, the following ones after kRepeatDelayMs.
    static constexpr int kFirstRepeatDelayMs = 600;
    static constexpr int kRepeatDelayMs = 200;

signals:
    // After every change the user makes (mouse, keyboard, wheel, double-click), never after
    // RangeSliderSet. Carries the six values in this order.
    void rangeChanged(int min, int max, int lower, int upper, int minSpan, int step);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // A size of the style's scroll-bar thickness across and `thumbs` thumbs along the axis.
    QSize SizeInThumbs(int thumbs) const;
    RangeSliderGeometry Geometry() const;
    std::int64_t AlongAxis(const QMouseEvent *event) const;
    void Press(std::int64_t p, bool doubleClick);
    // Pages toward the pointer while it stays in the pressed track zone, and (re)arms the
    // repeat timer with delayMs.
    void AutoPage(int delayMs);
    bool WantsKey(const QKeyEvent *event) const;
    void Changed();
    void PaintThumb(QPainter &painter, const QRect &rect, bool lowerThumb, bool hot) const;

    const int sliderStyle;
    RangeSliderState state;
    QBasicTimer repeatTimer;
    bool capturing = false;     // drags follow the pointer only while the press holds it
    std::int64_t pointer = 0;   // where the pointer is along the axis, while capturing
};

// Stores the six values unchecked, resets the remembered double-click range to (min, max),
// repaints, emits nothing. Returns false for a null slider.
bool RangeSliderSet(CRangeSlider *slider, int min, int max, int lower, int upper, int minSpan, int step);
