#include "platform/foundation/ArchivePropertyListReader.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

using Node = ArchivePropertyList::Node;
using PL = ArchivePropertyList;

constexpr char kBinaryMagic[] = "bplist00";
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kTrailerSize = 32;
// 2001-01-01T00:00:00Z in Unix seconds.
constexpr qint64 kReferenceDateUnixSeconds = 978307200;

class BinaryReader {
public:
    explicit BinaryReader(const QByteArray& bytes)
        : m_bytes(reinterpret_cast<const uint8_t*>(bytes.constData())), m_size(uint64_t(bytes.size()))
    {
    }

    Node read()
    {
        if (m_size < uint64_t(kMagicSize + kTrailerSize) || std::memcmp(m_bytes, kBinaryMagic, kMagicSize) != 0)
            return nullptr;
        const uint64_t trailer = m_size - kTrailerSize;
        m_offsetSize = m_bytes[trailer + 6];
        m_refSize = m_bytes[trailer + 7];
        const uint64_t objectCount = bigEndian(trailer + 8, 8);
        const uint64_t top = bigEndian(trailer + 16, 8);
        m_offsetTable = bigEndian(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return nullptr;
        if (objectCount == 0 || top >= objectCount || m_offsetTable < uint64_t(kMagicSize) || m_offsetTable > trailer)
            return nullptr;
        if (objectCount > (trailer - m_offsetTable) / m_offsetSize)
            return nullptr;
        m_objectCount = objectCount;
        m_cache.assign(objectCount, nullptr);
        m_visiting.assign(objectCount, false);
        m_height.assign(objectCount, 0);
        return object(top, 0);
    }

private:
    uint64_t bigEndian(uint64_t offset, unsigned width) const
    {
        uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i)
            value = (value << 8) | m_bytes[offset + i];
        return value;
    }

    bool inObjectArea(uint64_t offset, uint64_t length) const
    {
        return offset <= m_offsetTable && length <= m_offsetTable - offset;
    }

    Node object(uint64_t index, int depth)
    {
        if (index >= m_objectCount || depth > ArchivePropertyListReader::kMaxDepth || m_visiting[index])
            return nullptr;
        if (m_cache[index])
            return depth + m_height[index] <= ArchivePropertyListReader::kMaxDepth ? m_cache[index] : nullptr;
        const uint64_t offset = bigEndian(m_offsetTable + index * m_offsetSize, m_offsetSize);
        if (offset < uint64_t(kMagicSize) || offset >= m_offsetTable)
            return nullptr;
        m_visiting[index] = true;
        m_parsedHeight = 0;
        Node node = parse(offset, depth);
        m_visiting[index] = false;
        m_cache[index] = node;
        m_height[index] = m_parsedHeight;
        return node;
    }

    // The element count of a variable-length object: the marker's low nibble, or an integer
    // object right after the marker when the nibble is 0xF.
    std::optional<uint64_t> count(uint64_t& offset)
    {
        const uint8_t low = m_bytes[offset] & 0x0F;
        ++offset;
        if (low != 0x0F)
            return low;
        if (!inObjectArea(offset, 1) || (m_bytes[offset] & 0xF0) != 0x10)
            return std::nullopt;
        const unsigned width = 1u << (m_bytes[offset] & 0x0F);
        ++offset;
        if (width > 8 || !inObjectArea(offset, width))
            return std::nullopt;
        const uint64_t value = bigEndian(offset, width);
        offset += width;
        return value;
    }

