#pragma once

#include "artnet/ArtNetPacket.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// The nodes that answered a poll, one entry per address, in the order they first answered.
// Replies are not authenticated, so the list is bounded: when it is full, the node heard from
// longest ago makes room, and a node that has not answered for a few polls leaves it.
// Entered by the read thread; walked and flushed by one other thread, the walk over a copy.
class ArtNetNodeList {
public:
    // More nodes than a lighting network holds, few enough for a chooser to list.
    static constexpr std::size_t kMaxNodes = 256;
    // A node that answers none of this many polls in a row is gone.
    static constexpr uint64_t kUnansweredPollsBeforeGone = 3;

    void enter(const ArtNet::PollReplyPacket& reply);
    // A poll to every node goes out: nodes silent since more than kUnansweredPollsBeforeGone polls leave.
    void notePoll();
    int length() const;
    const ArtNet::PollReplyPacket* first();
    const ArtNet::PollReplyPacket* next();
    void flush();

private:
    struct Entry {
        ArtNet::PollReplyPacket reply;
        uint64_t pollsBeforeReply; // polls sent when it last answered
        uint64_t heard; // when it last answered, in replies entered
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<ArtNet::PollReplyPacket> walked_;
    std::size_t cursor_ = 0;
    uint64_t polls_ = 0;
    uint64_t replies_ = 0;
};
