#include "engine/PlaybackThread.h"

#include "platform/foundation/RealtimeScheduling.h"

PlaybackThread::~PlaybackThread()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void PlaybackThread::run(Job job)
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
        pending_ = std::move(job);
        busy_ = true;
        if (!thread_.joinable())
            thread_ = std::thread([this] { loop(); });
    }
    changed_.notify_all();
}

void PlaybackThread::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void PlaybackThread::loop()
{
    // Its frames have the senders' deadlines, so it keeps them as the senders do under load.
    RealtimeScheduling::raiseCurrentThread();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_)
            return;
        Job job = std::move(pending_);
        pending_ = nullptr;
        lock.unlock();
        job();
        // What the job holds goes before anyone waiting for it goes on.
        job = nullptr;
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}
