#include "platform/foundation/ArchivePropertyListReader.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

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
    static constexpr qsizetype kPageSize = 64 * 1024;
    static constexpr size_t kPageCount = 8;

    explicit PropertyListBytes(const QByteArray& bytes)
        : whole_(bytes)
        , size_(uint64_t(bytes.size()))
    {
    }
    explicit PropertyListBytes(QFile& file)
        : file_(&file)
        , size_(uint64_t(std::max<qint64>(file.size(), 0)))
    {
    }

    uint64_t size() const { return size_; }

    uint8_t at(uint64_t offset)
    {
        if (!file_)
            return uint8_t(whole_[qsizetype(offset)]);
        // Reads run along a page mostly: the page of the last read is looked at first.
        if (offset < recent_->start || offset - recent_->start >= uint64_t(kPageSize))
            recent_ = &pageAt(offset - offset % kPageSize);
        const uint64_t within = offset - recent_->start;
        return within < uint64_t(recent_->bytes.size()) ? uint8_t(recent_->bytes[qsizetype(within)]) : 0;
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
    struct Page {
        uint64_t start = UINT64_MAX;
        QByteArray bytes;
        uint64_t lastUse = 0;
    };

    Page& pageAt(uint64_t start)
    {
        ++uses_;
        Page* oldest = &pages_.front();
        for (Page& page : pages_) {
            if (page.start == start) {
                page.lastUse = uses_;
                return page;
            }
            if (page.lastUse < oldest->lastUse)
                oldest = &page;
        }
        oldest->start = start;
        oldest->bytes = readAt(start, kPageSize);
        oldest->lastUse = uses_;
        return *oldest;
    }

    QByteArray readAt(uint64_t offset, qsizetype length)
    {
        if (!file_->seek(qint64(offset)))
            return {};
        return file_->read(length);
    }

    const QByteArray whole_;
    QFile* file_ = nullptr;
    uint64_t size_;
    std::array<Page, kPageCount> pages_;
    Page* recent_ = &pages_.front();
    uint64_t uses_ = 0;
};

// Parses a binary list. Keeping objects, every object is parsed once and shared by all that
// refer to it. Otherwise each is parsed anew when asked for and dropped by the caller (only
// strings, the keys and class names that every record repeats, are kept), every node is
// charged to a budget so that shared objects cannot make the reads explode, and nesting is
// bounded by the depth alone.
class BinaryPropertyListParser {
public:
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
        const auto offset = offsetOf(index);
        if (!offset)
            return nullptr;
        visiting_[index] = true;
        parsedHeight_ = 0;
        Node node = parse(*offset, depth);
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
        auto offset = offsetOf(index);
        if (!offset || (bytes_.at(*offset) >> 4) != 0xA)
            return std::nullopt;
        const auto length = count(*offset);
        return length ? references(*offset, *length) : std::nullopt;
    }

    // The keys of a dictionary with the object indices of their values, unparsed.
    std::optional<std::vector<std::pair<QString, uint64_t>>> dictionaryItems(uint64_t index)
    {
        auto offset = offsetOf(index);
        if (!offset || (bytes_.at(*offset) >> 4) != 0xD)
            return std::nullopt;
        const auto length = count(*offset);
        if (!length || *length > size_)
            return std::nullopt;
        const auto refs = references(*offset, *length * 2);
        if (!refs)
            return std::nullopt;
        std::vector<std::pair<QString, uint64_t>> items;
        for (uint64_t i = 0; i < *length; ++i) {
            const Node key = object((*refs)[i], 1);
            if (!key || key->type() != PL::Type::String)
                return std::nullopt;
            items.emplace_back(key->stringValue(), (*refs)[i + *length]);
        }
        return items;
    }

