/*
 * Converts between QVariant trees and property lists, by a separate path each way. Writing builds
 * a libplist tree recursively through toNode, which isStorable merely tests for and serialize
 * renders to bytes. Reading takes the node tree of the archive layer's reader and has a
 * VariantConverter turn it into QVariants while counting the values. Both ways fail as a whole at
 * the first value they cannot represent, so a caller never gets a partial result.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/ArchivePropertyListReader.h"
#include "platform/foundation/NumberValue.h"

#include <QDateTime>
#include <QTimeZone>

#include <limits>
#include <memory>
#include <plist/plist.h>
#include <unordered_map>

namespace {
// The root has depth 0, so a value at depth 64 still converts and one at 65 fails the whole tree.
// This also bounds the stack that toNode's recursion takes.
constexpr int kMaximumDepth = 64;
// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
const qint64 kReferenceDateOffset = 978307200;

// Freeing a container frees the children attached to it, so a tree needs a holder for its root
// only.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

plist_t toNode(const QVariant& value, int depth);

plist_t arrayNode(const QVariantList& items, int depth)
{
    // Held while the items are added, so that an early return frees the array together with the
    // children it already has.
    PlistPtr array(plist_new_array());
    for (const QVariant& item : items) {
        plist_t child = toNode(item, depth + 1);
        if (!child)
            return nullptr;
        // The array owns the child from here on, which is why the child gets no PlistPtr of its
        // own.
        plist_array_append_item(array.get(), child);
    }
    return array.release();
}

plist_t dictionaryNode(const QVariantMap& entries, int depth)
{
    PlistPtr dictionary(plist_new_dict());
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        plist_t child = toNode(entry.value(), depth + 1);
        if (!child)
            return nullptr;
        // libplist copies the key, so the temporary UTF-8 buffer need only outlive the call.
        plist_dict_set_item(dictionary.get(), entry.key().toUtf8().constData(), child);
    }
    return dictionary.release();
}

plist_t dateNode(const QDateTime& date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch() - kReferenceDateOffset * 1000;
    // Rounds down rather than toward zero, so that the remainder is never negative: -1500 ms gives
    // -2 s and a remainder of 500 ms, passed on as 500000 microseconds.
    const qint64 seconds = milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
    const qint64 remainder = milliseconds - seconds * 1000;
    // The node is built from 32-bit seconds, so a date more than about 68 years from 2001 is not
    // storable, and neither is a container that holds it.
    if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
        return nullptr;
    return plist_new_date(int32_t(seconds), int32_t(remainder * 1000));
}

plist_t toNode(const QVariant& value, int depth)
{
    if (depth > kMaximumDepth)
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        // Stored as the two's complement, which binary property lists read back as signed.
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return plist_new_uint(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return plist_new_real(value.toDouble());
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QDateTime:
        return dateNode(value.toDateTime());
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return arrayNode(value.toList(), depth);
    case QMetaType::QVariantMap:
        return dictionaryNode(value.toMap(), depth);
    // An invalid QVariant ends here too, so one empty entry makes the list or map around it
    // unstorable.
    default:
        return nullptr;
    }
}

// Reads go through the bounded reader of the archive layer rather than libplist, whose
// parser can loop on shared references and recurse without limit on hostile files.
// Converted nodes are remembered, so a node referenced from many places costs one
// conversion and its QVariant containers share their data. Each reference still counts the
// values it stands for against PropertyList::kMaxValues: a few hundred bytes of references to
// references stand for billions of values, which writing the value back out would spell out.
class VariantConverter {
public:
    std::optional<QVariant> convert(const ArchivePropertyList& node)
    {
        const auto known = converted_.find(&node);
        // A repeat costs what its first conversion did. For an outer array that holds the same
        // three-number array twice, the inner one costs 4, its second reference 4 more and the
        // outer array itself 1: 9 in all.
        if (known != converted_.end())
            return spend(known->second.values) ? std::optional(known->second.value) : std::nullopt;
        const uint64_t before = spent_;
        auto value = convertNew(node);
        // The children have been counted inside convertNew by now; this adds the node itself, so
        // the difference from `before` covers the whole subtree.
        if (!value || !spend(1))
            return std::nullopt;
        converted_.emplace(&node, Converted{*value, spent_ - before});
        return value;
    }

private:
    std::optional<QVariant> convertNew(const ArchivePropertyList& node)
    {
        using Type = ArchivePropertyList::Type;
        switch (node.type()) {
        case Type::Boolean:
            return QVariant(node.booleanValue());
        case Type::Integer:
            return QVariant(qlonglong(node.integerValue()));
        case Type::Real:
            return QVariant(node.realValue());
        case Type::String:
            return QVariant(node.stringValue());
        case Type::Data:
            return QVariant(node.dataValue());
        case Type::Date:
            // Goes through a saturating conversion because a file may hold any double: NaN becomes
            // 0, the start of 1970, and huge values stop at the ends of int64. A date of 0.5 gives
            // 978307200500 ms.
            return QVariant(QDateTime::fromMSecsSinceEpoch(
                NumberValue::saturatedInt64((node.dateValue() + double(kReferenceDateOffset)) * 1000.0),
                QTimeZone::utc()));
        case Type::Array:
            return convertArray(node.arrayValue());
        case Type::Dictionary:
            return convertDictionary(node.dictionaryValue());
        case Type::Uid:
            break;
        }
        return std::nullopt;
    }

    std::optional<QVariant> convertArray(const ArchivePropertyList::Array& items)
    {
        QVariantList list;
        list.reserve(qsizetype(items.size()));
        for (const auto& item : items) {
            // A missing item fails the whole array, as does an item that cannot be converted or
            // exceeds the count.
            auto value = item ? convert(*item) : std::nullopt;
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        return list;
    }

    std::optional<QVariant> convertDictionary(const ArchivePropertyList::Dictionary& entries)
    {
        QVariantMap map;
        for (const auto& [key, item] : entries) {
            auto value = item ? convert(*item) : std::nullopt;
            if (!value)
                return std::nullopt;
            map.insert(key, *value);
        }
        return map;
    }

    // Exactly kMaxValues still passes. The first failure unwinds the entire conversion, so the
    // total overshoots by at most one remembered subtree, itself within the limit, and cannot wrap
    // around.
    bool spend(uint64_t values)
    {
        spent_ += values;
        return spent_ <= PropertyList::kMaxValues;
    }

    struct Converted {
        QVariant value;
        uint64_t values; // it and everything in it, written out
    };
    // Keyed by node address, so the tree being converted must stay alive and in place as long as
    // the converter is in use.
    std::unordered_map<const ArchivePropertyList*, Converted> converted_;
    uint64_t spent_ = 0;
};
} // namespace

bool PropertyList::isStorable(const QVariant& value)
{
    PlistPtr node(toNode(value, 0));
    return node != nullptr;
}

QByteArray PropertyList::serialize(const QVariant& value, Format format)
{
    PlistPtr node(toNode(value, 0));
    if (!node)
        return {};
    char* bytes = nullptr;
    uint32_t length = 0;
    QByteArray result;
    if (format == Format::Binary) {
        plist_to_bin(node.get(), &bytes, &length);
        // Copies the bytes, since the buffer belongs to libplist and is freed on the next line.
        result = QByteArray(bytes, qsizetype(length));
        plist_to_bin_free(bytes);
    } else {
        plist_to_xml(node.get(), &bytes, &length);
        result = QByteArray(bytes, qsizetype(length));
        plist_to_xml_free(bytes);
    }
    return result;
}

std::optional<QVariant> PropertyList::parse(const QByteArray& data)
{
    // Keeps the tree alive during the conversion, which identifies nodes by address.
    const ArchivePropertyList::Node root = ArchivePropertyListReader::read(data);
    if (!root)
        return std::nullopt;
    return VariantConverter().convert(*root);
}
