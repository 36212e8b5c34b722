/*
 * Turns widget events into layout, drawing and touches for the views built on it. Layout compares
 * the size with laidOutSize_, so a change is handled once whether setFrame(), a resize event or a
 * new child notices it first. A left press becomes activeTouch_ and, if a handler keeps it, enters
 * the shared list of tracking views; release, hiding, cancelAllTouches() or destruction takes it
 * out again. Opacity is held twice, as the value shown and as the value touches obey.
 */
#include "platform/uikit/View.h"

#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/ScreenTime.h"

#include <QChildEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {
constexpr double kMultiTapDistance = 20.0;
// As on the tablet, a view fainter than this takes no touches, nor do its children.
constexpr double kMinimumTouchableAlpha = 0.01;
constexpr const char* kInteractionOffProperty = "ostrellaUserInteractionOff";

// Qt's hit test passes over a widget transparent for mouse events and over its children.
void updateTouchability(View* view, double touchAlpha)
{
    view->setAttribute(
        Qt::WA_TransparentForMouseEvents, !view->isUserInteractionEnabled() || touchAlpha < kMinimumTouchableAlpha);
}

// Views whose press was kept and not yet released. The pointers are not owned, so a view has to
// leave the list before it is gone.
std::vector<View*>& trackingViews()
{
    static std::vector<View*> views;
    return views;
}

// Taps that follow each other closely in time and place count up (1, 2, 3 ...). A press that
// travels up the parent chain is one tap, counted once.
int tapCountFor(const QMouseEvent* event)
{
    static quint64 lastEventTimestamp = 0;
    static unsigned lastClock = 0;
    static double lastTime = -1e9;
    static QPointF lastPosition;
    static int count = 0;
    // A press passed up to a parent carries the same timestamp, which marks it as already counted.
    if (event->timestamp() == lastEventTimestamp && count > 0)
        return count;
    const double now = ScreenTime::now();
    const unsigned clock = ScreenTime::clockId();
    const double interval = QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0;
    const QPointF position = event->globalPosition();
    // A tap read on another clock (a test's screen time came or went) starts a new series.
    const bool continues = clock == lastClock && now - lastTime <= interval
        && QLineF(position, lastPosition).length() <= kMultiTapDistance;
    // The interval runs from the previous tap, not from the first: with a limit of 0.4 s, presses
    // at 0, 0.3 and 0.6 s in one place count 1, 2 and 3.
    count = continues ? count + 1 : 1;
    lastClock = clock;
    lastTime = now;
    lastPosition = position;
    lastEventTimestamp = event->timestamp();
    return count;
}
} // namespace

View::View(QWidget* parent)
    : QWidget(parent)
    , laidOutSize_(size())
{
}

View::View(const QRect& frame, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    // Marks the starting size as laid out, so the first resize event finds nothing to do.
    laidOutSize_ = frame.size();
}

void View::setFrame(const QRect& frame)
{
    setGeometry(frame);
    layoutIfNeeded();
}

void View::setFrameOf(QWidget* widget, const QRect& frame)
{
    if (auto* view = qobject_cast<View*>(widget))
        view->setFrame(frame);
    else
        widget->setGeometry(frame);
}

void View::layoutIfNeeded()
{
    if (size() == laidOutSize_)
        return;
    const QSize old = laidOutSize_;
    // Stored before the children are touched, so a nested call, or the resize event that follows
    // setFrame(), sees equal sizes and returns.
    laidOutSize_ = size();
    if (autoresizesSubviews_)
        Autoresizing::layoutChildren(this, old, size());
    layoutSubviews();
}

