/*
 * Sorts the touches on one mixer column into presses, holds, drags, taps and scrolling. A touch
 * down decides which parts light up, whether the hold timer starts and whether the enclosing
 * scroll view gets the touch; the hold then opens a menu, or lifts the column for dragging in edit
 * mode. Moves either cancel the hold or carry the lifted column, and a lift or cancel closes
 * whatever was open. The column's dragged flag and passedOn_ link these steps. Learn mode takes
 * its own short path through them, and results leave as notifications.
 */
#include "mixer/MixerColumnTouches.h"

#include "mixer/MixerDetailView.h"
#include "mixer/MixerNotificationNames.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScreenTime.h"
#include "platform/uikit/ScrollView.h"
#include "show/NotificationNames.h"
#include "widgets/QTXFader.h"
#include "widgets/QTXScrollView.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {
void post(Topic<QObject*> topic, QObject* object)
{
    NotificationCenter::defaultCenter().post(topic, object);
}

bool contains(const QWidget* widget, const QPointF& point)
{
    return widget->geometry().contains(point.toPoint());
}
} // namespace

MixerColumnTouches::MixerColumnTouches(MixerDetailView& column)
    : column_(column)
    , holdWatcher_(kHoldSeconds)
{
}

QRect MixerColumnTouches::nameNote() const
{
    return column_.postItView()->frame();
}

QRect MixerColumnTouches::valueBox() const
{
    return column_.powerLabel()->frame();
}

QRect MixerColumnTouches::leftHalf() const
{
    const QRect box = valueBox();
    // Both halves get the same width, and the right one starts where the left one ends: a box 60
    // wide splits into 30 and 30.
    const int half = box.width() - int(std::rint(box.width() * 0.5));
    return {box.x(), box.y(), half, box.height()};
}

QRect MixerColumnTouches::rightHalf() const
{
    const QRect left = leftHalf();
    return left.translated(left.width(), 0);
}

std::optional<int> MixerColumnTouches::autoScrollOffset(
    double fingerX, int boundsWidth, int offsetX, int contentWidth, std::optional<double> lastScroll, double now)
{
    // No result means the offset should be left alone. The first scroll of all needs no waiting;
    // the tiny tolerance lets a step through when rounding puts it a hair short of the interval.
    if (lastScroll && now - *lastScroll < kScrollInterval - 1e-9)
        return std::nullopt;
    if (fingerX > boundsWidth - kScrollEdge)
        return std::max(std::min(offsetX + kScrollStep, contentWidth - boundsWidth), 0);
    if (fingerX < kScrollEdge)
        return std::max(offsetX - kScrollStep, 0);
    return std::nullopt;
}

QRect MixerColumnTouches::liftedFrame(const QRect& frame)
{
    // The centre is taken in floating point, since QRect's own is off by a half: a frame at 100
    // with a width of 50 has its centre at 125, where QRect::center() gives 124.
    const QPointF centre = QRectF(frame).center();
    const QSizeF size = QSizeF(frame.size()) * kLiftScale;
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size).toRect();
}

ScrollView* MixerColumnTouches::scrollView() const
{
    // Finds the nearest enclosing scroll view. A column outside one gives null, which callers have
    // to check.
    for (QWidget* ancestor = column_.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* scroll = qobject_cast<ScrollView*>(ancestor))
            return scroll;
    }
    return nullptr;
}

bool MixerColumnTouches::inTouchStrip(const QPointF& point) const
{
    return point.y() >= column_.height() - QTXScrollView::kMixerTouchStrip;
}

bool MixerColumnTouches::inFaderFrame(const QPointF& point) const
{
    // An XY column has two faders in place of the usual pair, so which widgets count depends on
    // the control type.
    if (column_.mixerControlType() == MixerDetailView::XYFaders)
        return contains(column_.xSlider(), point) || contains(column_.ySlider(), point);
    return contains(column_.slider(), point) || contains(column_.colorSlider(), point);
}

void MixerColumnTouches::passOnBegan(const Touch& touch)
{
    // Remembered so that later moves, and a cancel, go to the scroll view just when it was sent
    // the touch down.
    passedOn_ = true;
    if (ScrollView* scroll = scrollView())
        scroll->touchesBegan({touch});
}

// ---- Touch down -----------------------------------------------------------------------------

void MixerColumnTouches::began(const Touch& touch)
{
    const QPointF point = touch.locationInView(&column_);
    passedOn_ = false;
    // Learn mode returns before the hold timer and the scroll view come into play, so a touch here
    // cannot start a menu, a drag or a scroll.
    if (column_.isInLearnInputControlMode()) {
        beganInLearnMode(point);
        return;
    }
    // A hold still pending from an earlier touch must not fire during this one.
    holdWatcher_.abandon();
    touchDownInPowerLabel_ = false;
    if (column_.isInEditMode()) {
        // In edit mode a press anywhere on the column may become a drag, except the second tap of
        // a double tap.
        if (touch.tapCount != 2)
            armHold();
        return;
    }
    const bool inNote = nameNote().contains(point.toPoint());
    // The second tap arms no hold, so a double tap does not also open the menu.
    if (touch.tapCount == 2) {
        column_.showNoteTouched(inNote);
        return;
    }
    highlightValueBox(point);
    if (inNote) {
        column_.showNoteTouched(true);
        armHold();
    } else if (!valueBox().contains(point.toPoint())) {
        // What is neither name note nor value box belongs to the scroll view.
        passOnBegan(touch);
    }
}

