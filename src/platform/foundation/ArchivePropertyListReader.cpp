#include "platform/foundation/ArchivePropertyListReader.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace {

using Node = ArchivePropertyList::Node;
using PL = ArchivePropertyList;

constexpr char kBinaryMagic[] = "bplist00";
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kTrailerSize = 32;
// 2001-01-01T00:00:00Z in Unix seconds.
constexpr qint64 kReferenceDateUnixSeconds = 978307200;

} // namespace

// The bytes of a binary list: held whole, or read from a file a page at a time with the pages
// last used kept, so that a large file is never resident whole while it is read. A file cut
// short meanwhile reads as zeros: the parser then finds a malformed list, never a fault.
class PropertyListBytes {
public:
    static constexpr uint64_t kPageSize = 64 * 1024;
    static constexpr size_t kPageCount = 8;

    explicit PropertyListBytes(const QByteArray& bytes)
        : whole_(bytes)
        , wholeBytes_(reinterpret_cast<const uint8_t*>(whole_.constData()))
        , size_(uint64_t(bytes.size()))
    {
    }
    explicit PropertyListBytes(QFile& file)
        : file_(&file)
        , size_(uint64_t(std::max<qint64>(file.size(), 0)))
    {
        recent_ = &pageAt(0);
        recentInTable_ = recent_;
        previous_ = recent_;
    }

    uint64_t size() const { return size_; }

    uint8_t at(uint64_t offset) { return *bytes(offset, 1); }

    // `length` bytes (at most kSmallRead) from offset, which the caller has checked lie inside
    // the list; valid until the next read. Reads run along a page mostly: the page of the last
    // read is looked at first, and the offset table's reads have a last page of their own.
    static constexpr unsigned kSmallRead = 16;
    const uint8_t* bytes(uint64_t offset, unsigned length) { return bytes(offset, length, recent_); }
    const uint8_t* tableBytes(uint64_t offset, unsigned length) { return bytes(offset, length, recentInTable_); }

    // The bytes of a range, valid until the next read: in place when they lie within one page.
    QByteArrayView view(uint64_t offset, uint64_t length)
    {
        if (!file_)
            return QByteArrayView(whole_).sliced(qsizetype(offset), qsizetype(length));
        if (length == 0)
            return {};
        if (offset % kPageSize + length <= kPageSize) {
            const uint8_t* start = bytes(offset, 1);
            return QByteArrayView(start, qsizetype(length));
        }
        scratch_ = range(offset, length);
        return scratch_;
    }

    QByteArray range(uint64_t offset, uint64_t length)
    {
        if (!file_)
            return whole_.mid(qsizetype(offset), qsizetype(length));
        QByteArray bytes = readAt(offset, qsizetype(length));
        bytes.resize(qsizetype(length), '\0');
        return bytes;
    }

private:
    struct Page;

    const uint8_t* bytes(uint64_t offset, unsigned length, Page*& recent)
    {
        if (!file_)
            return wholeBytes_ + offset;
        const uint64_t within = offset - recent->start;
        if (within <= kPageSize - length)
            return recent->bytes.data() + within;
        if (offset % kPageSize <= kPageSize - length) {
            // Records refer to numbers and strings stored once near the start: reads go back
            // and forth between two pages, so the one before the last is looked at next.
            if (offset - previous_->start > kPageSize - 1)
                previous_ = &pageAt(offset - offset % kPageSize);
            std::swap(recent, previous_);
            return recent->bytes.data() + offset % kPageSize;
        }
        for (unsigned i = 0; i < length; ++i)
            straddling_[i] = at(offset + i);
        return straddling_.data();
    }

    // A whole page, zeros past the end of the file.
    struct Page {
        uint64_t start = UINT64_MAX;
        std::vector<uint8_t> bytes;
        uint64_t lastUse = 0;
    };

