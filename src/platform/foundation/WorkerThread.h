#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A long-lived thread that runs jobs one after another in the order they were handed over. It
// starts with its owner, before any outside client can have taken the system's last thread; a
// real-time one moves itself to real-time priority once, so a playback GO costs neither a new
// thread nor another request for real-time scheduling (the service grants a user only a few in
// a while). When the system refused the thread, each job handed over tries to start it again,
// and is refused when it cannot: its owner then does the work another way. Built on the
// standard library's locks so that ThreadSanitizer sees every hand-off, the thread's own end
// included.
class WorkerThread {
public:
    using Job = std::function<void()>;
    enum class Priority { Normal, RealTime };

    explicit WorkerThread(const char* purpose, Priority priority = Priority::Normal);
    // Waits until every job handed over has ended, then ends the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues `job` behind those handed over before and returns at once; false, with the job
    // dropped, when there is no thread to run it.
    [[nodiscard]] bool post(Job job);
    // Waits until the jobs handed over before have ended, then hands `job` to the thread; false
    // as post().
    [[nodiscard]] bool run(Job job);
    // Waits until every job handed over has ended; what they wrote is seen after this returns.
    // Never called from a job.
    void waitUntilIdle();

private:
    // Under mutex_.
    bool startThread();
    void loop();
    bool idle() const { return pending_.empty() && !running_; }

    const char* const purpose_;
    const Priority priority_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> pending_; // handed over, not yet taken by the thread
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
