#include "platform/foundation/ArchivePropertyList.h"

namespace {
std::shared_ptr<ArchivePropertyList> make(ArchivePropertyList::Type type)
{
    return std::make_shared<ArchivePropertyList>(type);
}
}

ArchivePropertyList::Node ArchivePropertyList::boolean(bool value)
{
    auto node = make(Type::Boolean);
    node->m_integer = value ? 1 : 0;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::integer(int64_t value)
{
    auto node = make(Type::Integer);
    node->m_integer = value;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::real(double value, bool isSinglePrecision)
{
    auto node = make(Type::Real);
    node->m_real = value;
    node->m_single = isSinglePrecision;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::string(const QString& value)
{
    auto node = make(Type::String);
    node->m_string = value;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::data(const QByteArray& value)
{
    auto node = make(Type::Data);
    node->m_data = value;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::date(double secondsSinceReferenceDate)
{
    auto node = make(Type::Date);
    node->m_real = secondsSinceReferenceDate;
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::uid(uint64_t value)
{
    auto node = make(Type::Uid);
    node->m_integer = static_cast<int64_t>(value);
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::array(Array items)
{
    auto node = make(Type::Array);
    node->m_array = std::move(items);
    return node;
}

ArchivePropertyList::Node ArchivePropertyList::dictionary(Dictionary entries)
{
    auto node = make(Type::Dictionary);
    node->m_dictionary = std::move(entries);
    return node;
}

const ArchivePropertyList* ArchivePropertyList::value(const QString& key) const
{
    for (const auto& [entryKey, node] : m_dictionary) {
        if (entryKey == key)
            return node.get();
    }
    return nullptr;
}
