/*
 * Guards one flag with a mutex: raise() sets it before waking waiters, and take() reads and clears
 * it in one step.
 */
#include "platform/foundation/Wakeup.h"

void Wakeup::raise()
{
    {
        std::lock_guard lock(mutex_);
        isRaised_ = true;
    }
    raised_.notify_all();
}

bool Wakeup::take()
{
    std::lock_guard lock(mutex_);
    const bool was = isRaised_;
    isRaised_ = false;
    return was;
}

bool Wakeup::isRaised() const
{
    std::lock_guard lock(mutex_);
    return isRaised_;
}
