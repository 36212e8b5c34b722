/*
 * Places a framed panel beside an anchor, hosts a view controller's view in it and takes it down
 * again. Presenting builds the frame, installs an application-wide event filter and calls
 * layout(), which asks place() for the side and position and then fits the content inside the
 * border. Later size or content changes run layout() again, which does nothing while no frame
 * exists. Closing, from code, by the user or by destruction, goes through tidyUp(), and only the
 * event filter tells the delegate afterwards. A file-wide pointer to the popover on show keeps it
 * to one at a time.
 */
#include "platform/uikit/PopoverController.h"

#include "platform/uikit/Animation.h"
#include "platform/uikit/OutsideTap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr double kFadeDuration = 0.2;
constexpr double kCornerRadius = 10.0;

// Set when a popover is presented and cleared by that popover's own tidyUp(), so it does not
// outlive the object.
PopoverController* currentPopover = nullptr;

// The panel: a dark rounded frame with the arrow, the content inset by the border.
class PopoverFrame : public View {
public:
    PopoverFrame(QWidget* window)
        : View(window)
    {
        setProperty(OutsideTap::kOverlayProperty, true);
    }
    void setArrow(PopoverController::ArrowDirection direction, int offset)
    {
        direction_ = direction;
        offset_ = offset;
        // The arrow can move or change sides while the frame keeps its size, which outline() would
        // not notice by itself.
        outline_ = {};
        update();
    }
    // The frame without the strip the arrow occupies. With the arrow up, a frame of 336 × 509
    // leaves a panel of 336 × 496 starting at y = 13.
    QRect panelRect() const
    {
        const int arrow = PopoverController::kArrowLength;
        switch (direction_) {
        case PopoverController::ArrowUp:
            return rect().adjusted(0, arrow, 0, 0);
        case PopoverController::ArrowDown:
            return rect().adjusted(0, 0, 0, -arrow);
        case PopoverController::ArrowLeft:
            return rect().adjusted(arrow, 0, 0, 0);
        case PopoverController::ArrowRight:
            return rect().adjusted(0, 0, -arrow, 0);
        default:
            return rect();
        }
    }

protected:
    void draw(QPainter& painter) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, QColor(58, 66, 82, 245));
        fill.setColorAt(0.1, QColor(20, 26, 38, 245));
        fill.setColorAt(1, QColor(12, 16, 24, 245));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(outline());
    }

private:
    // Made once for the frame's size and arrow: what changes under an open popover repaints
    // the frame.
    const QPainterPath& outline()
    {
        if (outline_.isEmpty() || outlineSize_ != size()) {
            QPainterPath path;
            path.addRoundedRect(QRectF(panelRect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
            path.addPolygon(arrowPolygon());
            // The arrow's base overlaps the panel by a pixel. Winding fill keeps that overlap
            // solid, and simplified() merges both shapes into one outline, so the translucent fill
            // is laid down once with no seam.
            path.setFillRule(Qt::WindingFill);
            outline_ = path.simplified();
            outlineSize_ = size();
        }
        return outline_;
    }

    // A triangle centred on offset_, its base one pixel inside the panel and its tip on the
    // frame's edge: with the arrow up the panel's top is 13 and the length 14, so the base lies at
    // y = 14 and the tip at 13 - 14 + 1 = 0.
    QPolygonF arrowPolygon() const
    {
        const double half = PopoverController::kArrowBase / 2.0;
        const double length = PopoverController::kArrowLength + 1;
        const QRectF panel = panelRect();
        switch (direction_) {
        case PopoverController::ArrowUp:
            return QPolygonF({QPointF(offset_ - half, panel.top() + 1), QPointF(offset_, panel.top() - length + 1),
                QPointF(offset_ + half, panel.top() + 1)});
        case PopoverController::ArrowDown:
            return QPolygonF({QPointF(offset_ - half, panel.bottom() - 1),
                QPointF(offset_, panel.bottom() + length - 1), QPointF(offset_ + half, panel.bottom() - 1)});
        case PopoverController::ArrowLeft:
            return QPolygonF({QPointF(panel.left() + 1, offset_ - half), QPointF(panel.left() - length + 1, offset_),
                QPointF(panel.left() + 1, offset_ + half)});
        case PopoverController::ArrowRight:
            return QPolygonF({QPointF(panel.right() - 1, offset_ - half), QPointF(panel.right() + length - 1, offset_),
                QPointF(panel.right() - 1, offset_ + half)});
        default:
            return {};
        }
    }

    PopoverController::ArrowDirection direction_ = PopoverController::ArrowUnknown;
    // Distance of the arrow's tip from the frame's left edge (arrow up or down) or top edge (arrow
    // left or right).
    int offset_ = 0;
    QPainterPath outline_;
    QSize outlineSize_;
};

// The anchor rectangle, given in `anchorView` (if any), in the window's coordinates.
QRect anchorInWindow(const QWidget* anchorView, const QRect& anchorRect, const QWidget* window)
{
    return anchorView ? QRect(anchorView->mapTo(window, anchorRect.topLeft()), anchorRect.size()) : anchorRect;
}
} // namespace

