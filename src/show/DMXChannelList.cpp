/*
 * Resolves each entry through three layers: a record in records_ hides a value in stored_, which
 * in turn hides the entry of a fresh universe. peek reads through them without changing anything,
 * while operator[] turns the entry into a record. Changes go into records_, as stored_ is shared
 * between lists, and the methods that add or replace a record call noteLayoutChanged because
 * pointers from peek may then be out of date. Both vectors must stay sorted by position, as the
 * lookups are binary searches.
 */
#include "show/DMXChannelList.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <algorithm>

// One table built on first use serves every list. Position 0 gives channel 1 and position 511
// channel 512; anything beyond gives null.
const KVDMXChannel* DMXChannelList::freshEntry(size_t position)
{
    static const std::vector<KVDMXChannel> fresh = [] {
        std::vector<KVDMXChannel> entries;
        entries.reserve(KVDMXChannel::kUniverseSize);
        for (int number = 1; number <= KVDMXChannel::kUniverseSize; ++number)
            entries.emplace_back(number, KVDMXChannel::None, 0);
        return entries;
    }();
    return position < fresh.size() ? &fresh[position] : nullptr;
}

// Must agree with what freshEntry builds: valuesOf drops the entries that pass this test, and peek
// later reads them from that table. A position past the universe does not pass, so its entry is
// stored.
bool DMXChannelList::isFresh(const KVDMXChannel& entry, size_t position)
{
    return position < size_t(KVDMXChannel::kUniverseSize) && entry.channel() == int(position) + 1
        && entry.type() == KVDMXChannel::None && entry.value() == 0 && entry.name().isEmpty();
}

DMXChannelList DMXChannelList::universe()
{
    DMXChannelList list;
    list.size_ = KVDMXChannel::kUniverseSize;
    return list;
}

DMXChannelList DMXChannelList::placeholders(size_t size)
{
    DMXChannelList list;
    list.size_ = size;
    auto stored = std::make_shared<std::vector<Stored>>();
    stored->reserve(size);
    // Each placeholder needs an explicit empty item, since a position missing from stored_ would
    // read as a fresh entry.
    for (size_t position = 0; position < size; ++position)
        stored->push_back({uint32_t(position), std::nullopt});
    list.stored_ = std::move(stored);
    return list;
}

template <class EntryAt> DMXChannelList DMXChannelList::valuesOf(size_t size, EntryAt entryAt)
{
    DMXChannelList list;
    list.size_ = size;
    std::vector<Stored> stored;
    // Ascending positions leave the result sorted for storedAt. If only position 9 of 512 differs,
    // say with value 200, a single item is stored; if none differs, stored_ stays null.
    for (size_t position = 0; position < size; ++position) {
        const KVDMXChannel* entry = entryAt(position);
        if (!entry)
            stored.push_back({uint32_t(position), std::nullopt});
        else if (!isFresh(*entry, position))
            stored.push_back({uint32_t(position), *entry});
    }
    if (!stored.empty()) {
        stored.shrink_to_fit();
        list.stored_ = std::make_shared<const std::vector<Stored>>(std::move(stored));
    }
    return list;
}

DMXChannelList DMXChannelList::valuesOf(const std::vector<Record>& records)
{
    return valuesOf(records.size(), [&records](size_t position) { return records[position].get(); });
}

DMXChannelList DMXChannelList::valuesOf(const DMXChannelList& list)
{
    // Reads with peek so that the source list makes no records just to be copied.
    return valuesOf(list.size(), [&list](size_t position) { return list.peek(position); });
}

DMXChannelList::DMXChannelList(const DMXChannelList& other)
{
    *this = other;
}

DMXChannelList& DMXChannelList::operator=(const DMXChannelList& other)
{
    if (this != &other) {
        // Records must exist before the copy. If each list made its own later, an edit through one
        // would not show in the other.
        other.makeEveryRecord();
        size_ = other.size_;
        stored_ = other.stored_;
        records_ = other.records_;
    }
    return *this;
}

