#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The selection box over the spectrum and how a finger moves it: a touch near a corner drags
// that corner, a touch inside the box drags the box, a touch elsewhere centres the box under
// the finger. The box keeps a side of at least 20 points and stays inside the view.
// Touches come in view coordinates (origin top left, y down); the box is kept in drawing
// coordinates (origin bottom left, y up).
class BandSelectionBox {
public:
    enum Corner { None, LowerLeft, LowerRight, UpperLeft, UpperRight };
    static constexpr double kMinimumSide = 20.0;
    static constexpr double kTouchSize = 40.0;
    static constexpr QRectF kInitialBox{60, 60, 200, 60};

    QRectF resizedRect() const { return box_; }
    Corner selectedCorner() const { return corner_; }
    bool boxSelected() const { return boxSelected_; }

    void touchBegan(const QPointF& point, const QSizeF& viewSize);
    // `delta` is the finger's move since the last call, in view coordinates.
    void touchMoved(const QPointF& delta, const QSizeF& viewSize);
    void touchEnded();

    // Whether a point lies in a rectangle, edges included.
    static bool isPointInRect(const QPointF& point, const QRectF& rect);

private:
    Corner cornerUnder(const QRectF& touchRect, double viewHeight) const;
    void centreOn(const QPointF& point, const QSizeF& viewSize);
    void keepInside(const QSizeF& viewSize);
    void moveCorner(const QPointF& delta, const QSizeF& viewSize);
    // Edges of the box in drawing coordinates; each keeps the minimum side.
    void moveLeftEdge(double dx);
    void moveRightEdge(double dx);
    void moveBottomEdge(double dy);
    void moveTopEdge(double dy);

    QRectF box_ = kInitialBox;
    Corner corner_ = None;
    bool boxSelected_ = false;
};