// The column asked for the learn panel of the control under the finger before handing the
// touch on; here the name note only shows it is pressed.
void MixerColumnTouches::beganInLearnMode(const QPointF& point)
{
    if (nameNote().contains(point.toPoint()))
        column_.showNoteTouched(true);
}

void MixerColumnTouches::highlightValueBox(const QPointF& point)
{
    // Faders win where they overlap the value box, so grabbing one there does not light the box.
    if (inFaderFrame(point))
        return;
    if (column_.mixerControlType() == MixerDetailView::XYFaders) {
        if (leftHalf().contains(point.toPoint()) || rightHalf().contains(point.toPoint())) {
            touchDownInPowerLabel_ = true;
            column_.showWideValueBoxTouched(true);
        }
    } else if (valueBox().contains(point.toPoint())) {
        // ended() checks this flag, so that a finger sliding in from elsewhere does not open the
        // value editor.
        touchDownInPowerLabel_ = true;
        column_.showValueBoxTouched(true);
    }
}

// ---- The hold -----------------------------------------------------------------------------

void MixerColumnTouches::armHold()
{
    holdWatcher_.start([this] { holdFired(); });
}

void MixerColumnTouches::holdFired()
{
    // The mode is read when the hold fires, not when it was armed. The dragged flag is set before
    // the lift because moved(), ended() and cancelled() branch on it.
    if (column_.isInEditMode()) {
        column_.setIsDragged(true);
        launchDragging();
        Log::info("Can Drag");
    } else {
        launchMenuController();
    }
}

void MixerColumnTouches::launchMenuController()
{
    holdWatcher_.dropTouchDownTime();
    // The object sent is the name label and not the column, unlike the drag notifications.
    post(MixerNotificationName::LaunchMenuControllerFromMixerView, column_.nameLabel());
}

void MixerColumnTouches::launchDragging()
{
    holdWatcher_.dropTouchDownTime();
    if (ScrollView* scroll = scrollView())
        scroll->setScrollEnabled(false);
    // Raised above its neighbours, so the enlarged column covers them instead of sliding
    // underneath.
    column_.raise();
    Animation(kLiftSeconds)
        .alpha(column_.deleteButton(), 0.0)
        .frame(&column_, liftedFrame(column_.frame()))
        .alpha(&column_, kLiftAlpha)
        .commit();
    post(column_.isGroupType() ? MixerNotificationName::LaunchDraggingForGroup
                               : MixerNotificationName::MixerDetailViewStartReordering,
        &column_);
}

void MixerColumnTouches::resetScrollViewClipping()
{
    // Restores scrolling after a drag; clipping itself is not touched.
    if (ScrollView* scroll = scrollView())
        scroll->setScrollEnabled(true);
}

// ---- Moves ----------------------------------------------------------------------------------

bool MixerColumnTouches::movedTooFar(const Touch& touch) const
{
    // The distance is taken from the previous event and not from the touch down, with each axis
    // judged alone. A slow drift in small steps therefore does not cancel the hold.
    const QPointF now = touch.locationInView(&column_);
    const QPointF before = touch.previousLocationInView(&column_);
    return std::fabs(now.x() - before.x()) > kHoldSlop || std::fabs(now.y() - before.y()) > kHoldSlop;
}

void MixerColumnTouches::moved(const Touch& touch)
{
    if (column_.isInLearnInputControlMode())
        return;
    // Before a lift the column stays still: a quick move cancels the hold, and the scroll view
    // gets moves of touches it was given.
    if (!column_.isDragged()) {
        if (movedTooFar(touch))
            holdWatcher_.abandon();
        if (passedOn_)
            if (ScrollView* scroll = scrollView())
                scroll->touchesMoved({touch});
        return;
    }
    // If edit mode went off in mid-drag the column stops following, and the drag is closed on lift
    // or cancel.
    if (!column_.isInEditMode())
        return;
    // The column is moved before the notification, so observers see its new place.
    dragTo(touch);
    autoScroll(touch);
    post(column_.isGroupType() ? MixerNotificationName::MixerDetailViewIsGroupReordering
                               : MixerNotificationName::MixerDetailViewIsReordering,
        &column_);
}