    // Where each page of the file is held, if it is: found without a search.
    Page& pageAt(uint64_t start)
    {
        ++uses_;
        const size_t number = size_t(start / kPageSize);
        if (number >= heldIn_.size())
            heldIn_.resize(number + 1, kNotHeld);
        if (heldIn_[number] != kNotHeld) {
            Page& page = pages_[heldIn_[number]];
            page.lastUse = uses_;
            return page;
        }
        Page* oldest = &pages_.front();
        for (Page& page : pages_) {
            if (page.lastUse < oldest->lastUse)
                oldest = &page;
        }
        if (oldest->start != UINT64_MAX)
            heldIn_[size_t(oldest->start / kPageSize)] = kNotHeld;
        const QByteArray read = readAt(start, qsizetype(kPageSize));
        oldest->start = start;
        oldest->bytes.resize(kPageSize);
        std::memcpy(oldest->bytes.data(), read.constData(), size_t(read.size()));
        std::fill(oldest->bytes.begin() + read.size(), oldest->bytes.end(), 0);
        oldest->lastUse = uses_;
        heldIn_[number] = uint8_t(oldest - pages_.data());
        return *oldest;
    }

    QByteArray readAt(uint64_t offset, qsizetype length)
    {
        if (!file_->seek(qint64(offset)))
            return {};
        return file_->read(length);
    }

    const QByteArray whole_;
    const uint8_t* wholeBytes_ = nullptr;
    QFile* file_ = nullptr;
    uint64_t size_;
    std::array<Page, kPageCount> pages_;
    static constexpr uint8_t kNotHeld = UINT8_MAX;
    std::vector<uint8_t> heldIn_;
    Page* recent_ = &pages_.front();
    Page* recentInTable_ = &pages_.front();
    Page* previous_ = &pages_.front();
    uint64_t uses_ = 0;
    std::array<uint8_t, kSmallRead> straddling_{};
    QByteArray scratch_;
};

// Parses a binary list. Keeping objects, every object is parsed once and shared by all that
// refer to it. Otherwise each is parsed anew when asked for and dropped by the caller (only
// strings, the keys and class names that every record repeats, are kept), every node is
// charged to a budget so that shared objects cannot make the reads explode, and nesting is
// bounded by the depth alone.
class BinaryPropertyListParser {
public:
    using Item = BinaryPropertyListObjects::Item;

    BinaryPropertyListParser(PropertyListBytes& bytes, bool keepsObjects, uint64_t nodeBudget)
        : bytes_(bytes)
        , size_(bytes.size())
        , keepsObjects_(keepsObjects)
        , budget_(nodeBudget)
    {
    }

