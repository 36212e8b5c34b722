#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

// The objects a keyed archive refers to by address, each with its UID. Each is held until the
// archive is done, so that no later temporary takes its address; a show archives hundreds of
// thousands, so each costs its holder, its UID and a slot or two of four bytes, nothing allocated
// of its own.
class ArchivedIdentities {
public:
    std::optional<uint64_t> find(const void* address) const;
    // The address must not be known yet.
    void add(std::shared_ptr<const void> object, uint64_t uid);

private:
    size_t slotOf(const void* address) const;
    void grow();

    // Blocks, not one array: growing moves nothing and never holds two copies. Held apart so
    // that a UID takes four bytes, not eight with padding: an archive's UIDs number its
    // objects, which its four-byte offsets bound.
    std::deque<std::shared_ptr<const void>> objects_;
    std::deque<uint32_t> uids_;
    // Open addressing: an entry's index plus one, 0 for an empty slot.
    std::vector<uint32_t> slots_;
};
