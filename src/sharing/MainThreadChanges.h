#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// Hands the file server's changes to shared files, the fixture index and the show to the main
// thread, where every other writer of them runs, and waits until the change is made, so that
// an answer is sent only afterwards. Stopping the server releases every waiter at once: a
// change still queued is then never made (the main thread may be the one stopping it).
class MainThreadChanges : public std::enable_shared_from_this<MainThreadChanges> {
public:
    // Runs `change` on the main thread (at once when called there). False when the server
    // stopped before the change could be made.
    bool make(const std::function<void()>& change);
    // From here on nothing more is made; waiters return false.
    void stop();
    bool isStopped() const;

private:
    struct Job;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopped_ = false;
};
