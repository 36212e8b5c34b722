#include "platform/http/HTTPConnectionTable.h"

#include <algorithm>

HTTPConnectionTable::HTTPConnectionTable(size_t capacity, Clock::duration headDeadline, ShutDown shutDown)
    : capacity_(capacity)
    , headDeadline_(headDeadline)
    , shutDown_(std::move(shutDown))
{
}

void HTTPConnectionTable::opened(Key connection, int socket, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    entries_[connection] = Entry{socket, now, false};
    dropOverdueLocked(now);
    dropOldestHeadsWhileOver();
}

void HTTPConnectionTable::headArrived(Key connection)
{
    std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(connection); found != entries_.end())
        found->second.headSince.reset();
}

void HTTPConnectionTable::requestEnded(Key connection, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(connection); found != entries_.end())
        found->second.headSince = now;
}

void HTTPConnectionTable::closed(Key connection)
{
    std::lock_guard lock(mutex_);
    entries_.erase(connection);
}

void HTTPConnectionTable::dropOverdue(Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    dropOverdueLocked(now);
}

void HTTPConnectionTable::drop(Entry& entry)
{
    entry.dropped = true;
    shutDown_(entry.socket);
}

void HTTPConnectionTable::dropOverdueLocked(Clock::time_point now)
{
    for (auto& [connection, entry] : entries_)
        if (!entry.dropped && entry.headSince && now - *entry.headSince >= headDeadline_)
            drop(entry);
}

void HTTPConnectionTable::dropOldestHeadsWhileOver()
{
    size_t excess = kept() > capacity_ ? kept() - capacity_ : 0;
    if (excess == 0)
        return;
    std::vector<Entry*> waiting;
    for (auto& [connection, entry] : entries_)
        if (!entry.dropped && entry.headSince)
            waiting.push_back(&entry);
    excess = std::min(excess, waiting.size());
    std::partial_sort(waiting.begin(), waiting.begin() + std::ptrdiff_t(excess), waiting.end(),
        [](const Entry* a, const Entry* b) { return *a->headSince < *b->headSince; });
    for (size_t i = 0; i < excess; ++i)
        drop(*waiting[i]);
}

size_t HTTPConnectionTable::kept() const
{
    return size_t(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& item) { return !item.second.dropped; }));
}
