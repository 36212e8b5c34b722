/*
 * A touch down arms the hold watcher, which in turn starts a repeating timer that calls the
 * delegate; a finished touch stops both.
 */
#include "widgets/RepeatingUIButton.h"

RepeatingUIButton::RepeatingUIButton(const QRect& frame, QWidget* parent)
    : Button(frame, parent)
    , watcher_(kHoldTime)
{
}

void RepeatingUIButton::killRepeat()
{
    isRepeating_ = false;
    repeatButtonTimer_.stop();
}

void RepeatingUIButton::launchRepeat()
{
    // The delegate is checked as the hold time elapses; one set afterwards does not start the
    // timer by itself.
    if (!delegate_)
        return;
    isRepeating_ = true;
    repeatButtonTimer_.start(kRepeatInterval, true, [this] { repeatAction(); });
}

void RepeatingUIButton::repeatAction()
{
    if (delegate_)
        delegate_->repeatingButtonAction(this);
}

void RepeatingUIButton::touchesBegan(const Touches& touches)
{
    killRepeat();
    watcher_.start([this] { launchRepeat(); });
    Button::touchesBegan(touches);
}

void RepeatingUIButton::touchesMoved(const Touches&)
{
    cancelTracking();
}

void RepeatingUIButton::touchesEnded(const Touches& touches)
{
    // The base goes first, so code run by the tap can still read isRepeating() before
    // touchFinished() clears it.
    Button::touchesEnded(touches);
    touchFinished();
}

void RepeatingUIButton::touchesCancelled(const Touches& touches)
{
    Button::touchesCancelled(touches);
    touchFinished();
}

void RepeatingUIButton::touchFinished()
{
    watcher_.abandon();
    watcher_.dropTouchDownTime();
    killRepeat();
}