    bool open()
    {
        if (size_ < uint64_t(kMagicSize + kTrailerSize) || bytes_.range(0, kMagicSize) != kBinaryMagic)
            return false;
        const uint64_t trailer = size_ - kTrailerSize;
        offsetSize_ = bytes_.at(trailer + 6);
        refSize_ = bytes_.at(trailer + 7);
        const uint64_t objectCount = bigEndian(trailer + 8, 8);
        top_ = bigEndian(trailer + 16, 8);
        offsetTable_ = bigEndian(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            return false;
        if (objectCount == 0 || top_ >= objectCount || offsetTable_ < uint64_t(kMagicSize) || offsetTable_ > trailer)
            return false;
        if (objectCount > (trailer - offsetTable_) / offsetSize_)
            return false;
        objectCount_ = objectCount;
        visiting_.assign(objectCount, false);
        if (keepsObjects_) {
            cache_.assign(objectCount, nullptr);
            height_.assign(objectCount, 0);
        }
        return true;
    }

    uint64_t top() const { return top_; }

    Node object(uint64_t index, int depth)
    {
        if (index >= objectCount_ || depth > ArchivePropertyListReader::kMaxDepth || visiting_[index])
            return nullptr;
        if (keepsObjects_ && cache_[index])
            return depth + height_[index] <= ArchivePropertyListReader::kMaxDepth ? cache_[index] : nullptr;
        if (!keepsObjects_) {
            if (const auto known = strings_.find(index); known != strings_.end())
                return known->second;
            if (budget_ == 0)
                return nullptr;
            --budget_;
        }
        const auto found = item(index);
        if (!found)
            return nullptr;
        visiting_[index] = true;
        parsedHeight_ = 0;
        Node node = nodeOf(*found, depth);
        visiting_[index] = false;
        if (keepsObjects_) {
            cache_[index] = node;
            height_[index] = parsedHeight_;
        } else if (node && node->isType(PL::Type::String)) {
            strings_.emplace(index, node);
        }
        return node;
    }

    // The object indices an array refers to, unparsed; nothing when the object is no array.
    std::optional<std::vector<uint64_t>> arrayItems(uint64_t index)
    {
        const auto found = item(index);
        std::vector<uint64_t> items;
        if (!found || found->type != PL::Type::Array || !references(*found, items))
            return std::nullopt;
        return items;
    }

    // The keys of a dictionary with the object indices of their values, unparsed.
    std::optional<std::vector<std::pair<QString, uint64_t>>> dictionaryItems(uint64_t index)
    {
        const auto found = item(index);
        std::vector<uint64_t> refs;
        if (!found || found->type != PL::Type::Dictionary || !references(*found, refs))
            return std::nullopt;
        std::vector<std::pair<QString, uint64_t>> items;
        for (uint64_t i = 0; i < found->count; ++i) {
            const Node key = object(refs[i], 1);
            if (!key || key->type() != PL::Type::String)
                return std::nullopt;
            items.emplace_back(key->stringValue(), refs[i + found->count]);
        }
        return items;
    }

    // The numbers, strings and UIDs that records share are stored once and read again and
    // again: the last item read for each slot of a small table is kept.
    std::optional<Item> item(uint64_t index)
    {
        RecentItem& recent = recentItems_[index % recentItems_.size()];
        if (recent.index != index) {
            recent.item = itemOf(index);
            recent.index = index;
        }
        return recent.item;
    }

    std::optional<Item> itemOf(uint64_t index)
    {
        const std::optional<uint64_t> offset = offsetOf(index);
        return offset ? itemAt(*offset) : std::nullopt;
    }

    // The references in an archive's arrays are UIDs, most of them read once: read straight
    // from their bytes, without the table of recent items.
    std::optional<uint64_t> uid(uint64_t index)
    {
        const std::optional<uint64_t> offset = offsetOf(index);
        const uint8_t marker = offset ? bytes_.at(*offset) : 0;
        return marker >> 4 == 0x8 ? uidAt(*offset, marker & 0x0F) : std::nullopt;
    }

    // A dictionary gives its keys, then its values.
    bool references(const Item& container, std::vector<uint64_t>& indices)
    {
        if (container.type != PL::Type::Array && container.type != PL::Type::Dictionary)
            return false;
        indices.resize(referenceCount(container));
        // Read in place: the references of a container lie side by side.
        const auto* bytes = reinterpret_cast<const uint8_t*>(referenceBytes(container).data());
        for (uint64_t& index : indices) {
            index = bigEndian(bytes, refSize_);
            bytes += refSize_;
        }
        return true;
    }

    QByteArrayView referenceBytes(const Item& container)
    {
        return bytes_.view(container.start, referenceCount(container) * refSize_);
    }

    QString string(const Item& item)
    {
        if (!item.isUtf16)
            return QString::fromLatin1(bytes_.view(item.start, item.count));
        QString text(qsizetype(item.count), Qt::Uninitialized);
        for (uint64_t i = 0; i < item.count; ++i)
            text[qsizetype(i)] = QChar(char16_t(bigEndian(item.start + 2 * i, 2)));
        return text;
    }

    QByteArray data(const Item& item) { return bytes_.range(item.start, item.count); }

    // A show's records share a few dozen keys: the last string kept for each slot of a small
    // table is found without a lookup in the map.
    const QString* keptString(uint64_t index)
    {
        KeptSlot& slot = recentlyKept_[index % recentlyKept_.size()];
        if (slot.index == index)
            return slot.string;
        const QString* string = keptStringOf(index);
        if (string)
            slot = {index, string};
        return string;
    }

private:
    struct RecentItem {
        uint64_t index = UINT64_MAX;
        std::optional<Item> item;
    };

    struct KeptSlot {
        uint64_t index = UINT64_MAX;
        const QString* string = nullptr;
    };

    static uint64_t referenceCount(const Item& container)
    {
        return container.type == PL::Type::Dictionary ? container.count * 2 : container.count;
    }

    const QString* keptStringOf(uint64_t index)
    {
        if (const auto known = keptStrings_.find(index); known != keptStrings_.end())
            return &known->second;
        const auto found = item(index);
        if (!found || found->type != PL::Type::String)
            return nullptr;
        return &keptStrings_.emplace(index, string(*found)).first->second;
    }

    // Widths of 1, 2, 4 and 8 bytes (nearly every offset, reference and number) read in one go.
    static uint64_t bigEndian(const uint8_t* bytes, unsigned width)
    {
        switch (width) {
        case 1:
            return bytes[0];
        case 2:
            return qFromBigEndian<uint16_t>(bytes);
        case 4:
            return qFromBigEndian<uint32_t>(bytes);
        case 8:
            return qFromBigEndian<uint64_t>(bytes);
        default: {
            uint64_t value = 0;
            for (unsigned i = 0; i < width; ++i)
                value = (value << 8) | bytes[i];
            return value;
        }
        }
    }

    uint64_t bigEndian(uint64_t offset, unsigned width) const { return bigEndian(bytes_.bytes(offset, width), width); }

    bool inObjectArea(uint64_t offset, uint64_t length) const
    {
        return offset <= offsetTable_ && length <= offsetTable_ - offset;
    }

    int heightOf(uint64_t index) const { return keepsObjects_ ? height_[index] : 0; }

    std::optional<uint64_t> offsetOf(uint64_t index) const
    {
        if (index >= objectCount_)
            return std::nullopt;
        const uint64_t offset
            = bigEndian(bytes_.tableBytes(offsetTable_ + index * offsetSize_, offsetSize_), offsetSize_);
        if (offset < uint64_t(kMagicSize) || offset >= offsetTable_)
            return std::nullopt;
        return offset;
    }

    // A UID's marker gives its width less one in the low nibble.
    std::optional<uint64_t> uidAt(uint64_t offset, unsigned low) const
    {
        const unsigned width = low + 1u;
        if (width > 8 || !inObjectArea(offset + 1, width))
            return std::nullopt;
        return bigEndian(offset + 1, width);
    }

    // The element count of a variable-length object: the marker's low nibble, or an integer
    // object right after the marker when the nibble is 0xF.
    std::optional<uint64_t> count(uint64_t& offset)
    {
        const uint8_t low = bytes_.at(offset) & 0x0F;
        ++offset;
        if (low != 0x0F)
            return low;
        if (!inObjectArea(offset, 1) || (bytes_.at(offset) & 0xF0) != 0x10)
            return std::nullopt;
        const unsigned width = 1u << (bytes_.at(offset) & 0x0F);
        ++offset;
        if (width > 8 || !inObjectArea(offset, width))
            return std::nullopt;
        const uint64_t value = bigEndian(offset, width);
        offset += width;
        return value;
    }

    // Every count is checked against the bytes it needs before anything is read.
    std::optional<Item> itemAt(uint64_t offset)
    {
        const uint8_t marker = bytes_.at(offset);
        const unsigned low = marker & 0x0F;
        Item item;
        switch (marker >> 4) {
        case 0x0:
            if (marker != 0x08 && marker != 0x09)
                return std::nullopt;
            item.type = PL::Type::Boolean;
            item.integer = marker == 0x09;
            return item;
        case 0x1: {
            const unsigned width = 1u << low;
            if (width > 16 || !inObjectArea(offset + 1, width))
                return std::nullopt;
            // 16-byte integers hold values above the signed 64-bit range; keep their low half.
            item.type = PL::Type::Integer;
            item.integer = static_cast<int64_t>(bigEndian(offset + 1 + (width == 16 ? 8 : 0), std::min(width, 8u)));
            return item;
        }
        case 0x2: {
            const unsigned width = 1u << low;
            if ((width != 4 && width != 8) || !inObjectArea(offset + 1, width))
                return std::nullopt;
            item.type = PL::Type::Real;
            item.isSinglePrecision = width == 4;
            item.real = width == 4 ? floatAt(offset + 1) : doubleAt(offset + 1);
            return item;
        }
        case 0x3:
            if (marker != 0x33 || !inObjectArea(offset + 1, 8))
                return std::nullopt;
            item.type = PL::Type::Date;
            item.real = doubleAt(offset + 1);
            return item;
        case 0x4:
            return counted(PL::Type::Data, offset, 1);
        case 0x5:
            return counted(PL::Type::String, offset, 1);
        case 0x6: {
            auto text = counted(PL::Type::String, offset, 2);
            if (text)
                text->isUtf16 = true;
            return text;
        }
        case 0x8: {
            const std::optional<uint64_t> uid = uidAt(offset, low);
            if (!uid)
                return std::nullopt;
            item.type = PL::Type::Uid;
            item.integer = static_cast<int64_t>(*uid);
            return item;
        }
        case 0xA:
            return counted(PL::Type::Array, offset, refSize_);
        case 0xD:
            return counted(PL::Type::Dictionary, offset, 2 * refSize_);
        default:
            return std::nullopt;
        }
    }

    // An object of `count` units of `unitSize` bytes each after its marker and count.
    std::optional<Item> counted(PL::Type type, uint64_t offset, unsigned unitSize)
    {
        const auto length = count(offset);
        if (!length || *length > size_ / unitSize || !inObjectArea(offset, *length * unitSize))
            return std::nullopt;
        Item item;
        item.type = type;
        item.count = *length;
        item.start = offset;
        return item;
    }

    double doubleAt(uint64_t offset) const
    {
        const uint64_t raw = bigEndian(offset, 8);
        double value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

    float floatAt(uint64_t offset) const
    {
        const uint32_t raw = uint32_t(bigEndian(offset, 4));
        float value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

    Node nodeOf(const Item& item, int depth)
    {
        switch (item.type) {
        case PL::Type::Boolean:
            return PL::boolean(item.integer != 0);
        case PL::Type::Integer:
            return PL::integer(item.integer);
        case PL::Type::Real:
            return PL::real(item.real, item.isSinglePrecision);
        case PL::Type::Date:
            return PL::date(item.real);
        case PL::Type::Uid:
            return PL::uid(uint64_t(item.integer));
        case PL::Type::String:
            return PL::string(string(item));
        case PL::Type::Data:
            return PL::data(data(item));
        case PL::Type::Array:
            return array(item, depth);
        case PL::Type::Dictionary:
            return dictionary(item, depth);
        }
        return nullptr;
    }

    Node array(const Item& item, int depth)
    {
        std::vector<uint64_t> refs;
        references(item, refs);
        PL::Array items;
        items.reserve(refs.size());
        int height = 0;
        for (uint64_t ref : refs) {
            Node child = object(ref, depth + 1);
            if (!child)
                return nullptr;
            height = std::max(height, heightOf(ref) + 1);
            items.push_back(std::move(child));
        }
        parsedHeight_ = height;
        return PL::array(std::move(items));
    }

    Node dictionary(const Item& item, int depth)
    {
        std::vector<uint64_t> refs;
        references(item, refs);
        PL::Dictionary entries;
        entries.reserve(item.count);
        int height = 0;
        for (uint64_t i = 0; i < item.count; ++i) {
            const uint64_t valueRef = refs[i + item.count];
            Node key = object(refs[i], depth + 1);
            Node value = object(valueRef, depth + 1);
            if (!key || !value || key->type() != PL::Type::String)
                return nullptr;
            height = std::max(height, heightOf(valueRef) + 1);
            entries.emplace_back(key->stringValue(), std::move(value));
        }
        parsedHeight_ = height;
        return PL::dictionary(std::move(entries));
    }

    PropertyListBytes& bytes_;
    uint64_t size_;
    bool keepsObjects_;
    uint64_t budget_;
    unsigned offsetSize_ = 0;
    unsigned refSize_ = 0;
    uint64_t offsetTable_ = 0;
    uint64_t objectCount_ = 0;
    uint64_t top_ = 0;
    std::vector<Node> cache_;
    std::vector<bool> visiting_;
    // Height of each parsed object's subtree, so that a shared object reached again deeper
    // down cannot push the nesting past the bound.
    std::vector<int> height_;
    int parsedHeight_ = 0;
    std::unordered_map<uint64_t, Node> strings_;
    std::unordered_map<uint64_t, QString> keptStrings_;
    std::array<KeptSlot, 64> recentlyKept_;
    std::array<RecentItem, 1024> recentItems_;
};

namespace {

class XmlReader {
public:
    XmlReader(const QByteArray& bytes, ArchivePropertyListReader::DeepNesting deepNesting)
        : xml_(bytes)
        , deepNesting_(deepNesting)
    {
    }

    Node read()
    {
        if (!nextElement() || xml_.name() != u"plist" || !nextElement())
            return nullptr;
        Node root = value(0);
        if (!root || xml_.hasError())
            return nullptr;
        return root;
    }

private:
    bool nextElement()
    {
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::Invalid)
                return false;
        }
        return false;
    }

    // Reads the element the reader stands on, up to and including its end tag.
    Node value(int depth)
    {
        if (depth > ArchivePropertyListReader::kMaxDepth)
            return deepNesting_ == ArchivePropertyListReader::DeepNesting::CutOut ? cutOut() : nullptr;
        const QString name = xml_.name().toString();
        if (name == u"array")
            return array(depth);
        if (name == u"dict")
            return dictionary(depth);
        if (name == u"true" || name == u"false") {
            xml_.skipCurrentElement();
            return PL::boolean(name == u"true");
        }
        const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError())
            return nullptr;
        if (name == u"string")
            return PL::string(text);
        if (name == u"integer")
            return integer(text.trimmed());
        if (name == u"real")
            return real(text.trimmed());
        if (name == u"data")
            return data(text);
        if (name == u"date")
            return date(text.trimmed());
        return nullptr;
    }

    // The element skipped whole, an empty array in its place.
    Node cutOut()
    {
        xml_.skipCurrentElement();
        return xml_.hasError() ? nullptr : PL::array({});
    }

    Node array(int depth)
    {
        PL::Array items;
        while (nextElement()) {
            Node item = value(depth + 1);
            if (!item)
                return nullptr;
            items.push_back(std::move(item));
        }
        return xml_.hasError() ? nullptr : PL::array(std::move(items));
    }

    Node dictionary(int depth)
    {
        PL::Dictionary entries;
        while (nextElement()) {
            if (xml_.name() != u"key")
                return nullptr;
            const QString key = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (xml_.hasError() || !nextElement())
                return nullptr;
            Node item = value(depth + 1);
            if (!item)
                return nullptr;
            entries.emplace_back(key, std::move(item));
        }
        if (xml_.hasError())
            return nullptr;
        // XML has no UID type; keyed archives write one as a dictionary holding only "CF$UID".
        if (entries.size() == 1 && entries[0].first == u"CF$UID" && entries[0].second->isType(PL::Type::Integer)
            && entries[0].second->integerValue() >= 0)
            return PL::uid(uint64_t(entries[0].second->integerValue()));
        return PL::dictionary(std::move(entries));
    }

    static Node integer(const QString& text)
    {
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok, 0);
        if (ok)
            return PL::integer(value);
        const qulonglong unsignedValue = text.toULongLong(&ok, 0);
        return ok ? PL::integer(static_cast<int64_t>(unsignedValue)) : nullptr;
    }

