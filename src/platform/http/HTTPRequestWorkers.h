#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads that work out the server's answers, which may wait for the main
// thread or unpack an archive, so that the threads moving the bytes of every connection never
// wait. Jobs run in the order handed over, each on the first free thread. Between jobs a free
// thread runs the server's housekeeping about once a `tick`.
class HTTPRequestWorkers {
public:
    using Job = std::function<void()>;

    HTTPRequestWorkers(std::chrono::milliseconds tick, Job housekeeping);
    ~HTTPRequestWorkers();
    HTTPRequestWorkers(const HTTPRequestWorkers&) = delete;
    HTTPRequestWorkers& operator=(const HTTPRequestWorkers&) = delete;

    // Starts `count` threads; false unless the system gave every one (those started are stopped).
    bool start(unsigned count);
    // Runs every job handed over before it, then ends the threads: each job resumes a
    // suspended connection, which must happen before the server stops.
    void stop();
    // False once stopping: the job will not run.
    [[nodiscard]] bool post(Job job);

private:
    void loop();

    const std::chrono::milliseconds tick_;
    const Job housekeeping_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> pending_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
