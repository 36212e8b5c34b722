#include "platform/foundation/ArchivedIdentities.h"

namespace {
constexpr size_t kFirstSlotCount = 1024;
constexpr uint64_t kMixer = 0x9E3779B97F4A7C15ull;
} // namespace

size_t ArchivedIdentities::slotOf(const void* address) const
{
    const uint64_t mixed = uint64_t(reinterpret_cast<uintptr_t>(address)) * kMixer;
    return size_t(mixed >> 32) & (slots_.size() - 1);
}

std::optional<uint64_t> ArchivedIdentities::find(const void* address) const
{
    if (slots_.empty())
        return std::nullopt;
    for (size_t slot = slotOf(address);; slot = (slot + 1) & (slots_.size() - 1)) {
        const uint32_t entry = slots_[slot];
        if (entry == 0)
            return std::nullopt;
        if (entries_[entry - 1].first.get() == address)
            return entries_[entry - 1].second;
    }
}

void ArchivedIdentities::add(std::shared_ptr<const void> object, uint64_t uid)
{
    // At most half full, so that a probe ends soon.
    if (2 * (entries_.size() + 1) > slots_.size())
        grow();
    size_t slot = slotOf(object.get());
    while (slots_[slot] != 0)
        slot = (slot + 1) & (slots_.size() - 1);
    entries_.emplace_back(std::move(object), uid);
    slots_[slot] = uint32_t(entries_.size());
}

void ArchivedIdentities::grow()
{
    slots_.assign(slots_.empty() ? kFirstSlotCount : 2 * slots_.size(), 0);
    for (size_t entry = 0; entry < entries_.size(); ++entry) {
        size_t slot = slotOf(entries_[entry].first.get());
        while (slots_[slot] != 0)
            slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = uint32_t(entry + 1);
    }
}