private:
    uint64_t bigEndian(uint64_t offset, unsigned width) const
    {
        uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i)
            value = (value << 8) | bytes_.at(offset + i);
        return value;
    }

    bool inObjectArea(uint64_t offset, uint64_t length) const
    {
        return offset <= offsetTable_ && length <= offsetTable_ - offset;
    }

    std::optional<uint64_t> offsetOf(uint64_t index) const
    {
        if (index >= objectCount_)
            return std::nullopt;
        const uint64_t offset = bigEndian(offsetTable_ + index * offsetSize_, offsetSize_);
        if (offset < uint64_t(kMagicSize) || offset >= offsetTable_)
            return std::nullopt;
        return offset;
    }

    int heightOf(uint64_t index) const { return keepsObjects_ ? height_[index] : 0; }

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

    Node parse(uint64_t offset, int depth)
    {
        const uint8_t marker = bytes_.at(offset);
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09)
                return PL::boolean(marker == 0x09);
            return nullptr;
        case 0x1:
            return integer(offset);
        case 0x2:
            return real(offset);
        case 0x3:
            if (marker != 0x33 || !inObjectArea(offset + 1, 8))
                return nullptr;
            return PL::date(doubleAt(offset + 1));
        case 0x4:
            return data(offset);
        case 0x5:
            return asciiString(offset);
        case 0x6:
            return utf16String(offset);
        case 0x8: {
            const unsigned width = (marker & 0x0F) + 1u;
            if (width > 8 || !inObjectArea(offset + 1, width))
                return nullptr;
            return PL::uid(bigEndian(offset + 1, width));
        }
        case 0xA:
            return array(offset, depth);
        case 0xD:
            return dictionary(offset, depth);
        default:
            return nullptr;
        }
    }

    Node integer(uint64_t offset)
    {
        const unsigned width = 1u << (bytes_.at(offset) & 0x0F);
        if (width > 16 || !inObjectArea(offset + 1, width))
            return nullptr;
        // 16-byte integers hold values above the signed 64-bit range; keep their low half.
        const uint64_t start = offset + 1 + (width == 16 ? 8 : 0);
        const uint64_t raw = bigEndian(start, width == 16 ? 8 : width);
        return PL::integer(static_cast<int64_t>(raw));
    }

    double doubleAt(uint64_t offset) const
    {
        const uint64_t raw = bigEndian(offset, 8);
        double value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

    Node real(uint64_t offset)
    {
        const unsigned width = 1u << (bytes_.at(offset) & 0x0F);
        if (width == 4 && inObjectArea(offset + 1, 4)) {
            const uint32_t raw = uint32_t(bigEndian(offset + 1, 4));
            float value;
            std::memcpy(&value, &raw, sizeof value);
            return PL::real(value, true);
        }
        if (width == 8 && inObjectArea(offset + 1, 8))
            return PL::real(doubleAt(offset + 1));
        return nullptr;
    }

    Node data(uint64_t offset)
    {
        const auto length = count(offset);
        if (!length || !inObjectArea(offset, *length))
            return nullptr;
        return PL::data(bytes_.range(offset, *length));
    }

    Node asciiString(uint64_t offset)
    {
        const auto length = count(offset);
        if (!length || !inObjectArea(offset, *length))
            return nullptr;
        return PL::string(QString::fromLatin1(bytes_.range(offset, *length)));
    }

    Node utf16String(uint64_t offset)
    {
        const auto length = count(offset);
        if (!length || *length > size_ / 2 || !inObjectArea(offset, *length * 2))
            return nullptr;
        QString text(qsizetype(*length), Qt::Uninitialized);
        for (uint64_t i = 0; i < *length; ++i)
            text[qsizetype(i)] = QChar(char16_t(bigEndian(offset + 2 * i, 2)));
        return PL::string(text);
    }

    std::optional<std::vector<uint64_t>> references(uint64_t& offset, uint64_t howMany)
    {
        if (howMany > size_ / refSize_ || !inObjectArea(offset, howMany * refSize_))
            return std::nullopt;
        std::vector<uint64_t> refs(howMany);
        for (auto& ref : refs) {
            ref = bigEndian(offset, refSize_);
            offset += refSize_;
        }
        return refs;
    }

    Node array(uint64_t offset, int depth)
    {
        const auto length = count(offset);
        if (!length)
            return nullptr;
        const auto refs = references(offset, *length);
        if (!refs)
            return nullptr;
        PL::Array items;
        items.reserve(refs->size());
        int height = 0;
        for (uint64_t ref : *refs) {
            Node item = object(ref, depth + 1);
            if (!item)
                return nullptr;
            height = std::max(height, heightOf(ref) + 1);
            items.push_back(std::move(item));
        }
        parsedHeight_ = height;
        return PL::array(std::move(items));
    }

    Node dictionary(uint64_t offset, int depth)
    {
        const auto length = count(offset);
        if (!length || *length > size_)
            return nullptr;
        const auto refs = references(offset, *length * 2);
        if (!refs)
            return nullptr;
        PL::Dictionary entries;
        entries.reserve(*length);
        int height = 0;
        for (uint64_t i = 0; i < *length; ++i) {
            const uint64_t valueRef = (*refs)[i + *length];
            Node key = object((*refs)[i], depth + 1);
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
};

namespace {

class XmlReader {
public:
    explicit XmlReader(const QByteArray& bytes)
        : xml_(bytes)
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
            return nullptr;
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

ArchivePropertyList::Node ArchivePropertyListReader::readXml(const QByteArray& bytes)
{
    if (bytes.size() > kMaxXmlBytes)
        return nullptr;
    return XmlReader(bytes).read();
}
