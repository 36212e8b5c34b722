#pragma once

#include <atomic>
#include <functional>
#include <thread>

// Starts threads without ending the process when the system has none to give: a task limit
// (a service's TasksMax, a container's pids.max) or an address-space limit makes the start
// fail, and std::thread reports that by throwing. A refused start is logged, naming what the
// thread was for, and the caller goes on without it.
class ThreadStart {
public:
    // The running thread, or an empty (not joinable) one when the system refused it.
    static std::thread start(const char* purpose, std::function<void()> body);

    // For tests: while one lives, every start is refused as the system refuses it.
    class RefusalForTesting {
    public:
        RefusalForTesting() { ++refusals_; }
        ~RefusalForTesting() { --refusals_; }
        RefusalForTesting(const RefusalForTesting&) = delete;
        RefusalForTesting& operator=(const RefusalForTesting&) = delete;
    };

private:
    static inline std::atomic<int> refusals_ = 0;
};
