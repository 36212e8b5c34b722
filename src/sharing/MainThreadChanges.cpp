/*
 * Queues a change for the main thread and blocks the caller until the change finishes or stop() is
 * called.
 */
#include "sharing/MainThreadChanges.h"

#include "platform/foundation/MainThread.h"

struct MainThreadChanges::Job {
    bool done = false;
    bool abandoned = false;
};

bool MainThreadChanges::make(const std::function<void()>& change)
{
    // Queueing and waiting here would deadlock, as the main thread would wait for itself.
    if (MainThread::isMainThread()) {
        if (isStopped())
            return false;
        change();
        return true;
    }
    auto job = std::make_shared<Job>();
    // The change runs only while its poster still waits, so that it may use the poster's state.
    MainThread::perform(
        [self = shared_from_this(), job, change] {
            {
                std::lock_guard lock(self->mutex_);
                if (job->abandoned || self->stopped_)
                    return;
            }
            // Runs unlocked, so the change may itself call isStopped() or stop().
            change();
            std::lock_guard lock(self->mutex_);
            job->done = true;
            self->changed_.notify_all();
        },
        false);
    std::unique_lock lock(mutex_);
    // The predicate also catches a change that finished before the wait began.
    changed_.wait(lock, [this, &job] { return job->done || stopped_; });
    // If the change finished and stop() came too, it still counts as made.
    job->abandoned = !job->done;
    return job->done;
}

void MainThreadChanges::stop()
{
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

bool MainThreadChanges::isStopped() const
{
    std::lock_guard lock(mutex_);
    return stopped_;
}
