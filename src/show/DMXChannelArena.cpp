/*
 * Hands out channel records from a block whose room is reserved up front, and starts another block
 * when that one is full.
 */
#include "show/DMXChannelArena.h"

#include <algorithm>

DMXChannelArena::DMXChannelArena(size_t firstBlockSize)
    : nextBlockSize_(firstBlockSize)
{
}

std::shared_ptr<KVDMXChannel> DMXChannelArena::make(
    std::optional<int> channel, std::optional<int> type, std::optional<int> value)
{
    // A full block is never grown: that would move the records handed out.
    if (!block_ || block_->size() == block_->capacity()) {
        block_ = std::make_shared<std::vector<KVDMXChannel>>();
        block_->reserve(nextBlockSize_);
        // From 16 the blocks hold 16, 32, 64 and so on, up to 512 records.
        nextBlockSize_ = std::min<size_t>(nextBlockSize_ * 2, KVDMXChannel::kUniverseSize);
    }
    KVDMXChannel& record = block_->emplace_back(channel, type, value);
    return std::shared_ptr<KVDMXChannel>(block_, &record);
}
