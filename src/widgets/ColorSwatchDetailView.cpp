/*
 * Turns touches on a colour swatch into a press or a drag and reports them as notifications. A
 * touch on a filled, draggable swatch builds a hidden chip and starts the hold watcher; when the
 * hold time is up the watcher's callback marks the drag and puts the chip into the window. Moves
 * then shift the chip, and a lift or cancel goes through endDrag, which shrinks the chip and posts
 * the outcome. Drawing prefers the drag colour, a preview, to the swatch's own.
 */
#include "widgets/ColorSwatchDetailView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "widgets/ColorSwatchDragView.h"
#include "widgets/ColorUtils.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kGrowDuration = 0.25;
constexpr double kDropDuration = 0.15;
constexpr double kHiddenScale = 0.01;
constexpr double kDroppedScale = 0.1;
constexpr int kDropTravel = 34;
// The chip floats above and left of the finger, clear of it.
const QPoint chipOffset(-30, -80);

// Truncates the two edges rather than the width: x 1.5 and width 8.6 end at 10.1, so the path runs
// from 1 to 10 and is 9 wide, not 8.
QPainterPath roundedPath(const QRectF& rect)
{
    const QRect whole(int(rect.x()), int(rect.y()), int(rect.x() + rect.width()) - int(rect.x()),
        int(rect.y() + rect.height()) - int(rect.y()));
    QPainterPath path;
    path.addRoundedRect(whole, ColorSwatchDetailView::kCornerRadius, ColorSwatchDetailView::kCornerRadius);
    return path;
}
} // namespace

ColorSwatchDetailView::ColorSwatchDetailView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , watcher_(kHoldTime)
{
}

ColorSwatchDetailView::~ColorSwatchDetailView()
{
    // The chip is no child of the swatch: it starts without a parent and later belongs to the
    // window, so it has to be released here.
    removeDragView();
}

void ColorSwatchDetailView::didDragColor(const FRGBColor& color)
{
    // An empty optional equals no colour, so the first preview always gets through.
    if (dragColor_ == color)
        return;
    dragColor_ = color;
    update();
}

void ColorSwatchDetailView::didDropColor(const FRGBColor& color)
{
    if (swatchColor_ == color)
        return;
    dragColor_.reset();
    swatchColor_ = color;
    update();
}

QPoint ColorSwatchDetailView::chipOrigin(const QPointF& fingerInWindow) const
{
    // A finger at (200, 300) puts the 60 by 60 chip at (170, 220): centred across the finger, its
    // lower edge 20 above it.
    return fingerInWindow.toPoint() + chipOffset;
}

void ColorSwatchDetailView::removeDragView()
{
    // The deletion is deferred because this also runs at the end of the chip's own drop animation.
    // Clearing the pointer makes a second call do nothing.
    if (dragView_)
        dragView_->deleteLater();
    dragView_.clear();
}

void ColorSwatchDetailView::launchDragging()
{
    watcher_.dropTouchDownTime();
    if (!dragView_ || !window())
        return;
    // The chip's position was worked out in window coordinates, so the window has to be its
    // parent; there the swatch's bounds do not clip it either. Changing the parent hides a widget,
    // hence the show() after it.
    dragView_->setParent(window());
    dragView_->show();
    dragView_->raise();
    Animation(kGrowDuration)
        .value(dragView_, kHiddenScale, 1.0, [chip = dragView_.data()](double scale) { chip->setScale(scale); })
        .commit();
}

void ColorSwatchDetailView::touchesBegan(const Touches& touches)
{
    // An empty swatch ignores the touch altogether: isTouched_ stays false, so the lift reports no
    // press.
    if (!swatchColor_)
        return;
    isTouched_ = true;
    update();
    if (!isDraggable_)
        return;
    removeDragView();
    lastFingerInWindow_ = touches.front().windowLocation;
    dragView_ = new ColorSwatchDragView(
        QRect(chipOrigin(lastFingerInWindow_), QSize(ColorSwatchDragView::kChipSize, ColorSwatchDragView::kChipSize)));
    dragView_->setColor(*swatchColor_);
    dragView_->setScale(kHiddenScale);
    // Clearing isTouched_ as the drag begins keeps the later lift from counting as a press as
    // well.
    watcher_.start([this] {
        isTouched_ = false;
        isDragged_ = true;
        Log::info("Can Drag");
        launchDragging();
    });
}