View::~View()
{
    auto& views = trackingViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

View* View::viewWithTag(int tag)
{
    // The view itself is tested first, and tags start at 0, so searching for 0 from an untagged
    // view returns that view. Views below a plain widget are not reached, as the search descends
    // through View children only.
    if (tag_ == tag)
        return this;
    for (QObject* child : children()) {
        if (auto* view = qobject_cast<View*>(child)) {
            if (View* found = view->viewWithTag(tag))
                return found;
        }
    }
    return nullptr;
}

int View::autoresizingMask() const
{
    return Autoresizing::mask(this);
}

void View::setAutoresizingMask(int mask)
{
    Autoresizing::setMask(this, mask);
}

bool View::isUserInteractionEnabled() const
{
    // A property never set reads as false, so interaction is on by default.
    return !property(kInteractionOffProperty).toBool();
}

void View::setUserInteractionEnabled(bool enabled)
{
    setProperty(kInteractionOffProperty, !enabled);
    updateTouchability(this, touchAlpha_);
}

void View::setAlpha(double alpha)
{
    beginAlphaAnimation(alpha);
    showAlphaStep(alpha);
}

void View::beginAlphaAnimation(double target)
{
    touchAlpha_ = std::clamp(target, 0.0, 1.0);
    updateTouchability(this, touchAlpha_);
}

void View::showAlphaStep(double alpha)
{
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    if (alpha_ >= 1.0) {
        // Clearing the effect also deletes it, so at full opacity the view is painted directly; a
        // later fade makes a new one.
        setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha_);
}

void View::setBackgroundColor(const QColor& color)
{
    backgroundColor_ = color;
    // Filled with an opaque colour, the view hides what lies under it: that is not painted.
    setAttribute(Qt::WA_OpaquePaintEvent, color.isValid() && color.alpha() == 255);
    update();
}

void View::setNeedsLayout()
{
    // Runs from the event loop, once for each call, even if the size is unchanged, and without the
    // autoresizing rules. The timer is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { layoutSubviews(); });
}

void View::cancelAllTouches()
{
    // A copy, because each cancelActiveTouch() erases its view from the shared list.
    const auto views = trackingViews();
    for (View* view : views)
        view->cancelActiveTouch();
}

void View::touchesBegan(const Touches&)
{
    // Reaching this base handler means no override kept the touch; mousePressEvent() then lets the
    // press go on to the parent.
    touchHandled_ = false;
}

void View::touchesMoved(const Touches&)
{
    touchHandled_ = false;
}

void View::touchesEnded(const Touches&)
{
    touchHandled_ = false;
}

void View::touchesCancelled(const Touches&)
{
}

void View::draw(QPainter&)
{
}

void View::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (backgroundColor_.isValid() && backgroundColor_.alpha() > 0)
        painter.fillRect(rect(), backgroundColor_);
    draw(painter);
}

void View::resizeEvent(QResizeEvent*)
{
    layoutIfNeeded();
}

void View::childEvent(QChildEvent* event)
{
    // A child joins a view laid out for its present size: catch up on a pending layout
    // first, without the newcomer.
    if (event->added() && size() != laidOutSize_) {
        // Say the view grew from 100 to 200 wide and its layout is still pending: a child placed
        // for 200 would later be adjusted as if it had been placed for 100.
        const QSize old = laidOutSize_;
        laidOutSize_ = size();
        if (autoresizesSubviews_)
            Autoresizing::layoutChildren(this, old, size(), event->child());
        layoutSubviews();
    }
    QWidget::childEvent(event);
}

void View::hideEvent(QHideEvent* event)
{
    cancelActiveTouch();
    QWidget::hideEvent(event);
}

Touch View::touchFromEvent(QMouseEvent* event, int tapCount) const
{
    Touch touch;
    touch.windowLocation = mapTo(window(), event->position());
    // Needs the touch being followed, so callers build the new touch before they replace or reset
    // activeTouch_.
    touch.previousWindowLocation = activeTouch_ ? activeTouch_->windowLocation : touch.windowLocation;
    touch.tapCount = tapCount;
    touch.timestamp = ScreenTime::now();
    return touch;
}

void View::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const Touch touch = touchFromEvent(event, tapCountFor(event));
    activeTouch_ = touch;
    // Assumed handled until the base touchesBegan() says otherwise, so an override keeps the touch
    // simply by not calling the base.
    touchHandled_ = true;
    touchesBegan({touch});
    // A handler may hide this view, which cancels the touch and empties activeTouch_; the press is
    // then not followed either.
    if (!touchHandled_ || !activeTouch_) {
        activeTouch_.reset();
        event->ignore();
        return;
    }
    trackingViews().push_back(this);
    event->accept();
}

void View::mouseMoveEvent(QMouseEvent* event)
{
    if (!activeTouch_) {
        event->ignore();
        return;
    }
    const Touch touch = touchFromEvent(event, activeTouch_->tapCount);
    activeTouch_ = touch;
    touchesMoved({touch});
}

void View::mouseReleaseEvent(QMouseEvent* event)
{
    if (!activeTouch_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const Touch touch = touchFromEvent(event, activeTouch_->tapCount);
    // Cleared before the handler runs, so a view that hides itself in touchesEnded() does not get
    // touchesCancelled() as well.
    activeTouch_.reset();
    auto& views = trackingViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    touchesEnded({touch});
}

void View::cancelActiveTouch()
{
    if (!activeTouch_)
        return;
    // The copy outlives the reset, and a handler that leads back here stops at the check above.
    const Touch touch = *activeTouch_;
    activeTouch_.reset();
    auto& views = trackingViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    touchesCancelled({touch});
}
