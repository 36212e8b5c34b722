/*
 * Sorts a finished stroke into tap, swipe or nothing, and reports it through one callback. A
 * stroke lives from touchBegan to touchEnded or touchCancelled; an end without a stroke is
 * ignored. Only lastTap_ outlasts a stroke.
 */
#include "shell/GestureRecognizer.h"

#include <QLineF>

#include <cmath>

GestureRecognizer::GestureRecognizer(std::function<void(Gesture)> recognized)
    : recognized_(std::move(recognized))
{
}

void GestureRecognizer::touchBegan(const QPointF& point, double time)
{
    stroke_ = Stroke{point, point, time};
}

void GestureRecognizer::touchMoved(const QPointF& point)
{
    if (stroke_)
        stroke_->last = point;
}

void GestureRecognizer::touchCancelled()
{
    stroke_.reset();
}

void GestureRecognizer::touchEnded(const QPointF& point, double time)
{
    if (!stroke_)
        return;
    const Stroke stroke = *stroke_;
    stroke_.reset();
    const QPointF delta = point - stroke.start;
    // Distance is tested before time, so a long press that stays within the slop is still a tap.
    if (QLineF(stroke.start, point).length() <= kTapSlop) {
        tapped(point, time);
        return;
    }
    if (time - stroke.startTime <= kSwipeSeconds)
        swiped(delta);
}

void GestureRecognizer::tapped(const QPointF& point, double time)
{
    recognized_(Gesture::SingleTap);
    const bool second = lastTap_ && time - lastTap_->second <= kDoubleTapSeconds
        && QLineF(lastTap_->first, point).length() <= kDoubleTapSlop;
    if (second) {
        // Forgetting the pair makes a quick third tap count as a first one again.
        lastTap_.reset();
        recognized_(Gesture::DoubleTap);
    } else {
        lastTap_ = std::make_pair(point, time);
    }
}

void GestureRecognizer::swiped(const QPointF& delta)
{
    // Only the main axis counts: a move of (50, 50) is about 71 long but gives 50, below 60, so no
    // swipe.
    const bool horizontal = std::abs(delta.x()) >= std::abs(delta.y());
    const double distance = horizontal ? delta.x() : delta.y();
    if (std::abs(distance) < kSwipeDistance)
        return;
    if (horizontal)
        recognized_(distance > 0 ? Gesture::SwipeRight : Gesture::SwipeLeft);
    else
        recognized_(distance > 0 ? Gesture::SwipeDown : Gesture::SwipeUp);
}

void GestureRecognizer::pinchChanged(double scale)
{
    recognized_(scale < 1.0 ? Gesture::PinchIn : Gesture::PinchOut);
}
