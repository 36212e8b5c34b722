/*
 * Runs one worker thread that sends queued requests one at a time through ask_ and passes each
 * outcome to answered_. A single condition variable serves both the worker waiting for requests
 * and ending threads waiting for an answer, hence notify_all throughout. A refusal empties the
 * queue and closes it for good.
 */
#include "platform/foundation/RealtimeRequests.h"

#include "platform/foundation/ThreadStart.h"

#include <algorithm>
#include <unistd.h>

RealtimeRequests::RealtimeRequests(Ask ask, Answered answered)
    : ask_(std::move(ask))
    , answered_(std::move(answered))
{
}

RealtimeRequests::~RealtimeRequests()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool RealtimeRequests::requestForCurrentThread(int priority)
{
    // Its destructor runs as the calling thread ends, and takes back whatever that thread still
    // has queued or out.
    thread_local ThreadEnd threadEnd;
    {
        std::lock_guard lock(mutex_);
        if (refused_)
            return false;
        if (!thread_.joinable())
            thread_ = ThreadStart::start("RealtimeKit requests", [this] { run(); });
        // The caller runs on at normal priority; a later thread asks again.
        if (!thread_.joinable())
            return false;
        pending_.push_back({gettid(), priority});
    }
    threadEnd.requests = this;
    changed_.notify_all();
    return true;
}

void RealtimeRequests::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (stopping_)
            return;
        const Request request = pending_.front();
        pending_.pop_front();
        // Marked before the lock is released, so that forget finds a request either queued or out,
        // never in between.
        asking_ = request.tid;
        lock.unlock();
        const QString refusal = ask_(request.tid, request.priority);
        answered_(refusal);
        lock.lock();
        asking_ = 0;
        if (!refusal.isEmpty()) {
            refused_ = true;
            pending_.clear();
        }
        changed_.notify_all();
    }
}

void RealtimeRequests::forget(pid_t tid)
{
    std::unique_lock lock(mutex_);
    std::erase_if(pending_, [tid](const Request& request) { return request.tid == tid; });
    changed_.wait(lock, [this, tid] { return asking_ != tid; });
}

RealtimeRequests::ThreadEnd::~ThreadEnd()
{
    if (requests)
        requests->forget(gettid());
}
