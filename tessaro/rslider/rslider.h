// A reusable two-thumb slider with which the user picks a sub-range [lower, upper] of an
// integer range [min, max], by mouse, keyboard or wheel.
#pragma once

#include <QWidget>

class CRangeSlider : public QWidget {
    Q_OBJECT
public:
    // Style bit: vertical with min at the top; without it horizontal with min at the left.
    static constexpr int RSS_VERTICAL = 0x0001;

    // style: 0 or RSS_VERTICAL. All six values are 0 until RangeSliderSet configures it.
    explicit CRangeSlider(QWidget *parent = nullptr, int style = 0);

    int Min() const { return min; }
    int Max() const { return max; }
    int Lower() const { return lower; }
    int Upper() const { return upper; }
    int MinSpan() const { return minSpan; }
    int Step() const { return step; }
    bool IsVertical() const { return (sliderStyle & RSS_VERTICAL) != 0; }

    // Stores the six values as given, remembers (min, max) as the range the double-click
    // toggle brings back, repaints; emits nothing.
    void Set(int min, int max, int lower, int upper, int minSpan, int step);

signals:
    // After every change the user makes (mouse, keyboard, wheel, double-click), never after
    // RangeSliderSet. Carries the six values in this order.
    void rangeChanged(int min, int max, int lower, int upper, int minSpan, int step);

private:
    int sliderStyle;
    int min = 0;
    int max = 0;
    int lower = 0;
    int upper = 0;
    int minSpan = 0;
    int step = 0;
};

// Stores the six values unchecked, resets the remembered double-click range to (min, max),
// repaints, emits nothing. Returns false for a null slider.
bool RangeSliderSet(CRangeSlider *slider, int min, int max, int lower, int upper, int minSpan, int step);
