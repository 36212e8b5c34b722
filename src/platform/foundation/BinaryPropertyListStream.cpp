/*
 * Builds a binary property list object by object in one buffer: begin() notes where an object
 * starts and returns its index, and the caller then appends its bytes. Equal scalars are found in
 * lookup tables and share one object. finish() comes last; it narrows the references if it can,
 * then adds the offset table and the trailer. With a sink, a list of many objects leaves the
 * buffer in pieces along the way. Errors set failed_, which finish() reports.
 */
#include "platform/foundation/BinaryPropertyListStream.h"

#include <cstring>
#include <limits>

namespace {
constexpr char kBinaryMagic[] = "bplist00";
// Leaves out the terminating zero that the array carries.
constexpr qsizetype kMagicSize = 8;
constexpr size_t kTrailerUnusedBytes = 6;
constexpr uint8_t kFalseMarker = 0x08;
constexpr uint8_t kTrueMarker = 0x09;
constexpr uint8_t kIntegerMarker = 0x10;
constexpr uint8_t kSingleMarker = 0x22;
constexpr uint8_t kDoubleMarker = 0x23;
constexpr uint8_t kDateMarker = 0x33;
constexpr uint8_t kDataMarker = 0x40;
constexpr uint8_t kAsciiMarker = 0x50;
constexpr uint8_t kUtf16Marker = 0x60;
constexpr uint8_t kUidMarker = 0x80;
constexpr uint8_t kDictionaryMarker = 0xD0;
// Counts from 15 up follow the marker as an integer object.
constexpr uint64_t kLongCount = 0x0F;
// References are written this wide until the list is done.
constexpr unsigned kWideReference = 4;
// More objects than two-byte references number.
constexpr size_t kManyObjects = 0x10000;
// Smaller UIDs index a plain table directly; larger ones go to a map, since one huge value would
// otherwise make the table huge.
constexpr uint64_t kUidTableLimit = uint64_t(1) << 24;
constexpr qsizetype kChunkBytes = 1 << 20;

// The fewest of 1, 2, 4 or 8 bytes that hold value.
unsigned widthOf(uint64_t value)
{
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFFFFu)
        return 4;
    return 8;
}

unsigned log2OfWidth(unsigned width)
{
    return width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
}

// The bits are copied with memcpy because reading a float through an integer pointer breaks the
// aliasing rules. A type that is not four bytes wide must be eight.
template <class T> uint64_t bitsOf(T value)
{
    if constexpr (sizeof(T) == 4) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    } else {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
}

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

uint64_t bigEndianAt(const char* bytes, unsigned width)
{
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i)
        value = (value << 8) | uint8_t(bytes[i]);
    return value;
}
} // namespace

BinaryPropertyListStream::BinaryPropertyListStream(Sink sink)
    : sink_(std::move(sink))
{
    bytes_.append(kBinaryMagic, kMagicSize);
}

// An object's bytes must follow at once, before another begin(), because packReferences() takes
// the next offset as the object's end. Flushing happens here, between objects. An offset past 32
// bits marks the stream failed, but indices are still given out so that callers can carry on to
// finish().
BinaryPropertyListStream::Index BinaryPropertyListStream::begin()
{
    flushIfStreaming();
    if (size() > std::numeric_limits<uint32_t>::max())
        failed_ = true;
    offsets_.push_back(uint32_t(size()));
    // From 65536 objects on, widthOf() gives four bytes, the width references already have.
    // finish() will then not rewrite the objects, so their bytes may leave the buffer. Below that
    // count they must all stay.
    if (offsets_.size() == kManyObjects && sink_)
        streaming_ = true;
    return Index(offsets_.size() - 1);
}

template <class Map, class Key, class Write>
BinaryPropertyListStream::Index BinaryPropertyListStream::once(Map& known, const Key& key, Write write)
{
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    const Index index = begin();
    write();
    known.emplace(key, index);
    return index;
}

void BinaryPropertyListStream::appendBigEndian(uint64_t value, unsigned width)
{
    for (unsigned i = width; i > 0; --i)
        bytes_.append(char((value >> (8 * (i - 1))) & 0xFF));
}

// The marker's low half holds the base-2 logarithm of the width: 300 takes two bytes and is
// written as 0x11 0x01 0x2C.
void BinaryPropertyListStream::appendInteger(uint64_t value, unsigned width)
{
    bytes_.append(char(kIntegerMarker | log2OfWidth(width)));
    appendBigEndian(value, width);
}

