#pragma once

#include "show/KVDMXChannel.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class KeyedArchiver;
class KeyedUnarchiver;

// An ordered list of channel records, entry i of a layout addressing channel i + 1, held
// compactly: a track's 512 entries are nearly all as a fresh universe has them (channel i + 1,
// untyped, value 0, unnamed), and such an entry takes no room of its own. An entry becomes a
// record object only when someone asks for its record; from then on that record is the entry,
// whoever edits it, and the same record is given every time. Lists that are copies share their
// records, as lists of shared records do. Main thread only, like the records; a copy made with
// withRecords may go to another thread.
class DMXChannelList {
public:
    using Record = std::shared_ptr<KVDMXChannel>;

    DMXChannelList() = default;
    // The 512 entries of a fresh universe.
    static DMXChannelList universe();
    // `size` null placeholders.
    static DMXChannelList placeholders(size_t size);
    // A list of the records' values (a decoded list): their records are not kept.
    static DMXChannelList valuesOf(const std::vector<Record>& records);
    // A list of another's entries as they are now, sharing none of its records.
    static DMXChannelList valuesOf(const DMXChannelList& list);

    // A copy shares the record of every entry (made now where there was none yet).
    DMXChannelList(const DMXChannelList& other);
    DMXChannelList& operator=(const DMXChannelList& other);
    DMXChannelList(DMXChannelList&&) noexcept = default;
    DMXChannelList& operator=(DMXChannelList&&) noexcept = default;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The record of entry `position`; null for a placeholder.
    Record operator[](size_t position) const;
    Record front() const { return (*this)[0]; }
    // The entry as it is now, without making it a record; null for a placeholder. Valid until
    // the list changes or the entry becomes a record (either moves the layout generation).
    const KVDMXChannel* peek(size_t position) const;
    // The position of the entry that is `record`, if any.
    std::optional<size_t> positionOf(const KVDMXChannel& record) const;
    // Replaces entry `position` by `record` (null: a placeholder).
    void set(size_t position, Record record);
    void push_back(Record record);

    // Calls visit(position) for every entry that may differ from a fresh universe's, in no order
    // and some perhaps twice: every other entry is as fresh (untyped, value 0, unnamed).
    template <class Visit> void forEachHeldPosition(Visit visit) const
    {
        if (stored_) {
            for (const Stored& stored : *stored_)
                visit(size_t(stored.position));
        }
        for (const auto& [position, record] : records_)
            visit(size_t(position));
    }

    // A list of the same entries whose records are copyRecord(record): for a copy of the show
    // handed to another thread, which must share nothing that is edited.
    template <class CopyRecord> DMXChannelList withRecords(CopyRecord copyRecord) const
    {
        DMXChannelList copy;
        copy.size_ = size_;
        copy.stored_ = stored_;
        copy.records_.reserve(records_.size());
        for (const auto& [position, record] : records_)
            copy.records_.emplace_back(position, record ? copyRecord(record) : nullptr);
        return copy;
    }

    // The archive form: an array of channel records. Entries that are no record are written
    // where they stand, by value; records by address, as they may be held elsewhere too.
    static void encode(KeyedArchiver& archiver, const std::shared_ptr<DMXChannelList>& list, QStringView key);
    // Null when missing or when any element is not a channel record.
    static std::shared_ptr<DMXChannelList> decode(KeyedUnarchiver& unarchiver, QStringView key);

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Record;

        const_iterator(const DMXChannelList* list, size_t position)
            : list_(list)
            , position_(position)
        {
        }
        Record operator*() const { return (*list_)[position_]; }
        const_iterator& operator++()
        {
            ++position_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++position_;
            return before;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        const DMXChannelList* list_;
        size_t position_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    // An entry that is not as a fresh universe has it, by value; no value for a placeholder.
    struct Stored {
        uint32_t position;
        std::optional<KVDMXChannel> entry;
    };
    using Positioned = std::pair<uint32_t, Record>;

    template <class EntryAt> static DMXChannelList valuesOf(size_t size, EntryAt entryAt);
    static const KVDMXChannel* freshEntry(size_t position);
    static bool isFresh(const KVDMXChannel& entry, size_t position);
    const Stored* storedAt(size_t position) const;
    std::vector<Positioned>::iterator recordSlot(size_t position) const;
    void makeEveryRecord() const;

    size_t size_ = 0;
    // Sorted by position; never changed once made, so copies share it.
    std::shared_ptr<const std::vector<Stored>> stored_;
    // The entries that are records, sorted by position.
    mutable std::vector<Positioned> records_;
};
