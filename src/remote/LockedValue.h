#pragma once

#include <mutex>

// A value read and written whole from any thread.
template <class T> class LockedValue {
public:
    explicit LockedValue(T value)
        : value_(value)
    {
    }

    T get() const
    {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void set(T value)
    {
        std::lock_guard lock(mutex_);
        value_ = value;
    }

private:
    mutable std::mutex mutex_;
    T value_;
};
