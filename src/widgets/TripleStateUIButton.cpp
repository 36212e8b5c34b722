/*
 * setCustomState() stores any number and schedules a repaint; draw() checks the range and paints
 * the picture first, so the base's drawing lands on top.
 */
#include "widgets/TripleStateUIButton.h"

TripleStateUIButton::TripleStateUIButton(const QRect& frame, QWidget* parent)
    : Button(frame, parent)
{
}

void TripleStateUIButton::setCustomState(int state)
{
    customState_ = state;
    update();
}

void TripleStateUIButton::draw(QPainter& painter)
{
    const Image* images[] = {&firstStateImage_, &secondStateImage_, &thirdStateImage_};
    if (customState_ >= 0 && customState_ < 3)
        images[customState_]->draw(painter, rect());
    Button::draw(painter);
}
