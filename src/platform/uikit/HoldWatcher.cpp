/*
 * A repeating timer checks the elapsed screen time until the hold is reached or the watch is
 * abandoned.
 */
#include "platform/uikit/HoldWatcher.h"

#include "platform/uikit/ScreenTime.h"

HoldWatcher::HoldWatcher(double threshold)
    : threshold_(threshold)
{
}

void HoldWatcher::start(std::function<void()> holdAction)
{
    holdAction_ = std::move(holdAction);
    touchDownTime_ = ScreenTime::now();
    watching_ = true;
    pollTimer_.start(kPollInterval, true, [this] { poll(); });
}

void HoldWatcher::abandon()
{
    watching_ = false;
    pollTimer_.stop();
}

bool HoldWatcher::thresholdPassed() const
{
    // The tolerance admits rounding: ten steps of 0.1 add up to just under 1.0.
    return touchDownTime_ && ScreenTime::now() - *touchDownTime_ >= threshold_ - 1e-9;
}

void HoldWatcher::poll()
{
    if (!watching_ || !thresholdPassed())
        return;
    // Stopping first and running a copy lets the action call start() again, which replaces
    // holdAction_.
    abandon();
    auto action = holdAction_;
    if (action)
        action();
}