// What place() decides: the frame in window coordinates, arrow strip included, and where along its
// edge the arrow sits.
struct PopoverController::Placement {
    QRect frame;
    ArrowDirection arrow = ArrowUnknown;
    int arrowOffset = 0;
};

PopoverController::PopoverController(std::shared_ptr<ViewController> content, QObject* parent)
    : QObject(parent)
    , content_(std::move(content))
{
    connect(content_.get(), &ViewController::contentSizeChanged, this, [this] { layout(); });
}

PopoverController::~PopoverController()
{
    // The frame belongs to the window, not to this object, so it has to be taken down here. A
    // popover destroyed while shown still emits closed().
    tidyUp(false);
}

PopoverController* PopoverController::visiblePopover()
{
    return currentPopover;
}

void PopoverController::setContentViewController(std::shared_ptr<ViewController> content, bool)
{
    // Takes the old view out of the frame, which as its Qt parent would otherwise delete it along
    // with itself.
    if (content_ && content_->isViewLoaded() && frameView_)
        content_->view()->setParent(nullptr);
    // The old content may live on elsewhere, and its size changes must no longer move this panel.
    disconnect(content_.get(), nullptr, this, nullptr);
    content_ = std::move(content);
    connect(content_.get(), &ViewController::contentSizeChanged, this, [this] { layout(); });
    layout();
}

QSize PopoverController::popoverContentSize() const
{
    if (contentSize_.isValid())
        return contentSize_;
    const QSize asked = content_->contentSizeForViewInPopover();
    return asked.isValid() ? asked : kDefaultContentSize;
}

void PopoverController::setPopoverContentSize(const QSize& size, bool)
{
    // An invalid size, such as QSize(), hands the choice back to the content.
    contentSize_ = size;
    layout();
}

void PopoverController::setPassthroughViews(const QList<QWidget*>& views)
{
    passthrough_.clear();
    for (QWidget* view : views)
        passthrough_.append(view);
}

QRect PopoverController::frameInWindow() const
{
    return frameView_ ? frameView_->geometry() : QRect();
}