    static Node real(const QString& text)
    {
        if (text == u"nan")
            return PL::real(std::nan(""));
        if (text == u"+infinity" || text == u"inf")
            return PL::real(HUGE_VAL);
        if (text == u"-infinity" || text == u"-inf")
            return PL::real(-HUGE_VAL);
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? PL::real(value) : nullptr;
    }

    static Node data(const QString& text)
    {
        auto decoded = QByteArray::fromBase64Encoding(text.toLatin1().simplified().replace(' ', ""));
        return decoded ? PL::data(*decoded) : nullptr;
    }

    static Node date(const QString& text)
    {
        const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
        if (!when.isValid())
            return nullptr;
        const double seconds = double(when.toSecsSinceEpoch() - kReferenceDateUnixSeconds);
        return PL::date(seconds);
    }

    QXmlStreamReader xml_;
    const ArchivePropertyListReader::DeepNesting deepNesting_;
};

} // namespace

ArchivePropertyList::Node ArchivePropertyListReader::read(const QByteArray& bytes)
{
    if (bytes.startsWith(kBinaryMagic))
        return readBinary(bytes);
    return readXml(bytes);
}

ArchivePropertyList::Node ArchivePropertyListReader::readBinary(const QByteArray& bytes)
{
    if (bytes.size() > kMaxBytes)
        return nullptr;
    PropertyListBytes whole(bytes);
    BinaryPropertyListParser parser(whole, true, UINT64_MAX);
    return parser.open() ? parser.object(parser.top(), 0) : nullptr;
}

