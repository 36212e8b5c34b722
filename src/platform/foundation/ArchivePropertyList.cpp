/*
 * Builds property list nodes and looks up dictionary entries by key. Each factory fills the
 * members its type uses, then returns the node as a pointer to const, so parents can share it
 * without changing it.
 */
#include "platform/foundation/ArchivePropertyList.h"

namespace {
// Returns a pointer to non-const, which lets the factories set private members before the
// conversion to Node.
std::shared_ptr<ArchivePropertyList> make(ArchivePropertyList::Type type)
{
    return std::make_shared<ArchivePropertyList>(type);
}
} // namespace

ArchivePropertyList::Node ArchivePropertyList::boolean(bool value)
{
    auto node = make(Type::Boolean);
    node->integer_ = value ? 1 : 0;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::integer(int64_t value)
{
    auto node = make(Type::Integer);
    node->integer_ = value;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::real(double value, bool isSinglePrecision)
{
    auto node = make(Type::Real);
    node->real_ = value;
    node->single_ = isSinglePrecision;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::string(const QString& value)
{
    auto node = make(Type::String);
    node->string_ = value;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::data(const QByteArray& value)
{
    auto node = make(Type::Data);
    node->data_ = value;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::date(double secondsSinceReferenceDate)
{
    auto node = make(Type::Date);
    node->real_ = secondsSinceReferenceDate;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::uid(uint64_t value)
{
    auto node = make(Type::Uid);
    // Values above INT64_MAX turn negative here and uidValue() casts them back: UINT64_MAX is held
    // as -1.
    node->integer_ = static_cast<int64_t>(value);
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::array(Array items)
{
    auto node = make(Type::Array);
    node->array_ = std::move(items);
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::dictionary(Dictionary entries)
{
    auto node = make(Type::Dictionary);
    node->dictionary_ = std::move(entries);
    return node;
}

const ArchivePropertyList* ArchivePropertyList::value(const QString& key) const
{
    // The explicit view picks the QStringView overload; passing key itself would call this
    // function again without end.
    return value(QStringView(key));
}

const ArchivePropertyList* ArchivePropertyList::value(QLatin1StringView key) const
{
    // Other node types have an empty dictionary_, so they fall through to null without a type
    // check.
    for (const auto& [entryKey, node] : dictionary_) {
        if (entryKey == key)
            return node.get();
    }
    return nullptr;
}

const ArchivePropertyList* ArchivePropertyList::value(QStringView key) const
{
    // A linear search in stored order: with duplicate keys the first entry wins. The returned
    // pointer is borrowed and doesn't keep the node alive.
    for (const auto& [entryKey, node] : dictionary_) {
        if (entryKey == key)
            return node.get();
    }
    return nullptr;
}