void ColorSwatchDetailView::touchesMoved(const Touches& touches)
{
    if (!isDragged_)
        return;
    const Touch& touch = touches.front();
    // Observers receive just the swatch and read the finger's position from it, so the point has
    // to be stored before the notification goes out.
    pointInColorPicker_ = parentWidget() ? touch.locationInView(parentWidget()) : touch.locationInView(this);
    lastFingerInWindow_ = touch.windowLocation;
    if (dragView_)
        dragView_->move(chipOrigin(lastFingerInWindow_));
    NotificationCenter::defaultCenter().post(didDragNotification, this);
}

void ColorSwatchDetailView::endDrag(Topic<ColorSwatchDetailView*> topic)
{
    if (ColorSwatchDragView* chip = dragView_) {
        // Only the position changes here, 34 down towards the finger; the frame keeps its size,
        // and the scale alone makes the chip shrink.
        const QRect shrunk = chip->geometry().translated(0, kDropTravel);
        // The swatch may be destroyed before the animation ends, so the completion step checks a
        // guarded pointer.
        QPointer<ColorSwatchDetailView> self(this);
        Animation(kDropDuration)
            .frame(chip, shrunk)
            .value(chip, chip->scale(), kDroppedScale, [chip](double scale) { chip->setScale(scale); })
            .commit([self] {
                if (self)
                    self->removeDragView();
            });
    }
    // Cleared before the post, so an observer that asks isDragged() already gets false.
    isDragged_ = false;
    NotificationCenter::defaultCenter().post(topic, this);
}

void ColorSwatchDetailView::touchesEnded(const Touches&)
{
    const bool wasTouched = isTouched_;
    isTouched_ = false;
    watcher_.abandon();
    if (isDragged_) {
        endDrag(finishedDropNotification);
    } else if (wasTouched) {
        // A draggable swatch held past the threshold (between the threshold and the
        // watcher's next poll) reports nothing; a swatch that cannot be dragged always presses.
        if (!isDraggable_ || (watcher_.touchDownTime() && !watcher_.thresholdPassed()))
            NotificationCenter::defaultCenter().post(didPressNotification, this);
    }
    // After a short press the chip was built but never shown, so it goes here. A chip just dropped
    // is still visible and is left to the animation in endDrag.
    if (!isDragged_ && dragView_ && !dragView_->isVisible())
        removeDragView();
    update();
}

void ColorSwatchDetailView::touchesCancelled(const Touches&)
{
    isTouched_ = false;
    watcher_.abandon();
    if (isDragged_)
        endDrag(cancelledDropNotification);
    update();
}

void ColorSwatchDetailView::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath path = roundedPath(r);
    const std::optional<FRGBColor> shown = dragColor_ ? dragColor_ : swatchColor_;
    if (shown) {
        FRGBColor fill{shown->r, shown->g, shown->b, 1.0f};
        // Each component is shown as its complement: (0.2, 0.5, 1.0) is painted as (0.8, 0.5,
        // 0.0). The stored colour stays as it is.
        if (isCMY_)
            fill = {1 - fill.r, 1 - fill.g, 1 - fill.b, 1.0f};
        painter.fillPath(path, ColorUtils::colorWithFRGBColor(fill));
        if (isTouched_)
            painter.fillPath(path, QColor::fromRgbF(0, 0, 0, 0.5f));
    } else {
        painter.setClipPath(path);
        // The last stop lies at the middle, so the lower half of the well keeps one even dark
        // grey.
        QLinearGradient well(0, 0, 1, height());
        well.setColorAt(0, Qt::black);
        well.setColorAt(0.5, QColor::fromRgbF(0.1f, 0.1f, 0.1f));
        painter.fillRect(rect(), well);
    }
    painter.strokePath(path.translated(0, 1), QPen(QColor::fromRgbF(0, 0, 0, 0.6f), 3));
    painter.strokePath(path, QPen(QColor::fromRgbF(0.5f, 0.5f, 0.5f), 2));
}