void MixerColumnTouches::dragTo(const Touch& touch)
{
    QWidget* content = column_.parentWidget();
    if (!content)
        return;
    // Frames are in the parent's coordinates, so the finger is measured there too. The column is
    // centred under it sideways, and its height on screen stays: a finger at 200 puts an 80 wide
    // column at 160.
    const double fingerX = touch.locationInView(content).x();
    QRect frame = column_.frame();
    frame.moveLeft(int(fingerX - std::rint(frame.width() * 0.5)));
    column_.setFrame(frame);
}

void MixerColumnTouches::autoScroll(const Touch& touch)
{
    ScrollView* scroll = scrollView();
    if (!scroll || !scroll->parentWidget())
        return;
    // The scroll view's parent does not move with the content, so a finger resting near an edge
    // keeps the same x while columns pass beneath it.
    const double fingerX = touch.locationInView(scroll->parentWidget()).x();
    const double now = ScreenTime::now();
    const auto offset = autoScrollOffset(
        fingerX, scroll->width(), scroll->contentOffset().x(), scroll->contentSize().width(), lastScrollTime_, now);
    if (!offset)
        return;
    scroll->setContentOffset(QPoint(*offset, 0), true);
    // The time is noted only when a scroll was made, as the interval counts from the last step.
    lastScrollTime_ = now;
}

// ---- Lift and cancel ------------------------------------------------------------------------

void MixerColumnTouches::ended(const Touch& touch)
{
    const QPointF point = touch.locationInView(&column_);
    if (column_.isInLearnInputControlMode()) {
        // In learn mode a double tap on the name is the one gesture that posts something, and it
        // needs a track behind the column.
        if (touch.tapCount == 2 && nameNote().contains(point.toPoint()) && column_.representedItem())
            NotificationCenter::defaultCenter().post(NotificationName::MixerDoubleTapTrack, column_.representedItem());
        column_.showNoteTouched(false);
        return;
    }
    // Stopped first, so the hold cannot fire once the finger is up.
    holdWatcher_.abandon();
    showNormalImages();
    // A drag also ends here when edit mode went off while it lasted, so none is left hanging.
    if (column_.isDragged())
        endDrag();
    else if (!column_.isInEditMode())
        endedOutsideModes(touch, point);
    // Cleared after the tap has been handled, because endedOutsideModes() reads it.
    touchDownInPowerLabel_ = false;
    if (ScrollView* scroll = scrollView())
        scroll->touchesEnded({touch});
    passedOn_ = false;
}

void MixerColumnTouches::endedOutsideModes(const Touch& touch, const QPointF& point)
{
    const QPoint p = point.toPoint();
    // A double tap does not reach the value editors below. On the name it reports the track; on a
    // group column, away from name, value box and slider, it opens the group instead.
    if (touch.tapCount == 2) {
        if (nameNote().contains(p)) {
            if (column_.representedItem())
                NotificationCenter::defaultCenter().post(
                    NotificationName::MixerDoubleTapTrack, column_.representedItem());
        } else if (!valueBox().contains(p) && !contains(column_.slider(), point) && column_.isGroupType()
            && column_.representedItem()) {
            NotificationCenter::defaultCenter().post(NotificationName::ViewGroupDoubleTap, column_.representedItem());
        }
        return;
    }
    // The half under the lifting finger decides between X on the left and Y on the right.
    if (column_.mixerControlType() == MixerDetailView::XYFaders) {
        if (leftHalf().contains(p))
            post(NotificationName::MixEditTrackXPower, &column_);
        else if (rightHalf().contains(p))
            post(NotificationName::MixEditTrackYPower, &column_);
    } else if (valueBox().contains(p) && touchDownInPowerLabel_) {
        post(NotificationName::MixEditTrackPower, &column_);
    }
}

void MixerColumnTouches::cancelled(const Touch& touch)
{
    if (column_.isInLearnInputControlMode()) {
        column_.showNoteTouched(false);
        return;
    }
    // A cancelled touch triggers no tap action, but a drag in progress is still finished, so the
    // column does not remain lifted.
    holdWatcher_.abandon();
    showNormalImages();
    touchDownInPowerLabel_ = false;
    if (column_.isDragged())
        endDrag();
    if (passedOn_)
        if (ScrollView* scroll = scrollView())
            scroll->touchesCancelled({touch});
    passedOn_ = false;
}

void MixerColumnTouches::endDrag()
{
    // The flag drops before the notifications, so their observers find the column no longer
    // dragged.
    column_.setIsDragged(false);
    if (column_.isGroupType()) {
        post(MixerNotificationName::FinishDraggingForGroup, &column_);
        return;
    }
    resetScrollViewClipping();
    post(MixerNotificationName::MixerDetailViewFinishedReordering, &column_);
}

void MixerColumnTouches::showNormalImages()
{
    // Both value box looks are reset without asking which was lit, so the control type does not
    // matter here.
    column_.showNoteTouched(false);
    column_.showValueBoxTouched(false);
    column_.showWideValueBoxTouched(false);
}