// A count of up to 14 sits in the marker's low half. For ASCII text, 14 characters give 0x5E,
// while 15 give 0x5F followed by the integer object 0x10 0x0F.
void BinaryPropertyListStream::appendMarker(uint8_t marker, uint64_t count)
{
    if (count < kLongCount) {
        bytes_.append(char(marker | count));
        return;
    }
    bytes_.append(char(marker | kLongCount));
    appendInteger(count, widthOf(count));
}

// The final width depends on the number of objects, unknown until finish(), so the widest is used
// meanwhile.
void BinaryPropertyListStream::appendReference(Index index)
{
    appendBigEndian(index, kWideReference);
}

void BinaryPropertyListStream::flushIfStreaming()
{
    if (!streaming_ || bytes_.size() < kChunkBytes)
        return;
    // After a failure the sink is not called again, but bytes are still counted and dropped, so
    // memory stays bounded while the caller goes on.
    if (!failed_ && !sink_(bytes_.constData(), bytes_.size()))
        failed_ = true;
    flushed_ += uint64_t(bytes_.size());
    bytes_.resize(0);
}

BinaryPropertyListStream::Index BinaryPropertyListStream::boolean(bool value)
{
    Index& known = booleans_[value ? 1 : 0];
    if (known == kNone) {
        known = begin();
        bytes_.append(char(value ? kTrueMarker : kFalseMarker));
    }
    return known;
}

// Integers below 2^32 take the fewest bytes (read unsigned); others, negative ones included,
// take eight (read signed).
BinaryPropertyListStream::Index BinaryPropertyListStream::integer(int64_t value)
{
    // 200 becomes 0x10 0xC8, while -1 becomes 0x13 and eight bytes of 0xFF.
    return once(integers_, value, [&] { appendInteger(uint64_t(value), value < 0 ? 8 : widthOf(uint64_t(value))); });
}

// Values are matched by their bits, not by ==: 0.0 and -0.0 stay distinct, and a NaN finds its
// equal, which == would never do. Singles and doubles have separate tables because their markers
// and widths differ.
BinaryPropertyListStream::Index BinaryPropertyListStream::real(double value, bool isSinglePrecision)
{
    if (isSinglePrecision) {
        const uint64_t bits = bitsOf(float(value));
        return once(singles_, bits, [&] {
            bytes_.append(char(kSingleMarker));
            appendBigEndian(bits, 4);
        });
    }
    const uint64_t bits = bitsOf(value);
    return once(doubles_, bits, [&] {
        bytes_.append(char(kDoubleMarker));
        appendBigEndian(bits, 8);
    });
}

BinaryPropertyListStream::Index BinaryPropertyListStream::date(double secondsSinceReferenceDate)
{
    const uint64_t bits = bitsOf(secondsSinceReferenceDate);
    return once(dates_, bits, [&] {
        bytes_.append(char(kDateMarker));
        appendBigEndian(bits, 8);
    });
}

BinaryPropertyListStream::Index BinaryPropertyListStream::string(QStringView text)
{
    // Looked up by view, so that a QString is allocated only for text not seen before.
    if (const auto found = strings_.find(text); found != strings_.end())
        return found->second;
    const Index index = begin();
    if (isAscii(text)) {
        appendMarker(kAsciiMarker, uint64_t(text.size()));
        for (QChar c : text)
            bytes_.append(char(c.unicode()));
    } else {
        // One character outside ASCII makes the whole string two bytes per unit. The count is of
        // UTF-16 units, not bytes: a lone U+00E9 is 0x61 0x00 0xE9, and a surrogate pair counts as
        // two.
        appendMarker(kUtf16Marker, uint64_t(text.size()));
        for (QChar c : text)
            appendBigEndian(c.unicode(), 2);
    }
    strings_.emplace(text.toString(), index);
    return index;
}

// Not compared with earlier data: each call stores another object, so a caller that wants sharing
// must keep the index, as TreeWriter does.
BinaryPropertyListStream::Index BinaryPropertyListStream::data(const QByteArray& bytes)
{
    const Index index = begin();
    appendMarker(kDataMarker, uint64_t(bytes.size()));
    bytes_.append(bytes);
    return index;
}

BinaryPropertyListStream::Index BinaryPropertyListStream::uid(uint64_t value)
{
    const auto write = [&] {
        const unsigned width = widthOf(value);
        // Here the low half is the width less one, not its logarithm as for integers: UID 300 is
        // 0x81 0x01 0x2C.
        bytes_.append(char(kUidMarker | (width - 1)));
        appendBigEndian(value, width);
    };
    if (value >= kUidTableLimit)
        return once(uids_, value, write);
    if (value >= uidTable_.size())
        uidTable_.resize(value + 1, kNone);
    if (uidTable_[value] == kNone) {
        uidTable_[value] = begin();
        write();
    }
    return uidTable_[value];
}

