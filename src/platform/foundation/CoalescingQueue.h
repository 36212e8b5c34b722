#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A bounded queue between a reading thread and the main thread. An item given with the key of
// one still waiting takes that one's place (the newest wins, where the older stood); one with
// an empty key is never merged. When the queue is full, new items are dropped and counted.
template <class T> class CoalescingQueue {
public:
    enum class Outcome { Queued, Replaced, Dropped };

    explicit CoalescingQueue(std::size_t capacity)
        : capacity_(capacity)
    {
    }

    // `wasEmpty`: whether nothing waited before, so that the reader schedules one drain.
    Outcome push(const std::string& key, T item, bool& wasEmpty)
    {
        std::lock_guard lock(mutex_);
        wasEmpty = items_.empty();
        if (!key.empty()) {
            if (const auto found = positions_.find(key); found != positions_.end()) {
                items_[found->second] = std::move(item);
                return Outcome::Replaced;
            }
        }
        if (items_.size() >= capacity_) {
            ++drops_;
            return Outcome::Dropped;
        }
        if (!key.empty())
            positions_.emplace(key, items_.size());
        items_.push_back(std::move(item));
        return Outcome::Queued;
    }

    // Everything waiting, in the order it came.
    std::vector<T> takeAll()
    {
        std::lock_guard lock(mutex_);
        positions_.clear();
        return std::exchange(items_, {});
    }

    // The items dropped since the last call.
    uint64_t takeDrops()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(drops_, 0);
    }

private:
    const std::size_t capacity_;
    std::mutex mutex_;
    std::vector<T> items_;
    std::unordered_map<std::string, std::size_t> positions_;
    uint64_t drops_ = 0;
};
