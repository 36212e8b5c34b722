/*
 * Turns one finger's touches into moves of a rectangle. touchBegan decides whether the touch holds
 * a corner or the whole box and records it in corner_ or boxSelected_, of which at most one is
 * set. touchMoved applies each delta according to that choice, and touchEnded clears it. Points
 * arrive with y running down while box_ keeps y running up, so y is flipped wherever the two meet.
 */
#include "audio/BandSelectionBox.h"

#include <algorithm>
#include <array>

namespace {
constexpr double kHalfTouch = BandSelectionBox::kTouchSize / 2;
} // namespace

bool BandSelectionBox::isPointInRect(const QPointF& point, const QRectF& rect)
{
    return rect.x() <= point.x() && point.x() <= rect.x() + rect.width() && rect.y() <= point.y()
        && point.y() <= rect.y() + rect.height();
}

void BandSelectionBox::touchBegan(const QPointF& point, const QSizeF& viewSize)
{
    boxSelected_ = false;
    const QRectF touchRect(point.x() - kHalfTouch, point.y() - kHalfTouch, kTouchSize, kTouchSize);
    // Corners are tried before the inside of the box, so in a box of at most 40 by 40 points a
    // touch inside takes a corner.
    corner_ = cornerUnder(touchRect, viewSize.height());
    if (corner_ != None)
        return;
    boxSelected_ = true;
    if (!isPointInRect(QPointF(point.x(), viewSize.height() - point.y()), box_))
        centreOn(point, viewSize);
}

// The first corner near the touch, in the order lower left, lower right, upper left, upper right.
BandSelectionBox::Corner BandSelectionBox::cornerUnder(const QRectF& touchRect, double viewHeight) const
{
    const double left = box_.x();
    const double right = box_.x() + box_.width();
    // With box_ at y 60 and 60 high in a view 200 high, the lower corners lie at 140 and the upper
    // ones at 80.
    const double bottom = viewHeight - box_.y();
    const double top = viewHeight - box_.y() - box_.height();
    const std::array<std::pair<Corner, QPointF>, 4> corners{{{LowerLeft, {left, bottom}}, {LowerRight, {right, bottom}},
        {UpperLeft, {left, top}}, {UpperRight, {right, top}}}};
    for (const auto& [corner, point] : corners) {
        if (isPointInRect(point, touchRect))
            return corner;
    }
    return None;
}

void BandSelectionBox::centreOn(const QPointF& point, const QSizeF& viewSize)
{
    box_.moveTo(point.x() - box_.width() * 0.5, viewSize.height() - point.y() - box_.height() * 0.5);
    keepInside(viewSize);
}

void BandSelectionBox::keepInside(const QSizeF& viewSize)
{
    // A box wider than the view makes the limit negative; the outer max then puts it at 0.
    const double x = std::max(0.0, std::min(box_.x(), viewSize.width() - box_.width()));
    const double y = std::max(0.0, std::min(box_.y(), viewSize.height() - box_.height()));
    box_.moveTo(x, y);
}

void BandSelectionBox::touchMoved(const QPointF& delta, const QSizeF& viewSize)
{
    if (boxSelected_) {
        box_.translate(delta.x(), -delta.y());
        keepInside(viewSize);
        return;
    }
    moveCorner(delta, viewSize);
}

void BandSelectionBox::moveCorner(const QPointF& delta, const QSizeF& viewSize)
{
    const bool left = corner_ == LowerLeft || corner_ == UpperLeft;
    const bool lower = corner_ == LowerLeft || corner_ == LowerRight;
    // Without this return, None would count as neither left nor lower and drag the upper right
    // corner.
    if (corner_ == None)
        return;
    if (left)
        moveLeftEdge(delta.x());
    else
        moveRightEdge(delta.x());
    if (lower)
        moveBottomEdge(delta.y());
    else
        moveTopEdge(delta.y());
    // Drawing coordinates run upwards: QRectF's bottom() is the box's upper edge.
    box_.setRight(std::min(box_.right(), viewSize.width()));
    box_.setBottom(std::min(box_.bottom(), viewSize.height()));
}

// The left and bottom edges stop short of the view's edge and of the minimum side.
void BandSelectionBox::moveLeftEdge(double dx)
{
    // A step past a limit is dropped whole, not shortened: from x 60, a dx of -70 gives -10 and
    // the edge stays at 60.
    const double x = box_.x() + dx;
    if (x > 0 && x <= box_.right() - kMinimumSide)
        box_.setLeft(x);
}

void BandSelectionBox::moveRightEdge(double dx)
{
    if (box_.width() + dx > kMinimumSide)
        box_.setWidth(box_.width() + dx);
}

void BandSelectionBox::moveBottomEdge(double dy)
{
    // QRectF's top is the smaller y, here the lower edge; a finger moving down has a positive dy
    // and enlarges the box.
    const double y = box_.y() - dy;
    if (y > 0 && y <= box_.bottom() - kMinimumSide)
        box_.setTop(y);
}

void BandSelectionBox::moveTopEdge(double dy)
{
    if (box_.height() - dy > kMinimumSide)
        box_.setHeight(box_.height() - dy);
}

void BandSelectionBox::touchEnded()
{
    corner_ = None;
    boxSelected_ = false;
}
