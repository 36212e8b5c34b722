/*
 * Tracks answering nodes by IP address. enter() stamps each reply with polls_, which notePoll()
 * uses to expire silent nodes, and with replies_, which picks the one to evict from a full list. A
 * walk starts with first(), and its pointers hold until the next first() or flush().
 */
#include "artnet/ArtNetNodeList.h"

#include <algorithm>

void ArtNetNodeList::enter(const ArtNet::PollReplyPacket& reply)
{
    std::lock_guard lock(mutex_);
    const Entry entry{reply, polls_, ++replies_};
    auto known
        = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& each) { return each.reply.ip == reply.ip; });
    if (known != entries_.end()) {
        *known = entry;
        return;
    }
    if (entries_.size() >= kMaxNodes) {
        entries_.erase(std::min_element(
            entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.heard < b.heard; }));
    }
    entries_.push_back(entry);
}

void ArtNetNodeList::notePoll()
{
    std::lock_guard lock(mutex_);
    ++polls_;
    // A node that last answered at poll 5 stays through poll 8, as 8 - 5 is not above 3, and
    // leaves at poll 9.
    std::erase_if(
        entries_, [this](const Entry& each) { return polls_ - each.pollsBeforeReply > kUnansweredPollsBeforeGone; });
}

int ArtNetNodeList::length() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

const ArtNet::PollReplyPacket* ArtNetNodeList::first()
{
    {
        std::lock_guard lock(mutex_);
        walked_.clear();
        for (const Entry& entry : entries_)
            walked_.push_back(entry.reply);
    }
    cursor_ = 0;
    return next();
}

const ArtNet::PollReplyPacket* ArtNetNodeList::next()
{
    return cursor_ < walked_.size() ? &walked_[cursor_++] : nullptr;
}

void ArtNetNodeList::flush()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
    walked_.clear();
    cursor_ = 0;
}
