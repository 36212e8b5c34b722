#pragma once

#include "show/KVDMXChannel.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// Makes channel records side by side in blocks, so that a track's 512 records are one
// allocation rather than 512. Each record's shared_ptr shares the ownership of its block: a
// record kept anywhere keeps its block, and records never move. Blocks start small and double
// up to a universe, so that a file of a few records wastes little.
class DMXChannelArena {
public:
    static constexpr size_t kFirstBlockSize = 16;

    explicit DMXChannelArena(size_t firstBlockSize = kFirstBlockSize);

    std::shared_ptr<KVDMXChannel> make(std::optional<int> channel, std::optional<int> type, std::optional<int> value);

private:
    size_t nextBlockSize_;
    std::shared_ptr<std::vector<KVDMXChannel>> block_;
};