    Node parse(uint64_t offset, int depth)
    {
        const uint8_t marker = m_bytes[offset];
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09)
                return PL::boolean(marker == 0x09);
            return nullptr;
        case 0x1: return integer(offset);
        case 0x2: return real(offset);
        case 0x3:
            if (marker != 0x33 || !inObjectArea(offset + 1, 8))
                return nullptr;
            return PL::date(doubleAt(offset + 1));
        case 0x4: return data(offset);
        case 0x5: return asciiString(offset);
        case 0x6: return utf16String(offset);
        case 0x8: {
            const unsigned width = (marker & 0x0F) + 1u;
            if (width > 8 || !inObjectArea(offset + 1, width))
                return nullptr;
            return PL::uid(bigEndian(offset + 1, width));
        }
        case 0xA: return array(offset, depth);
        case 0xD: return dictionary(offset, depth);
        default: return nullptr;
        }
    }

    Node integer(uint64_t offset)
    {
        const unsigned width = 1u << (m_bytes[offset] & 0x0F);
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
        const unsigned width = 1u << (m_bytes[offset] & 0x0F);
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
        return PL::data(QByteArray(reinterpret_cast<const char*>(m_bytes + offset), qsizetype(*length)));
    }

    Node asciiString(uint64_t offset)
    {
        const auto length = count(offset);
        if (!length || !inObjectArea(offset, *length))
            return nullptr;
        return PL::string(QString::fromLatin1(reinterpret_cast<const char*>(m_bytes + offset), qsizetype(*length)));
    }

    Node utf16String(uint64_t offset)
    {
        const auto length = count(offset);
        if (!length || *length > m_size / 2 || !inObjectArea(offset, *length * 2))
            return nullptr;
        QString text(qsizetype(*length), Qt::Uninitialized);
        for (uint64_t i = 0; i < *length; ++i)
            text[qsizetype(i)] = QChar(char16_t(bigEndian(offset + 2 * i, 2)));
        return PL::string(text);
    }

    std::optional<std::vector<uint64_t>> references(uint64_t& offset, uint64_t howMany)
    {
        if (howMany > m_size / m_refSize || !inObjectArea(offset, howMany * m_refSize))
            return std::nullopt;
        std::vector<uint64_t> refs(howMany);
        for (auto& ref : refs) {
            ref = bigEndian(offset, m_refSize);
            offset += m_refSize;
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
            height = std::max(height, m_height[ref] + 1);
            items.push_back(std::move(item));
        }
        m_parsedHeight = height;
        return PL::array(std::move(items));
    }

    Node dictionary(uint64_t offset, int depth)
    {
        const auto length = count(offset);
        if (!length || *length > m_size)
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
            height = std::max(height, m_height[valueRef] + 1);
            entries.emplace_back(key->stringValue(), std::move(value));
        }
        m_parsedHeight = height;
        return PL::dictionary(std::move(entries));
    }

    const uint8_t* m_bytes;
    uint64_t m_size;
    unsigned m_offsetSize = 0;
    unsigned m_refSize = 0;
    uint64_t m_offsetTable = 0;
    uint64_t m_objectCount = 0;
    std::vector<Node> m_cache;
    std::vector<bool> m_visiting;
    // Height of each parsed object's subtree, so that a shared object reached again deeper
    // down cannot push the nesting past the bound.
    std::vector<int> m_height;
    int m_parsedHeight = 0;
};

class XmlReader {
public:
    explicit XmlReader(const QByteArray& bytes) : m_xml(bytes) {}

    Node read()
    {
        if (!nextElement() || m_xml.name() != u"plist" || !nextElement())
            return nullptr;
        Node root = value(0);
        if (!root || m_xml.hasError())
            return nullptr;
        return root;
    }

private:
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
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
        const QString name = m_xml.name().toString();
        if (name == u"array")
            return array(depth);
        if (name == u"dict")
            return dictionary(depth);
        if (name == u"true" || name == u"false") {
            m_xml.skipCurrentElement();
            return PL::boolean(name == u"true");
        }
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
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
        return m_xml.hasError() ? nullptr : PL::array(std::move(items));
    }

    Node dictionary(int depth)
    {
        PL::Dictionary entries;
        while (nextElement()) {
            if (m_xml.name() != u"key")
                return nullptr;
            const QString key = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError() || !nextElement())
                return nullptr;
            Node item = value(depth + 1);
            if (!item)
                return nullptr;
            entries.emplace_back(key, std::move(item));
        }
        if (m_xml.hasError())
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

    QXmlStreamReader m_xml;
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
    return BinaryReader(bytes).read();
}

ArchivePropertyList::Node ArchivePropertyListReader::readXml(const QByteArray& bytes)
{
    if (bytes.size() > kMaxBytes)
        return nullptr;
    return XmlReader(bytes).read();
}
