/*
 * Runs jobs one at a time on a single thread. post() appends to the queue under the mutex and
 * signals; loop() pops a job, runs it unlocked and signals again, which is what waitUntilIdle()
 * and the destructor sleep on. One condition variable serves both directions, so signals wake all
 * waiters.
 */
#include "platform/foundation/WorkerThread.h"

#include "platform/foundation/RealtimeScheduling.h"
#include "platform/foundation/ThreadStart.h"

WorkerThread::WorkerThread(const char* purpose, Priority priority)
    : purpose_(purpose)
    , priority_(priority)
{
    std::lock_guard lock(mutex_);
    startThread();
}

WorkerThread::~WorkerThread()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return idle(); });
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool WorkerThread::post(Job job)
{
    {
        std::lock_guard lock(mutex_);
        if (!startThread())
            return false;
        pending_.push_back(std::move(job));
    }
    changed_.notify_all();
    return true;
}

bool WorkerThread::run(Job job)
{
    waitUntilIdle();
    return post(std::move(job));
}

bool WorkerThread::startThread()
{
    // A refused start leaves thread_ not joinable, so the next call tries again.
    if (!thread_.joinable())
        thread_ = ThreadStart::start(purpose_, [this] { loop(); });
    return thread_.joinable();
}

void WorkerThread::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return idle(); });
}

void WorkerThread::loop()
{
    // Playback frames have the senders' deadlines, so they are kept as the senders keep theirs.
    if (priority_ == Priority::RealTime)
        RealtimeScheduling::raiseCurrentThread();
    std::unique_lock lock(mutex_);
    for (;;) {
        // Pending jobs come before stopping_: the thread returns only when the queue is empty.
        changed_.wait(lock, [this] { return !pending_.empty() || stopping_; });
        if (pending_.empty())
            return;
        Job job = std::move(pending_.front());
        pending_.pop_front();
        // Set before the lock is released; otherwise idle() would be true while a popped job still
        // had to run.
        running_ = true;
        lock.unlock();
        job();
        // What the job holds goes before anyone waiting for it goes on.
        job = nullptr;
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}
