/*
 * Turns raw touches into control events. touchesBegan() opens a touch, and touchesEnded() or
 * cancelTracking() closes it; inTouch_ records that it is open, while tracking_ records whether
 * the subclass still wants its moves.
 */
#include "platform/uikit/Control.h"

Control::Control(QWidget* parent)
    : View(parent)
{
}

Control::Control(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
}

void Control::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    update();
}

void Control::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    setUserInteractionEnabled(enabled);
    update();
}

bool Control::beginTracking(const Touch&)
{
    return true;
}

bool Control::continueTracking(const Touch&)
{
    return true;
}

bool Control::isTouchInside(const Touch& touch) const
{
    // Widens the bounds on all sides, so a finger slightly off the control still counts: a slop of
    // 10 makes a width of 40 accept x from -10 to 49.
    return rect()
        .adjusted(-trackingSlop_, -trackingSlop_, trackingSlop_, trackingSlop_)
        .contains(touch.locationInView(this).toPoint());
}

void Control::touchesBegan(const Touches& touches)
{
    if (!enabled_ || touches.empty())
        return;
    inTouch_ = true;
    // A false result only stops the handling of moves; the control still highlights and still
    // reports how the touch ends.
    tracking_ = beginTracking(touches.front());
    setHighlighted(true);
    emit touchDown();
}

void Control::touchesMoved(const Touches& touches)
{
    if (!tracking_ || touches.empty())
        return;
    tracking_ = continueTracking(touches.front());
    setHighlighted(isTouchInside(touches.front()));
}

void Control::touchesEnded(const Touches& touches)
{
    setHighlighted(false);
    // Remembered before clearing, so an end that arrives after a cancel reports nothing.
    const bool wasInTouch = inTouch_;
    inTouch_ = false;
    if (touches.empty() || !wasInTouch)
        return;
    if (tracking_)
        endTracking(touches.front());
    tracking_ = false;
    if (isTouchInside(touches.front()))
        emit touchUpInside();
    else
        emit touchUpOutside();
}

void Control::touchesCancelled(const Touches&)
{
    cancelTracking();
}

void Control::cancelTracking()
{
    tracking_ = false;
    setHighlighted(false);
    // Only an open touch is reported, so cancelling an idle control emits nothing.
    if (inTouch_)
        emit touchCancel();
    inTouch_ = false;
}
