/*
 * Makes a slider jump to the touched position, animated on touch-down and immediate while
 * dragging.
 */
#include "widgets/QTXUISlider.h"

#include <cmath>

void QTXUISlider::touchesBegan(const Touches& touches)
{
    for (const Touch& touch : touches)
        jumpTo(touch, true);
}

void QTXUISlider::touchesMoved(const Touches& touches)
{
    for (const Touch& touch : touches)
        jumpTo(touch, false);
}

void QTXUISlider::jumpTo(const Touch& touch, bool animated)
{
    if (touch.tapCount != 1 || width() <= 0)
        return;
    const double x = touch.locationInView(this).x();
    // At width 200 and range 0..100, x 50 gives 25.
    setValue(float(minimumValue() + (x / width()) * std::fabs(maximumValue() - minimumValue())), animated);
    emit valueChanged();
}
