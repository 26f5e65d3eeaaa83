#include "rslider/rslider.h"

CRangeSlider::CRangeSlider(QWidget *parent, int style) : QWidget(parent), sliderStyle(style) {}

void CRangeSlider::Set(int newMin, int newMax, int newLower, int newUpper, int newMinSpan, int newStep)
{
    min = newMin;
    max = newMax;
    lower = newLower;
    upper = newUpper;
    minSpan = newMinSpan;
    step = newStep;
    update();
}

bool RangeSliderSet(CRangeSlider *slider, int min, int max, int lower, int upper, int minSpan, int step)
{
    if (!slider)
        return false;
    slider->Set(min, max, lower, upper, minSpan, step);
    return true;
}