const DMXChannelList::Stored* DMXChannelList::storedAt(size_t position) const
{
    if (!stored_)
        return nullptr;
    const auto found = std::lower_bound(stored_->begin(), stored_->end(), position,
        [](const Stored& item, size_t wanted) { return item.position < wanted; });
    // lower_bound gives the first item not before the position, which may belong to a later entry,
    // hence the test for equality.
    return found != stored_->end() && found->position == position ? &*found : nullptr;
}

// Gives the record's slot, or the place where inserting one keeps the order, so callers must
// compare the position. An insertion makes the iterator invalid.
std::vector<DMXChannelList::Positioned>::iterator DMXChannelList::recordSlot(size_t position) const
{
    return std::lower_bound(records_.begin(), records_.end(), position,
        [](const Positioned& item, size_t wanted) { return item.first < wanted; });
}

const KVDMXChannel* DMXChannelList::peek(size_t position) const
{
    // A null record is an answer too: it marks a placeholder and must not fall through to the
    // stored or fresh value.
    if (const auto slot = recordSlot(position); slot != records_.end() && slot->first == position)
        return slot->second.get();
    if (const Stored* stored = storedAt(position))
        return stored->entry ? &*stored->entry : nullptr;
    return freshEntry(position);
}

DMXChannelList::Record DMXChannelList::operator[](size_t position) const
{
    const auto slot = recordSlot(position);
    if (slot != records_.end() && slot->first == position)
        return slot->second;
    const KVDMXChannel* entry = peek(position);
    if (!entry)
        return nullptr;
    // Starts as a copy of the current value. The item in stored_ remains, but is hidden by the
    // record from now on. The slot is still valid because peek changes nothing.
    Record record = std::make_shared<KVDMXChannel>(*entry);
    records_.emplace(slot, uint32_t(position), record);
    // Whoever found this entry by peek now reads the record instead.
    KVDMXChannel::noteLayoutChanged();
    return record;
}

std::optional<size_t> DMXChannelList::positionOf(const KVDMXChannel& record) const
{
    // A linear search, because the records are sorted by position and not by address. An entry
    // that has not become a record cannot be found.
    const auto found = std::find_if(
        records_.begin(), records_.end(), [&record](const Positioned& item) { return item.second.get() == &record; });
    return found != records_.end() ? std::optional<size_t>(found->first) : std::nullopt;
}

// The position must be below size(), as the size is not raised here.
void DMXChannelList::set(size_t position, Record record)
{
    const auto slot = recordSlot(position);
    if (slot != records_.end() && slot->first == position)
        slot->second = std::move(record);
    else
        records_.emplace(slot, uint32_t(position), std::move(record));
    KVDMXChannel::noteLayoutChanged();
}

void DMXChannelList::push_back(Record record)
{
    // The old size is greater than every position in use, so adding at the end keeps the order.
    records_.emplace_back(uint32_t(size_), std::move(record));
    ++size_;
    KVDMXChannel::noteLayoutChanged();
}

void DMXChannelList::makeEveryRecord() const
{
    for (size_t position = 0; position < size_; ++position)
        (*this)[position];
}

void DMXChannelList::encode(KeyedArchiver& archiver, const std::shared_ptr<DMXChannelList>& list, QStringView key)
{
    archiver.encodeSharedList(list, key, [](const DMXChannelList& entries, KeyedArchiver::ListEntries& archived) {
        // Walks the sorted records in step with the positions, which saves a search for each
        // entry.
        auto record = entries.records_.begin();
        for (size_t position = 0; position < entries.size_; ++position) {
            if (record != entries.records_.end() && record->first == position) {
                archived.add(record->second);
                ++record;
            } else if (const KVDMXChannel* entry = entries.peek(position)) {
                archived.addUnshared(*entry);
            } else {
                archived.add(nullptr);
            }
        }
    });
}

std::shared_ptr<DMXChannelList> DMXChannelList::decode(KeyedUnarchiver& unarchiver, QStringView key)
{
    return unarchiver.decodeShared<DMXChannelList>(
        key, [&unarchiver, key](const ArchiveValue& value) -> std::optional<DMXChannelList> {
            return valuesOf(unarchiver.objectsOf<KVDMXChannel>(key, value));
        });
}
