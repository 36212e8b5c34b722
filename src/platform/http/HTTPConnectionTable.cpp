/*
 * Tracks accepted connections and picks which to shut down when a head is overdue or a limit is
 * passed. An entry lives from opened() to closed(); in between, headArrived() clears headSince and
 * requestEnded() sets it again, and only entries with it set are dropped. A dropped entry stays in
 * the map until closed(), but stops counting towards the limits at once. The private methods
 * expect mutex_ to be held.
 */
#include "platform/http/HTTPConnectionTable.h"

#include <algorithm>

HTTPConnectionTable::HTTPConnectionTable(
    size_t capacity, size_t perAddress, Clock::duration headDeadline, ShutDown shutDown)
    : capacity_(capacity)
    , perAddress_(perAddress)
    , headDeadline_(headDeadline)
    , shutDown_(std::move(shutDown))
{
}

void HTTPConnectionTable::opened(Key connection, int socket, const QString& address, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    entries_[connection] = Entry{socket, address, now, false};
    ++keptByAddress_[address];
    // The new entry is already in the table here, so it counts towards both limits and may itself
    // be dropped if no better candidate waits.
    dropOverdueLocked(now);
    dropHeadsOfAddressWhileOver(address);
    dropHeadsWhileOver();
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
    const auto found = entries_.find(connection);
    if (found == entries_.end())
        return;
    // drop() has already counted a dropped entry out; doing it twice would take a place from
    // another connection of that address, or find no count to lower.
    if (!found->second.dropped)
        forgetKept(found->second.address);
    entries_.erase(found);
}

void HTTPConnectionTable::dropOverdue(Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    dropOverdueLocked(now);
}

void HTTPConnectionTable::drop(Entry& entry)
{
    entry.dropped = true;
    forgetKept(entry.address);
    // Called with mutex_ held, so the callback must not call back into this table: the mutex is
    // not recursive. The entry is not erased here, as dropOverdueLocked() is still iterating over
    // the map.
    shutDown_(entry.socket);
}

void HTTPConnectionTable::forgetKept(const QString& address)
{
    const auto found = keptByAddress_.find(address);
    if (--*found == 0)
        keptByAddress_.erase(found);
}

void HTTPConnectionTable::dropOverdueLocked(Clock::time_point now)
{
    for (auto& [connection, entry] : entries_)
        if (!entry.dropped && entry.headSince && now - *entry.headSince >= headDeadline_)
            drop(entry);
}

void HTTPConnectionTable::dropHeadsWhileOver()
{
    for (size_t count = kept(); count > capacity_; --count) {
        Entry* head = headToDrop();
        // With no head waiting, the table stays over its size rather than cut off a connection
        // whose request is being served.
        if (!head)
            return;
        drop(*head);
    }
}

void HTTPConnectionTable::dropHeadsOfAddressWhileOver(const QString& address)
{
    while (size_t(keptByAddress_.value(address)) > perAddress_) {
        Entry* head = headToDrop(address);
        if (!head)
            return;
        drop(*head);
    }
}

HTTPConnectionTable::Entry* HTTPConnectionTable::headToDrop(const std::optional<QString>& address)
{
    Entry* chosen = nullptr;
    int chosenHeld = 0;
    for (auto& [connection, entry] : entries_) {
        if (entry.dropped || !entry.headSince || (address && entry.address != *address))
            continue;
        const int held = keptByAddress_.value(entry.address);
        // The address with the most kept connections gives way first, and the longest wait breaks
        // ties: if one address holds 5 and another 2, a head of the first goes even when the
        // second's has waited longer. When `address` is given, the counts are equal and the wait
        // alone decides.
        if (!chosen || held > chosenHeld || (held == chosenHeld && *entry.headSince < *chosen->headSince)) {
            chosen = &entry;
            chosenHeld = held;
        }
    }
    return chosen;
}

size_t HTTPConnectionTable::kept() const
{
    return size_t(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& item) { return !item.second.dropped; }));
}