BinaryPropertyListObjects::BinaryPropertyListObjects(const QByteArray& bytes, uint64_t nodeBudget)
    : BinaryPropertyListObjects(std::make_unique<PropertyListBytes>(bytes), nodeBudget)
{
}

BinaryPropertyListObjects::BinaryPropertyListObjects(QFile& file, uint64_t nodeBudget)
    : BinaryPropertyListObjects(std::make_unique<PropertyListBytes>(file), nodeBudget)
{
}

BinaryPropertyListObjects::BinaryPropertyListObjects(std::unique_ptr<PropertyListBytes> bytes, uint64_t nodeBudget)
    : bytes_(std::move(bytes))
    , parser_(std::make_unique<BinaryPropertyListParser>(*bytes_, false, nodeBudget))
{
    valid_ = bytes_->size() <= uint64_t(ArchivePropertyListReader::kMaxBytes) && parser_->open();
}

BinaryPropertyListObjects::~BinaryPropertyListObjects() = default;

uint64_t BinaryPropertyListObjects::top() const
{
    return parser_->top();
}

ArchivePropertyList::Node BinaryPropertyListObjects::object(uint64_t index)
{
    return valid_ ? parser_->object(index, 0) : nullptr;
}

std::optional<std::vector<uint64_t>> BinaryPropertyListObjects::arrayItems(uint64_t index)
{
    return valid_ ? parser_->arrayItems(index) : std::nullopt;
}

