#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

#include <QPointF>

class QGestureEvent;
class QWheelEvent;

// The picture viewer's surface: the picture fitted whole and centred on black, zoomable from
// 1 up to the surface's width-to-height ratio plus 1. A pinch (a two-finger gesture, or Ctrl
// and the wheel) zooms about the fingers, a double tap zooms all the way in at the tap or back
// out, and a drag moves the zoomed picture without leaving its edges.
class ImageScrollView : public View {
    Q_OBJECT
public:
    static constexpr double kMinimumZoomScale = 1.0;
    // The wheel's notch (120 units) zooms by this factor.
    static constexpr double kWheelNotchZoom = 1.25;

    explicit ImageScrollView(const QRect& frame, QWidget* parent = nullptr);

    const Image& image() const { return image_; }
    void setImage(const Image& image);

    double zoomScale() const { return zoomScale_; }
    double maximumZoomScale() const { return maximumZoomScale_; }
    // The top left of the visible part of the zoomed picture, in zoomed points.
    QPointF contentOffset() const { return contentOffset_; }
    // Zooms so that the point under `anchor` (in the view) stays where it is.
    void setZoomScale(double scale, const QPointF& anchor);

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void draw(QPainter& painter) override;

private:
    void pinched(QGestureEvent* event);
    void setContentOffset(const QPointF& offset);

    Image image_;
    double maximumZoomScale_;
    double zoomScale_ = kMinimumZoomScale;
    QPointF contentOffset_;
    // A drag is never a tap.
    bool dragged_ = false;
};
