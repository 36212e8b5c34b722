#pragma once

#include "artnet/ArtNetPacket.h"

#include <mutex>
#include <vector>

// The nodes that answered a poll, one entry per address, in the order they first answered.
// Entered by the read thread; walked and flushed by one other thread, the walk over a copy.
class ArtNetNodeList {
public:
    void enter(const ArtNet::PollReplyPacket& reply);
    int length() const;
    const ArtNet::PollReplyPacket* first();
    const ArtNet::PollReplyPacket* next();
    void flush();

private:
    mutable std::mutex mutex_;
    std::vector<ArtNet::PollReplyPacket> entries_;
    std::vector<ArtNet::PollReplyPacket> walked_;
    size_t cursor_ = 0;
};
