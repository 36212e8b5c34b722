#include "platform/foundation/PropertyList.h"

#include <QDateTime>
#include <QTimeZone>

#include <plist/plist.h>

#include <limits>
#include <memory>

namespace {
constexpr int maximumDepth = 64;
// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
const qint64 referenceDateOffset = 978307200;

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

plist_t toNode(const QVariant& value, int depth);

plist_t arrayNode(const QVariantList& items, int depth)
{
    PlistPtr array(plist_new_array());
    for (const QVariant& item : items) {
        plist_t child = toNode(item, depth + 1);
        if (!child)
            return nullptr;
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
        plist_dict_set_item(dictionary.get(), entry.key().toUtf8().constData(), child);
    }
    return dictionary.release();
}

plist_t dateNode(const QDateTime& date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch() - referenceDateOffset * 1000;
    const qint64 seconds = milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
    const qint64 remainder = milliseconds - seconds * 1000;
    if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
        return nullptr;
    return plist_new_date(int32_t(seconds), int32_t(remainder * 1000));
}

plist_t toNode(const QVariant& value, int depth)
{
    if (depth > maximumDepth)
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
    default:
        return nullptr;
    }
}

std::optional<QVariant> toVariant(plist_t node, int depth);

std::optional<QVariant> arrayVariant(plist_t node, int depth)
{
    QVariantList items;
    const uint32_t count = plist_array_get_size(node);
    for (uint32_t index = 0; index < count; ++index) {
        auto item = toVariant(plist_array_get_item(node, index), depth + 1);
        if (!item)
            return std::nullopt;
        items.append(*item);
    }
    return items;
}

std::optional<QVariant> dictionaryVariant(plist_t node, int depth)
{
    QVariantMap entries;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    bool complete = true;
    while (iterator) {
        char* key = nullptr;
        plist_t child = nullptr;
        plist_dict_next_item(node, iterator, &key, &child);
        if (!key)
            break;
        const QString keyText = QString::fromUtf8(key);
        free(key);
        const auto item = child ? toVariant(child, depth + 1) : std::nullopt;
        if (!item) {
            complete = false;
            break;
        }
        entries.insert(keyText, *item);
    }
    free(iterator);
    if (!complete)
        return std::nullopt;
    return entries;
}

QVariant integerVariant(plist_t node)
{
    // Eight-byte integers in a property list are signed (two's complement).
    uint64_t value = 0;
    plist_get_uint_val(node, &value);
    return QVariant(qlonglong(value));
}

std::optional<QVariant> toVariant(plist_t node, int depth)
{
    if (depth > maximumDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN:
        return QVariant(plist_bool_val_is_true(node) != 0);
    case PLIST_UINT:
        return integerVariant(node);
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return QVariant(QString::fromUtf8(text, qsizetype(length)));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return QVariant(QByteArray(bytes, qsizetype(length)));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        const qint64 milliseconds = (qint64(seconds) + referenceDateOffset) * 1000 + microseconds / 1000;
        return QVariant(QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::utc()));
    }
    case PLIST_ARRAY:
        return arrayVariant(node, depth);
    case PLIST_DICT:
        return dictionaryVariant(node, depth);
    default:
        return std::nullopt;
    }
}
}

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
    if (data.isEmpty() || data.size() > qsizetype(std::numeric_limits<uint32_t>::max()))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    if (!root)
        return std::nullopt;
    PlistPtr owner(root);
    return toVariant(root, 0);
}
