#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A long-lived thread that runs jobs one after another in the order they were handed over. It
// starts with the first job; a real-time one moves itself to real-time priority once, so a
// playback GO costs neither a new thread nor another request for real-time scheduling (the
// service grants a user only a few in a while). Built on the standard library's locks so that
// ThreadSanitizer sees every hand-off, the thread's own end included.
class WorkerThread {
public:
    using Job = std::function<void()>;
    enum class Priority { Normal, RealTime };

    explicit WorkerThread(Priority priority = Priority::Normal);
    // Waits until every job handed over has ended, then ends the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues `job` behind those handed over before and returns at once.
    void post(Job job);
    // Waits until the jobs handed over before have ended, then hands `job` to the thread.
    void run(Job job);
    // Waits until every job handed over has ended; what they wrote is seen after this returns.
    // Never called from a job.
    void waitUntilIdle();

private:
    void loop();
    bool idle() const { return pending_.empty() && !running_; }

    const Priority priority_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> pending_; // handed over, not yet taken by the thread
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
