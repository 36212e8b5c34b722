/*
 * Decides which view gets a touch and turns a resting finger into a menu request. hitTest() looks
 * for controls in columns and cells before falling back to the ordinary result. touchesBegan()
 * stores the touch point and starts the hold watch, which moves, lifts and drags abandon; if it
 * runs out, a launch method posts the stored point.
 */
#include "widgets/QTXScrollView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "widgets/QTXFader.h"

#include <QVariantList>

namespace {
// Compared through QObject::inherits(), so subclasses match too; renaming one of these classes
// requires the same change here.
constexpr const char* mixerColumnClass = "MixerDetailView";
constexpr const char* cueCellClass = "CueSceneDetailView";
constexpr const char* learnModeProperty = "isInLearnInputControlMode";

bool isCandidate(const QWidget* widget, const QPointF& pointInParent)
{
    const bool control = qobject_cast<const QTXFader*>(widget) || qobject_cast<const Button*>(widget);
    return control && widget->isVisible() && !widget->testAttribute(Qt::WA_TransparentForMouseEvents)
        && widget->geometry().contains(pointInParent.toPoint());
}

// A control of `container` under the point, if any.
QWidget* controlAt(const QWidget* container, const QPointF& pointInContainerParent)
{
    // Children's geometry is relative to the container: with the container at (100, 0), point
    // (130, 40) becomes (30, 40).
    const QPointF local = pointInContainerParent - container->pos();
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && isCandidate(widget, local))
            return widget;
    }
    return nullptr;
}

bool inLearnMode(const QWidget* container)
{
    // A property that was never set reads as an invalid QVariant, which gives false.
    return container->property(learnModeProperty).toBool();
}
} // namespace

QTXScrollView::QTXScrollView(const QRect& frame, QWidget* parent)
    : ScrollView(frame, parent)
    , watcher_(kHoldTime)
{
    setDirectionalLockEnabled(true);
    connect(this, &ScrollView::willBeginDragging, this, [this] { watcher_.abandon(); });
}

QWidget* QTXScrollView::standardHitTest(const QPointF& point) const
{
    QWidget* hit = contentView()->childAt(point.toPoint());
    return hit ? hit : contentView();
}

bool QTXScrollView::isInMixerTouchStrip(const QPointF& point) const
{
    // The strip spans the full content width but is measured from the view's own height: at height
    // 400 it starts at y 290.
    return QRectF(0, height() - kMixerTouchStrip, contentSize().width(), kMixerTouchStrip).contains(point);
}

QWidget* QTXScrollView::hitTest(const QPointF& point) const
{
    for (QObject* child : contentView()->children()) {
        auto* subview = qobject_cast<QWidget*>(child);
        if (!subview)
            continue;
        if (subview->inherits(mixerColumnClass)) {
            if (QWidget* control = controlAt(subview, point))
                return control;
            // This test does not involve the point: the first column in learn mode ends the
            // search, after its own controls have been tried.
            if (inLearnMode(subview))
                return standardHitTest(point);
            continue;
        }
        for (QObject* grandChild : subview->children()) {
            auto* cell = qobject_cast<QWidget*>(grandChild);
            if (!cell || !cell->inherits(cueCellClass))
                continue;
            // Cells lie one level deeper than columns, so the point is first moved into the
            // subview's coordinates.
            if (QWidget* control = controlAt(cell, point - subview->pos()))
                return control;
            if (inLearnMode(cell))
                return standardHitTest(point);
        }
    }
    if (scrollViewType_ == 0)
        return isInMixerTouchStrip(point) ? standardHitTest(point) : nullptr;
    return standardHitTest(point);
}

void QTXScrollView::touchesBegan(const Touches& touches)
{
    watcher_.abandon();
    const Touch& touch = touches.front();
    // Calls View's handler directly, bypassing ScrollView's, and starts no hold watch.
    if (scrollViewType_ == 0 && !isInMixerTouchStrip(touch.locationInView(contentView()))) {
        View::touchesBegan(touches);
        return;
    }
    // Must be set before the watch starts, because the launch methods post it later.
    touchPoint_ = parentWidget() ? touch.locationInView(parentWidget()) : touch.locationInView(this);
    // The type is read when the hold time runs out, not when the touch begins.
    if (touch.tapCount != 2)
        watcher_.start([this] { scrollViewType_ == 1 ? launchCuesMenuController() : launchMenuController(); });
    ScrollView::touchesBegan(touches);
}

void QTXScrollView::touchesMoved(const Touches& touches)
{
    watcher_.abandon();
    ScrollView::touchesMoved(touches);
}

void QTXScrollView::touchesEnded(const Touches& touches)
{
    ScrollView::touchesEnded(touches);
    watcher_.abandon();
    watcher_.dropTouchDownTime();
}

void QTXScrollView::launchMenuController()
{
    watcher_.dropTouchDownTime();
    NotificationCenter::defaultCenter().post(
        launchMenuFromScrollViewNotification, QVariantList{float(touchPoint_.x()), float(touchPoint_.y())});
}

void QTXScrollView::launchCuesMenuController()
{
    watcher_.dropTouchDownTime();
    NotificationCenter::defaultCenter().post(
        launchMenuFromCuesMasterViewNotification, QVariantList{float(touchPoint_.x()), float(touchPoint_.y())});
}
