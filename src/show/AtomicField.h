#pragma once

#include <atomic>
#include <utility>

// A record field that a reader on any thread can take while another thread replaces it: the
// reader gets a whole value of its own (a copy, holding its own reference to shared objects).
// Each access holds a spin lock for the length of one copy.
template <class T>
class AtomicField {
public:
    AtomicField() = default;
    AtomicField(T value) : m_value(std::move(value)) {}
    AtomicField(const AtomicField& other) : m_value(other.get()) {}
    AtomicField& operator=(const AtomicField& other)
    {
        set(other.get());
        return *this;
    }

    T get() const
    {
        Guard guard(m_lock);
        return m_value;
    }

    void set(T value)
    {
        {
            Guard guard(m_lock);
            std::swap(m_value, value);
        }
        // The old value is released here, outside the lock.
    }

    // Runs edit on the value in place, under the lock.
    template <class F>
    void edit(F edit)
    {
        Guard guard(m_lock);
        edit(m_value);
    }

private:
    struct Guard {
        explicit Guard(std::atomic_flag& lock) : m_lock(lock)
        {
            while (m_lock.test_and_set(std::memory_order_acquire))
                m_lock.wait(true, std::memory_order_relaxed);
        }
        ~Guard()
        {
            m_lock.clear(std::memory_order_release);
            m_lock.notify_one();
        }
        std::atomic_flag& m_lock;
    };

    mutable std::atomic_flag m_lock;
    T m_value{};
};
