/*
 * Maps object addresses to UIDs with a hash table of entry numbers laid over two parallel deques,
 * one of holders and one of UIDs. add() grows the table before it fills, and find() walks from the
 * address's slot until it meets the entry or an empty slot.
 */
#include "platform/foundation/ArchivedIdentities.h"

namespace {
constexpr size_t kFirstSlotCount = 1024;
constexpr uint64_t kMixer = 0x9E3779B97F4A7C15ull;
constexpr size_t kFullnessMultiple = 3;
constexpr size_t kFullnessDivisor = 4;
} // namespace

size_t ArchivedIdentities::slotOf(const void* address) const
{
    const uint64_t mixed = uint64_t(reinterpret_cast<uintptr_t>(address)) * kMixer;
    // The mask works as a modulo only because the table size is a power of two, starting at 1024
    // and doubling. Aligned addresses end in zero bits, which the product keeps, so higher bits
    // are used.
    return size_t(mixed >> 32) & (slots_.size() - 1);
}

std::optional<uint64_t> ArchivedIdentities::find(const void* address) const
{
    if (slots_.empty())
        return std::nullopt;
    for (size_t slot = slotOf(address);; slot = (slot + 1) & (slots_.size() - 1)) {
        const uint32_t entry = slots_[slot];
        // Entries are not removed, so an empty slot proves the address is unknown.
        if (entry == 0)
            return std::nullopt;
        if (objects_[entry - 1].get() == address)
            return uids_[entry - 1];
    }
}

void ArchivedIdentities::add(std::shared_ptr<const void> object, uint64_t uid)
{
    // At most three quarters full, so that a probe ends soon.
    if (kFullnessDivisor * (objects_.size() + 1) > kFullnessMultiple * slots_.size())
        grow();
    size_t slot = slotOf(object.get());
    while (slots_[slot] != 0)
        slot = (slot + 1) & (slots_.size() - 1);
    objects_.push_back(std::move(object));
    uids_.push_back(uint32_t(uid));
    slots_[slot] = uint32_t(objects_.size());
}

void ArchivedIdentities::grow()
{
    const size_t count = slots_.empty() ? kFirstSlotCount : 2 * slots_.size();
    slots_ = {}; // the old table goes before the new one is made
    slots_.assign(count, 0);
    for (size_t entry = 0; entry < objects_.size(); ++entry) {
        size_t slot = slotOf(objects_[entry].get());
        while (slots_[slot] != 0)
            slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = uint32_t(entry + 1);
    }
}
