#include "artnet/ArtNetNodeList.h"

#include <algorithm>

void ArtNetNodeList::enter(const ArtNet::PollReplyPacket& reply)
{
    std::lock_guard lock(mutex_);
    auto known = std::find_if(
        entries_.begin(), entries_.end(), [&](const ArtNet::PollReplyPacket& entry) { return entry.ip == reply.ip; });
    if (known != entries_.end())
        *known = reply;
    else
        entries_.push_back(reply);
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
        walked_ = entries_;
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