// Tries up, down, left, right in that order and returns the first permitted direction with enough
// room, else the one with the most. For content of 320 × 480, an anchor at (500, 100) of 40 × 30
// and a window of 1024 × 768, the arrow-up frame is 336 × 509. The room below is 762 - 129 = 633,
// so it is taken at (351, 130) with the arrow at 168.
PopoverController::Placement PopoverController::place(const QRect& anchor, const QSize& windowSize, int permitted) const
{
    const QSize panel = popoverContentSize() + QSize(2 * kBorderWidth, 2 * kBorderWidth);
    const QRect screen
        = QRect(QPoint(0, 0), windowSize).adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin);
    // Corner radius plus half the arrow's base, 10 + 15 = 25: nearer to the frame's end the arrow
    // would run into the rounded corner.
    const int arrowMin = int(kCornerRadius) + kArrowBase / 2;
    Placement best;
    // Below zero, so that a direction with a room of 0 can still become the fallback.
    int bestRoom = -1;
    for (ArrowDirection direction : {ArrowUp, ArrowDown, ArrowLeft, ArrowRight}) {
        if (!(permitted & direction))
            continue;
        const bool vertical = direction == ArrowUp || direction == ArrowDown;
        const QSize size = vertical ? panel + QSize(0, kArrowLength) : panel + QSize(kArrowLength, 0);
        QRect frame(QPoint(0, 0), size);
        int room = 0;
        if (direction == ArrowUp) {
            // QRect::bottom() is the last row inside the anchor, so one more puts the frame right
            // against it.
            frame.moveTop(anchor.bottom() + 1);
            room = screen.bottom() - anchor.bottom();
        } else if (direction == ArrowDown) {
            frame.moveBottom(anchor.top() - 1);
            room = anchor.top() - screen.top();
        } else if (direction == ArrowLeft) {
            frame.moveLeft(anchor.right() + 1);
            room = screen.right() - anchor.right();
        } else {
            frame.moveRight(anchor.left() - 1);
            room = anchor.left() - screen.left();
        }
        const int needed = vertical ? size.height() : size.width();
        Placement candidate;
        candidate.arrow = direction;
        if (vertical) {
            // Centres the frame on the anchor, then pushes it back inside the margins. The inner
            // max keeps the upper bound from falling below the lower, which std::clamp requires; a
            // panel wider than the window then starts at the left margin and runs over on the
            // right.
            const int left = std::clamp(anchor.center().x() - size.width() / 2, screen.left(),
                std::max(screen.left(), screen.right() + 1 - size.width()));
            frame.moveLeft(left);
            // The arrow follows the anchor, not the frame's middle. For an anchor centred at x =
            // 20 the frame stops at 5, and the offset of 15 is raised to 25.
            candidate.arrowOffset
                = std::clamp(anchor.center().x() - left, arrowMin, std::max(arrowMin, size.width() - arrowMin));
        } else {
            const int top = std::clamp(anchor.center().y() - size.height() / 2, screen.top(),
                std::max(screen.top(), screen.bottom() + 1 - size.height()));
            frame.moveTop(top);
            candidate.arrowOffset
                = std::clamp(anchor.center().y() - top, arrowMin, std::max(arrowMin, size.height() - arrowMin));
        }
        candidate.frame = frame;
        if (room >= needed)
            return candidate;
        // On equal room the earlier direction stays.
        if (room > bestRoom) {
            bestRoom = room;
            best = candidate;
        }
    }
    return best;
}

void PopoverController::presentPopoverFromRect(
    const QRect& rect, QWidget* inView, int permittedArrowDirections, bool animated)
{
    if (!inView)
        return;
    // This counts as a dismissal from code: the other popover emits closed(), but its delegate is
    // not called.
    if (currentPopover && currentPopover != this)
        currentPopover->dismissPopoverAnimated(false);
    // Presenting again while shown ends the first showing completely, so the old frame goes and
    // the content's appear and disappear calls stay paired.
    if (frameView_)
        tidyUp(false);
    window_ = inView->window();
    anchorView_ = inView;
    anchorRect_ = rect;
    // Zero would permit no direction and leave place() without a candidate.
    permitted_ = permittedArrowDirections ? permittedArrowDirections : ArrowAny;
    frameView_ = new PopoverFrame(window_);
    currentPopover = this;
    // The filter sits on the application because a tap outside may land on any widget.
    qApp->installEventFilter(this);
    // Comes before layout(), so a size the content settles on here is already used for the first
    // placement.
    content_->viewWillAppear(animated);
    layout();
    frameView_->show();
    frameView_->raise();
    if (animated) {
        frameView_->setAlpha(0.0);
        Animation(kFadeDuration).alpha(frameView_, 1.0).commit();
    }
    content_->viewDidAppear(animated);
}

