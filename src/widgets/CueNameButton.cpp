/*
 * Tells a tap from a hold: a touch starts the watcher, which asks for the menu once the hold time
 * is up, and a lift reaches Button as a tap only while the watcher is still running.
 */
#include "widgets/CueNameButton.h"

#include "platform/foundation/NotificationCenter.h"

CueNameButton::CueNameButton(const QRect& frame, QWidget* parent)
    : Button(frame, parent)
    , watcher_(kHoldTime)
{
    setUserInteractionEnabled(false);
}

void CueNameButton::launchMenuController()
{
    watcher_.dropTouchDownTime();
    NotificationCenter::defaultCenter().post(launchMenuForCueSceneNotification, this);
}

void CueNameButton::touchesBegan(const Touches& touches)
{
    // The second touch of a double tap is not watched, so it opens no menu and its lift ends in
    // cancelTracking.
    if (touches.front().tapCount != 2)
        watcher_.start([this] { launchMenuController(); });
    Button::touchesBegan(touches);
}

void CueNameButton::touchesMoved(const Touches& touches)
{
    watcher_.abandon();
    Button::touchesMoved(touches);
}

void CueNameButton::touchesEnded(const Touches& touches)
{
    // Only a touch still being watched (no hold fired, no move) is a tap.
    if (watcher_.isWatching())
        Button::touchesEnded(touches);
    else
        cancelTracking();
    // Has to follow the isWatching() test, or no lift would count as a tap.
    watcher_.abandon();
    watcher_.dropTouchDownTime();
}

void CueNameButton::touchesCancelled(const Touches&)
{
    watcher_.abandon();
    cancelTracking();
}

QRectF CueNameButton::titleRectForContentRect(const QRectF& contentRect) const
{
    const QRectF standard = Button::titleRectForContentRect(contentRect);
    return {standard.x() + 4, standard.y() - 2, standard.width() - 7, standard.height()};
}
