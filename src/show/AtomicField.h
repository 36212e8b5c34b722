#pragma once

#include <atomic>
#include <thread>
#include <utility>

// A record field that a reader on any thread can take while another thread replaces it: the
// reader gets a whole value of its own (a copy, holding its own reference to shared objects).
// Each access holds a spin lock for the length of one copy.
template <class T> class AtomicField {
public:
    AtomicField() = default;
    AtomicField(T value)
        : value_(std::move(value))
    {
    }
    AtomicField(const AtomicField& other)
        : value_(other.get())
    {
    }
    AtomicField& operator=(const AtomicField& other)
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
            // Holds last one copy, so yielding beats parking: unlocking then costs no wake-up call.
            while (lock_.test_and_set(std::memory_order_acquire))
                std::this_thread::yield();
        }
        ~Guard() { lock_.clear(std::memory_order_release); }
        std::atomic_flag& lock_;
    };

    mutable std::atomic_flag lock_;
    T value_{};
};