void PopoverController::layout()
{
    if (!frameView_ || !window_)
        return;
    // Worked out from the stored anchor each time, so a panel that grows may change sides.
    const Placement placement = place(anchorInWindow(anchorView_, anchorRect_, window_), window_->size(), permitted_);
    arrow_ = placement.arrow;
    auto* frame = static_cast<PopoverFrame*>(frameView_.data());
    // Size and arrow must both be set before panelRect() is read below, since it depends on them.
    // With the arrow up the content lands at (8, 13 + 8) = (8, 21).
    frame->setFrame(placement.frame);
    frame->setArrow(placement.arrow, placement.arrowOffset);
    View* content = content_->view();
    content->setParent(frame);
    content->setFrame(QRect(frame->panelRect().topLeft() + QPoint(kBorderWidth, kBorderWidth), popoverContentSize()));
    // Qt hides a widget when its parent changes, so it has to be shown again.
    content->show();
}

void PopoverController::dismissPopoverAnimated(bool animated)
{
    tidyUp(animated);
}

void PopoverController::tidyUp(bool)
{
    if (currentPopover == this)
        currentPopover = nullptr;
    // Without a frame there is nothing to undo, so closing twice neither repeats the content's
    // calls nor emits closed() again.
    if (!frameView_)
        return;
    qApp->removeEventFilter(this);
    if (content_)
        content_->viewWillDisappear(false);
    // The view must leave the frame before the frame is deleted, or it would be deleted as its
    // child while the content still refers to it.
    if (content_ && content_->isViewLoaded()) {
        content_->view()->hide();
        content_->view()->setParent(nullptr);
    }
    frameView_->hide();
    // The close may come from a button inside the panel whose event is still being handled, so
    // deletion waits for the event loop. Clearing the pointer makes the popover count as closed at
    // once.
    frameView_->deleteLater();
    frameView_.clear();
    if (content_)
        content_->viewDidDisappear(false);
    // Emitted last, when the state is reset, so a slot may present the popover again.
    emit closed();
}

bool PopoverController::isPassthrough(const QPoint& windowPoint) const
{
    for (const QPointer<QWidget>& view : passthrough_) {
        // Views that were destroyed, are hidden or have moved to another window do not let a tap
        // through.
        if (!view || !view->isVisible() || view->window() != window_)
            continue;
        const QRect inWindow(view->mapTo(window_, QPoint(0, 0)), view->size());
        if (inWindow.contains(windowPoint))
            return true;
    }
    return false;
}

// A tap outside and Escape are the user's dismissals, and either ends there: the tap that
// closes, or that a modal panel refuses, acts on nothing else. The event's type is looked at
// first: a frame being destroyed still sends events, and reading the guarded pointer then
// casts a half-destroyed object.
bool PopoverController::eventFilter(QObject* watched, QEvent* event)
{
    const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if ((!escape && !OutsideTap::isPress(*event)) || !frameView_)
        return false;
    const bool dismissal = escape
        ? OutsideTap::concerns(watched, frameView_)
        : OutsideTap::takes(watched, event, frameView_, [this](const QPoint& point) { return isPassthrough(point); });
    if (!dismissal)
        return false;
    // The event is still consumed, so the tap or key reaches nothing behind the modal panel.
    if (modalInPopover_)
        return true;
    // Read before tidyUp(), because slots on closed() may set another delegate; the one in place
    // at the tap is told.
    PopoverControllerDelegate* delegate = delegate_;
    tidyUp(true);
    if (delegate)
        delegate->popoverControllerDidDismissPopover(this);
    return true;
}