std::optional<std::vector<std::pair<QString, uint64_t>>> BinaryPropertyListObjects::dictionaryItems(uint64_t index)
{
    return valid_ ? parser_->dictionaryItems(index) : std::nullopt;
}

std::optional<BinaryPropertyListObjects::Item> BinaryPropertyListObjects::item(uint64_t index)
{
    return valid_ ? parser_->item(index) : std::nullopt;
}

std::optional<uint64_t> BinaryPropertyListObjects::uid(uint64_t index)
{
    return valid_ ? parser_->uid(index) : std::nullopt;
}

bool BinaryPropertyListObjects::references(const Item& container, std::vector<uint64_t>& indices)
{
    return valid_ && parser_->references(container, indices);
}

QByteArrayView BinaryPropertyListObjects::referenceBytes(const Item& container)
{
    const bool isContainer = container.type == PL::Type::Array || container.type == PL::Type::Dictionary;
    return valid_ && isContainer ? parser_->referenceBytes(container) : QByteArrayView();
}

QString BinaryPropertyListObjects::string(const Item& string)
{
    return valid_ ? parser_->string(string) : QString();
}

QByteArray BinaryPropertyListObjects::data(const Item& data)
{
    return valid_ ? parser_->data(data) : QByteArray();
}

const QString* BinaryPropertyListObjects::keptString(uint64_t index)
{
    return valid_ ? parser_->keptString(index) : nullptr;
}

ArchivePropertyList::Node ArchivePropertyListReader::readXml(const QByteArray& bytes, DeepNesting deepNesting)
{
    if (bytes.size() > kMaxXmlBytes)
        return nullptr;
    return XmlReader(bytes, deepNesting).read();
}
