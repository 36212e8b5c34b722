#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A long-lived thread that runs one playback job at a time (a fade, a GO, a stack run). It
// starts with the first job and moves itself to real-time priority once, so a GO costs
// neither a new thread nor another request for real-time scheduling (the service grants a
// user only a few in a while).
class PlaybackThread {
public:
    using Job = std::function<void()>;

    PlaybackThread() = default;
    // Waits until the job that runs has ended, then ends the thread.
    ~PlaybackThread();
    PlaybackThread(const PlaybackThread&) = delete;
    PlaybackThread& operator=(const PlaybackThread&) = delete;

    // Waits until the job before has ended, then hands `job` to the thread.
    void run(Job job);
    // Waits until the job handed over last has ended; what it wrote is seen after this returns.
    // Never called from a job.
    void waitUntilIdle();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    Job pending_; // handed over, not yet taken by the thread
    bool busy_ = false; // a job was handed over and has not ended
    bool stopping_ = false;
    std::thread thread_;
};
