#include "platform/foundation/ArchiveClassRegistry.h"

ArchiveClassRegistry::ArchiveClassRegistry(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        add(entry);
}

void ArchiveClassRegistry::add(Entry entry)
{
    factories_[entry.className] = std::move(entry.factory);
}

void ArchiveClassRegistry::add(const ArchiveClassRegistry& other)
{
    for (const auto& [name, factory] : other.factories_)
        factories_[name] = factory;
}

const ArchiveClassRegistry::Factory* ArchiveClassRegistry::factory(const QString& className) const
{
    const auto found = factories_.find(className);
    return found == factories_.end() ? nullptr : &found->second;
}
