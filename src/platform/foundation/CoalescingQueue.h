#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <iterator>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A bounded queue between a reading thread and the main thread that loses nothing it takes.
// An item given with the key of one still waiting supersedes it, as long as no item with an
// empty key came between them: the older one leaves and the newer one goes to the back, so
// what is taken keeps the order things came in. An item with an empty key is never merged and
// fences off what waits before it, since it may change what the items before it meant. When
// the queue is full the reader waits for room instead of dropping, so a flood backs up into
// the reader's own source. An item takes the room of its weight (a batch of several things
// takes the room of all of them).
template <class T> class CoalescingQueue {
public:
    enum class Outcome { Queued, Replaced };

    explicit CoalescingQueue(std::size_t capacity)
        : capacity_(capacity)
    {
    }

    // `wasEmpty`: whether nothing waited before, so that the reader schedules one drain.
    Outcome push(const std::string& key, T item, bool& wasEmpty, std::size_t weight = 1)
    {
        std::lock_guard lock(mutex_);
        wasEmpty = items_.empty();
        Outcome outcome = Outcome::Queued;
        if (key.empty()) {
            positions_.clear();
        } else {
            if (const auto found = positions_.find(key); found != positions_.end()) {
                used_ -= found->second->weight;
                items_.erase(found->second);
                positions_.erase(found);
                outcome = Outcome::Replaced;
            }
        }
        items_.push_back({std::move(item), weight});
        used_ += weight;
        if (!key.empty())
            positions_.emplace(key, std::prev(items_.end()));
        return outcome;
    }

    // Whether there is room for one more item, waiting up to `patience` for the main thread
    // to take what waits.
    bool waitForRoom(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(mutex_);
        return room_.wait_for(lock, patience, [this] { return used_ < capacity_; });
    }

    // Everything waiting, in the order it came.
    std::vector<T> takeAll()
    {
        std::vector<T> taken;
        {
            std::lock_guard lock(mutex_);
            taken.reserve(items_.size());
            for (Entry& entry : items_)
                taken.push_back(std::move(entry.item));
            items_.clear();
            positions_.clear();
            used_ = 0;
        }
        room_.notify_all();
        return taken;
    }

private:
    struct Entry {
        T item;
        std::size_t weight;
    };

    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable room_;
    std::list<Entry> items_;
    // The weights of what waits.
    std::size_t used_ = 0;
    std::unordered_map<std::string, typename std::list<Entry>::iterator> positions_;
};
