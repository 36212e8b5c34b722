#pragma once

#include <atomic>
#include <thread>
#include <utility>

// A value written on one thread and read whole on another: get() hands the reader a copy of
// its own (holding its own reference to shared objects), however the value is replaced
// meanwhile. Each access holds a spin lock for the length of one copy.
//
// Which data crosses threads, and how:
// - Single flags and numbers that threads share are std::atomic (the engine's OutputState).
// - Any other value one thread replaces while another reads it whole is a CrossThreadValue:
//   the senders a playback thread sends through, a sender's unicast target, a driver's
//   handler, a touch point.
// - Show records (src/show) are the main thread's: created, edited and walked there. Their
//   object fields (lists, names, colours, a cue's frame) are CrossThreadValues, so that a read
//   from any thread gets a whole value; flags and numbers are plain and never read elsewhere.
//   A thread that needs show data gets a copy taken on the main thread: the playback threads
//   play a PlaybackShow or PlaybackItem, the autosave writer a ProjectSnapshot.
// - Frames cross by value: a sender copies the frame in and out under its own lock, a reader
//   thread's input frame is copied out under the input lock.
// - Work for the main thread goes through MainThread::perform; work that must not outlive its
//   owner is queued through the owner's LifetimeGuard.
template <class T> class CrossThreadValue {
public:
    CrossThreadValue() = default;
    CrossThreadValue(T value)
        : value_(std::move(value))
    {
    }
    CrossThreadValue(const CrossThreadValue& other)
        : value_(other.get())
    {
    }
    CrossThreadValue& operator=(const CrossThreadValue& other)
    {
        set(other.get());
        return *this;
    }

    T get() const
    {
        Guard guard(lock_);
        return value_;
    }

    void set(T value)
    {
        {
            Guard guard(lock_);
            std::swap(value_, value);
        }
        // The old value is released here, outside the lock.
    }

    // Runs edit on the value in place, under the lock.
    template <class F> void edit(F edit)
    {
        Guard guard(lock_);
        edit(value_);
    }

private:
    struct Guard {
        explicit Guard(std::atomic_flag& lock)
            : lock_(lock)
        {
            // Held for one copy at most, so yielding beats parking: unlocking then costs no
            // wake-up call.
            while (lock_.test_and_set(std::memory_order_acquire))
                std::this_thread::yield();
        }
        ~Guard() { lock_.clear(std::memory_order_release); }
        std::atomic_flag& lock_;
    };

    mutable std::atomic_flag lock_;
    T value_{};
};
