#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

// Writes a binary ("bplist00") property list object by object, each as soon as what it refers
// to is written: nothing is held but the bytes not yet handed on, one offset per object and the
// tables that give equal strings, numbers and UIDs one object. Objects are referred to by the
// index they were given; the last object given to finish is the top.
//
// A reference takes the fewest of 1, 2 or 4 bytes that number every object. Until the objects
// number more than two bytes can, the list stays in memory and is packed to its narrower
// references at the end; past that, references take four bytes and the bytes go out as they
// are made.
class BinaryPropertyListStream {
public:
    using Index = uint32_t;
    // Takes the next piece of the list; false when it could not be written.
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    // Without a sink the whole list is kept, for bytes().
    explicit BinaryPropertyListStream(Sink sink = nullptr);

    Index boolean(bool value);
    Index integer(int64_t value);
    // A single-precision real takes 4 bytes and reads back as one.
    Index real(double value, bool isSinglePrecision = false);
    Index date(double secondsSinceReferenceDate);
    Index string(QStringView text);
    Index data(const QByteArray& bytes);
    Index uid(uint64_t value);
    template <class Items> Index array(const Items& items)
    {
        const Index index = begin();
        appendMarker(kArrayMarker, items.size());
        // A long array (an archive's object list) goes out in pieces as it is made.
        for (Index item : items) {
            appendReference(item);
            flushIfStreaming();
        }
        return index;
    }
    // Keys and values in pairs.
    Index dictionary(const std::vector<std::pair<Index, Index>>& entries);

    // Writes the offset table and trailer with top as the top object. False when the sink
    // refused a piece or the list grew past what offsets of four bytes reach.
    bool finish(Index top);
    // The whole list, when there is no sink and finish succeeded.
    const QByteArray& bytes() const { return bytes_; }
    // Bytes made so far, handed on or not.
    uint64_t size() const { return flushed_ + uint64_t(bytes_.size()); }

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(QStringView text) const noexcept { return qHash(text); }
    };

    static constexpr Index kNone = ~Index(0);
    static constexpr uint8_t kArrayMarker = 0xA0;

    Index begin();
    template <class Map, class Key, class Write> Index once(Map& known, const Key& key, Write write);
    void appendBigEndian(uint64_t value, unsigned width);
    void appendInteger(uint64_t value, unsigned width);
    void appendMarker(uint8_t marker, uint64_t count);
    void appendReference(Index index);
    void flushIfStreaming();
    void packReferences(unsigned refSize);

    Sink sink_;
    QByteArray bytes_;
    uint64_t flushed_ = 0;
    bool streaming_ = false;
    bool failed_ = false;
    // Blocks, not one array: growing never holds two copies.
    std::deque<uint32_t> offsets_;
    Index booleans_[2] = {kNone, kNone};
    std::unordered_map<int64_t, Index> integers_;
    std::unordered_map<uint64_t, Index> singles_;
    std::unordered_map<uint64_t, Index> doubles_;
    std::unordered_map<uint64_t, Index> dates_;
    std::unordered_map<QString, Index, TextHash, std::equal_to<>> strings_;
    // UIDs of keyed archives number their objects from 0 up: found in a table.
    std::deque<Index> uidTable_;
    std::unordered_map<uint64_t, Index> uids_;
};
