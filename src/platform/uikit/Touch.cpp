/*
 * Makes touches and converts their locations between a view and its window, so that different
 * views of one window can read the same touch. at() starts a touch with equal current and previous
 * locations, and movedTo() returns a moved copy that keeps the tap count.
 */
#include "platform/uikit/Touch.h"

#include "platform/uikit/ScreenTime.h"

namespace {
QPointF fromWindow(const QWidget* view, const QPointF& point)
{
    return view->mapFrom(view->window(), point);
}

QPointF toWindow(const QWidget* view, const QPointF& point)
{
    return view->mapTo(view->window(), point);
}
} // namespace

QPointF Touch::locationInView(const QWidget* view) const
{
    return fromWindow(view, windowLocation);
}

QPointF Touch::previousLocationInView(const QWidget* view) const
{
    return fromWindow(view, previousWindowLocation);
}

Touch Touch::at(const QWidget* view, const QPointF& point, int tapCount)
{
    Touch touch;
    touch.windowLocation = toWindow(view, point);
    touch.previousWindowLocation = touch.windowLocation;
    touch.tapCount = tapCount;
    touch.timestamp = ScreenTime::now();
    return touch;
}

Touch Touch::movedTo(const QWidget* view, const QPointF& point) const
{
    Touch moved = *this;
    // The old location comes from this touch, which stays unchanged, so successive moves chain.
    moved.previousWindowLocation = windowLocation;
    moved.windowLocation = toWindow(view, point);
    moved.timestamp = ScreenTime::now();
    return moved;
}
