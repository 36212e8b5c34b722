#include "platform/foundation/ArchiveClassRegistry.h"

ArchiveClassRegistry::ArchiveClassRegistry(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        add(entry);
}

void ArchiveClassRegistry::add(Entry entry)
{
    m_factories[entry.className] = std::move(entry.factory);
}

void ArchiveClassRegistry::add(const ArchiveClassRegistry& other)
{
    for (const auto& [name, factory] : other.m_factories)
        m_factories[name] = factory;
}

const ArchiveClassRegistry::Factory* ArchiveClassRegistry::factory(const QString& className) const
{
    const auto found = m_factories.find(className);
    return found == m_factories.end() ? nullptr : &found->second;
}
