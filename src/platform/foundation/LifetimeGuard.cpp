/*
 * Wraps the work in the guard's liveness check before queuing it.
 */
#include "platform/foundation/LifetimeGuard.h"

#include "platform/foundation/MainThread.h"

void LifetimeGuard::performOnMainThread(std::function<void()> work) const
{
    MainThread::perform(guarded(std::move(work)), false);
}
