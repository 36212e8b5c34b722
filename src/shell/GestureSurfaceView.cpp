/*
 * Feeds a gesture recogniser from touches, two-finger events and the wheel. event offers
 * everything to pinchEvent first; what that declines goes on to View, and single-finger strokes
 * arrive through the touch handlers. pinchStartDistance_ is 0 while no pinch is running.
 */
#include "shell/GestureSurfaceView.h"

#include <QLineF>
#include <QTouchEvent>
#include <QWheelEvent>

GestureSurfaceView::GestureSurfaceView(
    const QRect& frame, std::function<void(GestureRecognizer::Gesture)> recognized, QWidget* parent)
    : View(frame, parent)
    , recognizer_(std::move(recognized))
{
    // Without this attribute Qt delivers no touch events to the widget, and pinchEvent would see
    // none.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void GestureSurfaceView::touchesBegan(const Touches& touches)
{
    if (!touches.empty())
        recognizer_.touchBegan(touches.front().locationInView(this), touches.front().timestamp);
}

void GestureSurfaceView::touchesMoved(const Touches& touches)
{
    if (!touches.empty())
        recognizer_.touchMoved(touches.front().locationInView(this));
}

void GestureSurfaceView::touchesEnded(const Touches& touches)
{
    if (!touches.empty())
        recognizer_.touchEnded(touches.front().locationInView(this), touches.front().timestamp);
}

void GestureSurfaceView::touchesCancelled(const Touches&)
{
    recognizer_.touchCancelled();
}

bool GestureSurfaceView::event(QEvent* event)
{
    if (pinchEvent(event))
        return true;
    return View::event(event);
}

// Two fingers: the scale is their distance against the one they started at.
bool GestureSurfaceView::pinchEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd
        && type != QEvent::TouchCancel)
        return false;
    auto* touch = static_cast<QTouchEvent*>(event);
    if (touch->pointCount() < 2 || type == QEvent::TouchEnd || type == QEvent::TouchCancel) {
        pinchStartDistance_ = 0.0;
        // One finger comes as the pointer's touches.
        return touch->pointCount() >= 2;
    }
    const double distance = QLineF(touch->point(0).position(), touch->point(1).position()).length();
    // The first two-finger event drops the stroke in progress and only sets the reference.
    // Starting 100 apart, a later 150 reports 1.5 and 80 reports 0.8.
    if (pinchStartDistance_ <= 0.0) {
        recognizer_.touchCancelled();
        pinchStartDistance_ = distance;
    } else if (distance > 0.0) {
        recognizer_.pinchChanged(distance / pinchStartDistance_);
    }
    return true;
}

void GestureSurfaceView::wheelEvent(QWheelEvent* event)
{
    // A purely horizontal turn has no direction to pinch in, so it is left to View like a turn
    // without Ctrl.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        View::wheelEvent(event);
        return;
    }
    // Only the sign of the turn matters: up gives 1.1, a pinch out, and down 0.9, a pinch in.
    recognizer_.pinchChanged(event->angleDelta().y() > 0 ? 1.0 + kWheelPinchStep : 1.0 - kWheelPinchStep);
    event->accept();
}