// The keys and values must already be written, as only their indices are stored: all the keys
// first, then all the values in the same order.
BinaryPropertyListStream::Index BinaryPropertyListStream::dictionary(
    const std::vector<std::pair<Index, Index>>& entries)
{
    const Index index = begin();
    appendMarker(kDictionaryMarker, entries.size());
    for (const auto& entry : entries)
        appendReference(entry.first);
    for (const auto& entry : entries)
        appendReference(entry.second);
    return index;
}

// Writes the objects again with references of refSize bytes; their offsets move to match.
void BinaryPropertyListStream::packReferences(unsigned refSize)
{
    // Offsets are used as positions in bytes_, so this works only while nothing has been flushed.
    // With one-byte references an array of three items shrinks from 13 bytes to 4.
    QByteArray packed;
    packed.reserve(bytes_.size());
    packed.append(kBinaryMagic, kMagicSize);
    std::deque<uint32_t>& offsets = offsets_;
    for (size_t i = 0; i < offsets.size(); ++i) {
        const qsizetype start = offsets[i];
        // The next offset still has its old value here, because the loop has replaced only those
        // before it.
        const qsizetype end = i + 1 < offsets.size() ? qsizetype(offsets[i + 1]) : bytes_.size();
        offsets[i] = uint32_t(packed.size());
        const uint8_t marker = uint8_t(bytes_[start]);
        const bool isArray = (marker & 0xF0) == kArrayMarker;
        if (!isArray && (marker & 0xF0) != kDictionaryMarker) {
            packed.append(bytes_.constData() + start, end - start);
            continue;
        }
        qsizetype at = start + 1;
        uint64_t count = marker & 0x0F;
        if (count == kLongCount) {
            // Undoes appendInteger(): a marker of 0x11 gives 1 << 1, a two-byte count.
            const unsigned width = 1u << (uint8_t(bytes_[at]) & 0x0F);
            count = bigEndianAt(bytes_.constData() + at + 1, width);
            at += 1 + width;
        }
        // The marker and any long count are copied unchanged, as only the references after them
        // get narrower.
        packed.append(bytes_.constData() + start, at - start);
        for (uint64_t ref = 0; ref < (isArray ? count : 2 * count); ++ref, at += kWideReference) {
            const uint64_t value = bigEndianAt(bytes_.constData() + at, kWideReference);
            for (unsigned b = refSize; b > 0; --b)
                packed.append(char((value >> (8 * (b - 1))) & 0xFF));
        }
    }
    bytes_ = std::move(packed);
}

bool BinaryPropertyListStream::finish(Index top)
{
    // Taken from the number of objects, not the highest index: 255 objects give one byte, 256 give
    // two.
    const unsigned refSize = widthOf(offsets_.size());
    if (refSize < kWideReference)
        packReferences(refSize);
    // Measured after packing, which moves the end of the objects, and before the table is added.
    // The object count is likewise saved before the loop empties offsets_.
    const uint64_t tableOffset = size();
    const uint64_t objectCount = offsets_.size();
    if (tableOffset > std::numeric_limits<uint32_t>::max())
        failed_ = true;
    // Offsets only ascend, so the last is the largest and sets the width for the whole table.
    const unsigned offsetSize = widthOf(offsets_.empty() ? 0 : offsets_.back());
    // The table goes out in pieces too, each offset forgotten once written.
    while (!offsets_.empty()) {
        appendBigEndian(offsets_.front(), offsetSize);
        offsets_.pop_front();
        flushIfStreaming();
    }
    // The trailer is 32 bytes: six zeros, the two widths, then the object count, the top object's
    // index and the table's offset at eight bytes each.
    bytes_.append(QByteArray(kTrailerUnusedBytes, '\0'));
    bytes_.append(char(offsetSize));
    bytes_.append(char(refSize));
    appendBigEndian(objectCount, 8);
    appendBigEndian(top, 8);
    appendBigEndian(tableOffset, 8);
    // Sends what remains in the buffer; for a list that never began streaming, this is the whole
    // of it in one call.
    if (sink_ && !failed_ && !sink_(bytes_.constData(), bytes_.size()))
        failed_ = true;
    return !failed_;
}
