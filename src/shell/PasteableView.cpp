/*
 * Turns a held finger into a request for the edit menu. Touch down records the point and starts
 * the watcher, lifting or cancelling stops it, and a completed hold posts the point.
 */
#include "shell/PasteableView.h"

#include "platform/foundation/NotificationCenter.h"

#include <QVariantList>

PasteableView::PasteableView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , watcher_(kHoldSeconds)
{
}

void PasteableView::touchesBegan(const Touches& touches)
{
    // Ends any earlier watch first, so the second touch of a double tap leaves none running.
    watcher_.abandon();
    const Touch& touch = touches.front();
    touchPoint_ = touch.locationInView(this);
    if (touch.tapCount != 2)
        watcher_.start([this] { launchMenuController(); });
}

void PasteableView::touchesEnded(const Touches&)
{
    watcher_.abandon();
    watcher_.dropTouchDownTime();
}

void PasteableView::touchesCancelled(const Touches&)
{
    watcher_.abandon();
    watcher_.dropTouchDownTime();
}

void PasteableView::launchMenuController()
{
    watcher_.dropTouchDownTime();
    NotificationCenter::defaultCenter().post(
        kLaunchMenuFromControlsSectionNotification, QVariantList{float(touchPoint_.x()), float(touchPoint_.y())});
}
