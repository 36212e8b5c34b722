#pragma once

#include <condition_variable>
#include <mutex>

// A flag one thread raises to end another thread's sleep on a Clock early (a new frame for a
// sender that waits for its next round). Raising it while nobody sleeps keeps it raised until
// the next sleep takes it.
class Wakeup {
public:
    // Any thread.
    void raise();
    // Lowers the flag; returns whether it was raised.
    bool take();
    bool isRaised() const;

private:
    friend class SteadyClock;
    mutable std::mutex mutex_;
    std::condition_variable raised_;
    bool isRaised_ = false;
};
