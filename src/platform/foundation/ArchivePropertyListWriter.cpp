#include "platform/foundation/ArchivePropertyListWriter.h"

#include <QHash>

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using PL = ArchivePropertyList;
using Type = PL::Type;

constexpr char kBinaryMagic[] = "bplist00";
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
constexpr uint8_t kArrayMarker = 0xA0;
constexpr uint8_t kDictionaryMarker = 0xD0;
// Counts from 15 up follow the marker as an integer object.
constexpr uint64_t kLongCount = 0x0F;
constexpr uint64_t kUidTableLimit = uint64_t(1) << 24;
constexpr uint64_t kNotNumbered = ~uint64_t(0);
// Marker, a short text or number, and its offset: a first guess of the output's size.
constexpr size_t kTypicalObjectBytes = 12;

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

uint64_t bitsOf(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool isAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Two passes: the first numbers every distinct object (the root is 0) and records the
// references of containers; the second writes the objects, the offset table and the
// trailer, once the width of a reference is known.
class BinaryWriter {
public:
    QByteArray write(const PL& root)
    {
        number(root, false);
        refSize_ = widthOf(objects_.size());
        bytes_.reserve(size_t(kMagicSize) + objects_.size() * kTypicalObjectBytes + refs_.size() * refSize_);
        bytes_.insert(bytes_.end(), kBinaryMagic, kBinaryMagic + kMagicSize);
        std::vector<uint64_t> offsets;
        offsets.reserve(objects_.size());
        for (const Object& object : objects_) {
            offsets.push_back(uint64_t(bytes_.size()));
            writeObject(object);
        }
        const uint64_t tableOffset = uint64_t(bytes_.size());
        const unsigned offsetSize = widthOf(offsets.empty() ? 0 : offsets.back());
        for (uint64_t offset : offsets)
            appendBigEndian(offset, offsetSize);
        bytes_.insert(bytes_.end(), kTrailerUnusedBytes, 0);
        bytes_.push_back(uint8_t(offsetSize));
        bytes_.push_back(uint8_t(refSize_));
        appendBigEndian(objects_.size(), 8);
        appendBigEndian(0, 8);
        appendBigEndian(tableOffset, 8);
        return QByteArray(reinterpret_cast<const char*>(bytes_.data()), qsizetype(bytes_.size()));
    }

private:
    // A node to write, or (for a dictionary key) a string; containers keep their references
    // in refs_ from firstRef on.
    struct Object {
        const PL* node;
        const QString* key;
        size_t firstRef;
    };

    uint64_t add(const PL* node, const QString* key = nullptr)
    {
        objects_.push_back({node, key, 0});
        return objects_.size() - 1;
    }

    template <class Map, class Key> uint64_t unique(Map& known, const Key& key, const PL* node)
    {
        const auto [found, inserted] = known.try_emplace(key, 0);
        if (inserted)
            found->second = add(node);
        return found->second;
    }

    uint64_t keyString(const QString& key)
    {
        const auto [found, inserted] = strings_.try_emplace(key, 0);
        if (inserted)
            found->second = add(nullptr, &found->first);
        return found->second;
    }

    // A node held only by its parent is reached once: only shared containers and data are
    // remembered by address.
    uint64_t number(const PL::Node& node) { return number(*node, node.use_count() > 1); }

    uint64_t number(const PL& node, bool shared)
    {
        switch (node.type()) {
        case Type::Boolean:
            return unique(booleans_, node.booleanValue(), &node);
        case Type::Integer:
            return unique(integers_, node.integerValue(), &node);
        case Type::Real:
            return unique(node.isSinglePrecision() ? singles_ : doubles_, bitsOf(node.realValue()), &node);
        case Type::Date:
            return unique(dates_, bitsOf(node.dateValue()), &node);
        case Type::Uid:
            return uid(node);
        case Type::String:
            return unique(strings_, node.stringValue(), &node);
        case Type::Data:
            return shared ? unique(containers_, static_cast<const void*>(&node), &node) : add(&node);
        case Type::Array:
        case Type::Dictionary: {
            if (!shared)
                return container(node);
            const auto [found, inserted] = containers_.try_emplace(&node, 0);
            if (inserted)
                found->second = container(node);
            return found->second;
        }
        }
        return add(&node);
    }

    // Keyed archives number their objects from 0 up: such UIDs are found in a table.
    uint64_t uid(const PL& node)
    {
        const uint64_t value = node.uidValue();
        if (value >= kUidTableLimit)
            return unique(uids_, value, &node);
        if (value >= uidTable_.size())
            uidTable_.resize(value + 1, kNotNumbered);
        if (uidTable_[value] == kNotNumbered)
            uidTable_[value] = add(&node);
        return uidTable_[value];
    }

    uint64_t container(const PL& node)
    {
        const uint64_t index = add(&node);
        const size_t firstRef = refs_.size();
        objects_[index].firstRef = firstRef;
        if (node.isType(Type::Array)) {
            refs_.resize(firstRef + node.arrayValue().size());
            size_t slot = firstRef;
            for (const PL::Node& item : node.arrayValue())
                refs_[slot++] = number(item);
            return index;
        }
        const PL::Dictionary& entries = node.dictionaryValue();
        refs_.resize(firstRef + 2 * entries.size());
        size_t slot = firstRef;
        for (const auto& entry : entries)
            refs_[slot++] = keyString(entry.first);
        for (const auto& entry : entries)
            refs_[slot++] = number(entry.second);
        return index;
    }

    void appendBigEndian(uint64_t value, unsigned width)
    {
        for (unsigned i = width; i > 0; --i)
            bytes_.push_back(uint8_t((value >> (8 * (i - 1))) & 0xFF));
    }

    void appendInteger(uint64_t value, unsigned width)
    {
        bytes_.push_back(uint8_t(kIntegerMarker | log2OfWidth(width)));
        appendBigEndian(value, width);
    }

    void appendMarker(uint8_t marker, uint64_t count)
    {
        if (count < kLongCount) {
            bytes_.push_back(uint8_t(marker | count));
            return;
        }
        bytes_.push_back(uint8_t(marker | kLongCount));
        appendInteger(count, widthOf(count));
    }

    void appendRefs(size_t firstRef, size_t count)
    {
        for (size_t i = firstRef; i < firstRef + count; ++i)
            appendBigEndian(refs_[i], refSize_);
    }

    void writeString(const QString& text)
    {
        if (isAscii(text)) {
            appendMarker(kAsciiMarker, uint64_t(text.size()));
            for (QChar c : text)
                bytes_.push_back(uint8_t(c.unicode()));
            return;
        }
        appendMarker(kUtf16Marker, uint64_t(text.size()));
        for (QChar c : text)
            appendBigEndian(c.unicode(), 2);
    }

    void writeObject(const Object& object)
    {
        if (object.key) {
            writeString(*object.key);
            return;
        }
        const PL& node = *object.node;
        switch (node.type()) {
        case Type::Boolean:
            bytes_.push_back(uint8_t(node.booleanValue() ? kTrueMarker : kFalseMarker));
            break;
        // Integers below 2^32 take the fewest bytes (read unsigned); others, negative ones
        // included, take eight (read signed).
        case Type::Integer: {
            const int64_t value = node.integerValue();
            appendInteger(uint64_t(value), value < 0 ? 8 : widthOf(uint64_t(value)));
            break;
        }
        case Type::Real:
            if (node.isSinglePrecision()) {
                const float single = float(node.realValue());
                uint32_t bits;
                std::memcpy(&bits, &single, sizeof bits);
                bytes_.push_back(uint8_t(kSingleMarker));
                appendBigEndian(bits, 4);
            } else {
                bytes_.push_back(uint8_t(kDoubleMarker));
                appendBigEndian(bitsOf(node.realValue()), 8);
            }
            break;
        case Type::Date:
            bytes_.push_back(uint8_t(kDateMarker));
            appendBigEndian(bitsOf(node.dateValue()), 8);
            break;
        case Type::Data:
            appendMarker(kDataMarker, uint64_t(node.dataValue().size()));
            bytes_.insert(bytes_.end(), node.dataValue().begin(), node.dataValue().end());
            break;
        case Type::String:
            writeString(node.stringValue());
            break;
        case Type::Uid: {
            const unsigned width = widthOf(node.uidValue());
            bytes_.push_back(uint8_t(kUidMarker | (width - 1)));
            appendBigEndian(node.uidValue(), width);
            break;
        }
        case Type::Array:
            appendMarker(kArrayMarker, node.arrayValue().size());
            appendRefs(object.firstRef, node.arrayValue().size());
            break;
        case Type::Dictionary:
            appendMarker(kDictionaryMarker, node.dictionaryValue().size());
            appendRefs(object.firstRef, 2 * node.dictionaryValue().size());
            break;
        }
    }

    std::vector<Object> objects_;
    std::vector<uint64_t> refs_;
    std::unordered_map<bool, uint64_t> booleans_;
    std::unordered_map<int64_t, uint64_t> integers_;
    std::unordered_map<uint64_t, uint64_t> singles_;
    std::unordered_map<uint64_t, uint64_t> doubles_;
    std::unordered_map<uint64_t, uint64_t> dates_;
    std::unordered_map<uint64_t, uint64_t> uids_;
    std::vector<uint64_t> uidTable_;
    std::unordered_map<QString, uint64_t> strings_;
    std::unordered_map<const void*, uint64_t> containers_;
    unsigned refSize_ = 1;
    std::vector<uint8_t> bytes_;
};

} // namespace

QByteArray ArchivePropertyListWriter::writeBinary(const ArchivePropertyList& root)
{
    return BinaryWriter().write(root);
}
