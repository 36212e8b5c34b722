/*
 * Turns drags and wheel steps into a content offset and places the content view at the negative of
 * that offset. Input is clamped to the content before it reaches setContentOffset, which itself
 * accepts offsets beyond the edges. Both animated and immediate changes go through an Animation
 * whose steps call moveContent and then emit didScroll. A drag is measured from the touch point
 * and offset saved in touchesBegan, so that call has to come before the moves.
 */
#include "platform/uikit/ScrollView.h"

#include "platform/uikit/Animation.h"

#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kScrollAnimation = 0.3;

// The % operator keeps the sign of its left operand, so -30 % 100 is -30; adding the divisor and
// taking the remainder again gives 70.
int positiveRemainder(int value, int divisor)
{
    return (value % divisor + divisor) % divisor;
}
} // namespace

ScrollView::ScrollView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , contentView_(new View(QRect(QPoint(0, 0), frame.size()), this))
    , contentSize_(frame.size())
{
    contentView_->show();
}

void ScrollView::setContentSize(const QSize& size)
{
    contentSize_ = size;
    contentView_->setFrame(QRect(-contentOffset_, size.expandedTo(this->size())));
}

QPoint ScrollView::clampedOffset(const QPoint& offset) const
{
    // Content of 320 x 1000 in a 320 x 480 view gives limits of 0 and 520. The floor of 0 pins
    // content smaller than the view and keeps the bounds in the order std::clamp requires.
    const int maxX = std::max(0, contentSize_.width() - width());
    const int maxY = std::max(0, contentSize_.height() - height());
    return {std::clamp(offset.x(), 0, maxX), std::clamp(offset.y(), 0, maxY)};
}

void ScrollView::setContentPattern(const Image& pattern)
{
    contentPattern_ = pattern;
    patternTiles_ = PaintCache(pattern.isOpaque() ? PaintCache::Content::Opaque : PaintCache::Content::Translucent);
    // With this attribute Qt no longer clears the background before a paint, so it may be set only
    // while draw() covers the whole area with opaque pixels.
    setAttribute(Qt::WA_OpaquePaintEvent, scrollsByCopying());
    update();
}

bool ScrollView::scrollsByCopying() const
{
    return patternTiles_.content() == PaintCache::Content::Opaque;
}

void ScrollView::setContentOffset(const QPoint& offset, bool animated)
{
    const QPoint from = contentOffset_;
    const QPoint to = offset;
    if (animated && !Animation::durationsZero())
        emit willBeginScrollingAnimation(to);
    Animation(animated ? kScrollAnimation : 0.0)
        .value(this, 0.0, 1.0,
            [this, from, to](double progress) {
                moveContent(QPoint(int(std::lround(from.x() + (to.x() - from.x()) * progress)),
                    int(std::lround(from.y() + (to.y() - from.y()) * progress))));
                emit didScroll();
            })
        .commit([guard = QPointer<ScrollView>(this), animated] {
            if (guard && animated)
                emit guard->didEndScrollingAnimation();
        });
}

void ScrollView::moveContent(const QPoint& offset)
{
    // Old minus new: going from offset 100 to 130 gives -30, which shifts the pixels on screen 30
    // up or left.
    const QPoint shift = contentOffset_ - offset;
    contentOffset_ = offset;
    // Qt scrolls only a shown widget; hidden, the content is simply moved.
    if (scrollsByCopying() && isVisible())
        scroll(shift.x(), shift.y());
    // QWidget::scroll() shifts child widgets too. This move is absolute, so the content view ends
    // at the same place whether or not the pixels were copied.
    contentView_->move(-contentOffset_);
}

void ScrollView::layoutSubviews()
{
    contentView_->setFrame(QRect(-contentOffset_, contentSize_.expandedTo(size())));
}

void ScrollView::draw(QPainter& painter)
{
    if (contentPattern_.isNull())
        return;
    // Tiled over one tile more than the bounds, the pattern follows the offset by starting
    // up to a tile before the top-left corner.
    const QSize tile = contentPattern_.size();
    // The phase runs from 0 to one less than the tile size. With a tile 100 wide, an offset of -30
    // gives 70, so tiling starts at x = -70 and the extra tile still covers the right edge.
    const QPoint phase(
        positiveRemainder(contentOffset_.x(), tile.width()), positiveRemainder(contentOffset_.y(), tile.height()));
    patternTiles_.draw(painter, QRect(-phase, size() + tile), [this](QPainter& tiles, const QRect& area) {
        tiles.drawTiledPixmap(area, QPixmap::fromImage(contentPattern_.pixels()));
    });
}

void ScrollView::touchesBegan(const Touches& touches)
{
    touchStart_ = touches.front().locationInView(this);
    offsetAtStart_ = contentOffset_;
    lockedAxis_ = 0;
}

void ScrollView::touchesMoved(const Touches& touches)
{
    if (!scrollEnabled_)
        return;
    const QPointF delta = touches.front().locationInView(this) - touchStart_;
    if (!dragging_) {
        // Small movements stay a tap. The threshold is not subtracted later, so a first accepted
        // move of 12 pixels scrolls by all 12.
        if (std::hypot(delta.x(), delta.y()) < kDragThreshold)
            return;
        dragging_ = true;
        // The larger component picks the axis and a tie goes to horizontal. The choice holds until
        // the next touchesBegan.
        if (directionalLock_)
            lockedAxis_ = std::fabs(delta.x()) >= std::fabs(delta.y()) ? 1 : 2;
        emit willBeginDragging();
    }
    QPoint target = offsetAtStart_ - delta.toPoint();
    if (lockedAxis_ == 1)
        target.setY(offsetAtStart_.y());
    else if (lockedAxis_ == 2)
        target.setX(offsetAtStart_.x());
    setContentOffset(clampedOffset(target));
}

void ScrollView::touchesEnded(const Touches&)
{
    endDrag();
}

void ScrollView::touchesCancelled(const Touches&)
{
    endDrag();
}

void ScrollView::endDrag()
{
    if (!dragging_)
        return;
    // Cleared before the signal, so a directly connected handler already sees isDragging() as
    // false.
    dragging_ = false;
    emit didEndDragging();
    // The size test prevents a division by zero. At width 320 an offset of 500 is 1.56 pages,
    // which rounds to 2 and targets 640; clamping then keeps the last page inside the content.
    if (paging_ && width() > 0 && height() > 0) {
        const QPoint page(int(std::lround(double(contentOffset_.x()) / width())) * width(),
            int(std::lround(double(contentOffset_.y()) / height())) * height());
        setContentOffset(clampedOffset(page), true);
    }
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (!scrollEnabled_) {
        // An ignored wheel event goes on to the parent widget, so an enclosing view can scroll
        // instead.
        event->ignore();
        return;
    }
    setContentOffset(clampedOffset(contentOffset_ - event->pixelDelta() - event->angleDelta() / 4));
}
