/*
 * Threads share one mutex-guarded queue, and one condition variable signals both new jobs and
 * stopping. Jobs and housekeeping run with the mutex released, so a job may itself post.
 */
#include "platform/http/HTTPRequestWorkers.h"

#include "platform/foundation/ThreadStart.h"

HTTPRequestWorkers::HTTPRequestWorkers(std::chrono::milliseconds tick, Job housekeeping)
    : tick_(tick)
    , housekeeping_(std::move(housekeeping))
{
}

HTTPRequestWorkers::~HTTPRequestWorkers()
{
    stop();
}

bool HTTPRequestWorkers::start(unsigned count)
{
    stop();
    stopping_ = false;
    for (unsigned i = 0; i < count; ++i) {
        std::thread thread = ThreadStart::start("HTTP server worker", [this] { loop(); });
        if (!thread.joinable()) {
            stop();
            return false;
        }
        threads_.push_back(std::move(thread));
    }
    return true;
}

void HTTPRequestWorkers::stop()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker about to wait cannot miss the wake-up.
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
}

bool HTTPRequestWorkers::post(Job job)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        pending_.push_back(std::move(job));
    }
    changed_.notify_one();
    return true;
}

void HTTPRequestWorkers::loop()
{
    std::unique_lock lock(mutex_);
    while (!stopping_ || !pending_.empty()) {
        // False only when a whole tick passes with no job and no stop. Each idle thread counts its
        // own tick, so housekeeping can run on several at once.
        if (!changed_.wait_for(lock, tick_, [this] { return !pending_.empty() || stopping_; })) {
            lock.unlock();
            housekeeping_();
            lock.lock();
            continue;
        }
        if (pending_.empty())
            return;
        Job job = std::move(pending_.front());
        pending_.pop_front();
        lock.unlock();
        job();
        // Destroys what the job captured before the mutex is taken again.
        job = nullptr;
        lock.lock();
    }
}
