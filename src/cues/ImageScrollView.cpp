/*
 * Turns touches, pinches and the wheel into one zoom scale and one content offset, from which the
 * picture is painted. Every zoom goes through setZoomScale, which in turn sets the offset through
 * setContentOffset, so both values are held in range in one place and each change asks for a
 * repaint.
 */
#include "cues/ImageScrollView.h"

#include <QGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kWheelNotch = 120.0;
}

// The largest zoom is fixed here from the first frame: 480 by 320 gives 1.5 + 1 = 2.5. Later
// resizing does not change it, and a frame without height allows no zoom instead of dividing by
// zero.
ImageScrollView::ImageScrollView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , maximumZoomScale_(frame.height() > 0 ? double(frame.width()) / frame.height() + 1.0 : kMinimumZoomScale)
{
    setBackgroundColor(Qt::black);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
}

void ImageScrollView::setImage(const Image& image)
{
    image_ = image;
    update();
}

void ImageScrollView::setZoomScale(double scale, const QPointF& anchor)
{
    const double clamped = std::clamp(scale, kMinimumZoomScale, maximumZoomScale_);
    // Scales the anchored point's position in the zoomed picture. From zoom 1 to 2 with offset 0
    // and anchor 100, the point moves to 200, so the offset becomes 100 and the point stays under
    // the finger.
    const QPointF anchored = (contentOffset_ + anchor) * (clamped / zoomScale_);
    // Stored before the offset is set, because the offset's limits are computed from the new
    // scale.
    zoomScale_ = clamped;
    setContentOffset(anchored - anchor);
}

// The zoomed picture never leaves a gap at its edges.
void ImageScrollView::setContentOffset(const QPointF& offset)
{
    // At zoom 1 both limits are 0, so a drag moves nothing until the picture is enlarged.
    const double maxX = width() * (zoomScale_ - 1.0);
    const double maxY = height() * (zoomScale_ - 1.0);
    contentOffset_ = QPointF(std::clamp(offset.x(), 0.0, maxX), std::clamp(offset.y(), 0.0, maxY));
    update();
}

void ImageScrollView::touchesBegan(const Touches&)
{
    dragged_ = false;
}

void ImageScrollView::touchesMoved(const Touches& touches)
{
    const Touch& touch = touches.front();
    dragged_ = true;
    setContentOffset(contentOffset_ - (touch.locationInView(this) - touch.previousLocationInView(this)));
}

// On the lift, not the press: the pointer's double click reports its second press twice.
void ImageScrollView::touchesEnded(const Touches& touches)
{
    const Touch& touch = touches.front();
    if (touch.tapCount != 2 || dragged_)
        return;
    // Any enlargement, even a partial one from a pinch, goes back to 1 first.
    const double target = zoomScale_ > kMinimumZoomScale ? kMinimumZoomScale : maximumZoomScale_;
    setZoomScale(target, touch.locationInView(this));
}

void ImageScrollView::touchesCancelled(const Touches&)
{
}

bool ImageScrollView::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture) {
        pinched(static_cast<QGestureEvent*>(event));
        return true;
    }
    return View::event(event);
}

void ImageScrollView::pinched(QGestureEvent* event)
{
    auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
    if (!pinch)
        return;
    event->accept(pinch);
    // The gesture's scale factor is the step since its last update, so it multiplies the current
    // scale. Its centre is in screen coordinates and has to be mapped into the view.
    if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
        setZoomScale(zoomScale_ * pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
}

// Ctrl and the wheel is the pointer's pinch; the wheel alone is not the viewer's.
void ImageScrollView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        View::wheelEvent(event);
        return;
    }
    const double notches = event->angleDelta().y() / kWheelNotch;
    // The power makes notches add up evenly: two give 1.25 × 1.25 = 1.5625, and turning back by
    // two undoes it, within the zoom limits.
    setZoomScale(zoomScale_ * std::pow(kWheelNotchZoom, notches), event->position());
    event->accept();
}

void ImageScrollView::draw(QPainter& painter)
{
    View::draw(painter);
    if (image_.isNull())
        return;
    const QSizeF zoomed = QSizeF(size()) * zoomScale_;
    const QSizeF fitted = QSizeF(image_.size()).scaled(zoomed, Qt::KeepAspectRatio);
    // Centres the picture in the zoomed area. A square picture in a 400 by 300 view at zoom 2 is
    // fitted to 600 by 600 within 800 by 600, so it starts at x = 100 before the offset is
    // subtracted.
    const QPointF origin((zoomed.width() - fitted.width()) / 2, (zoomed.height() - fitted.height()) / 2);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    image_.draw(painter, QRectF(origin - contentOffset_, fitted));
}
