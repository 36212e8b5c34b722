/*
 * Maps class names to their decode entries. Adding a name again replaces its earlier entry, also
 * when merging another registry.
 */
#include "platform/foundation/ArchiveClassRegistry.h"

ArchiveClassRegistry::ArchiveClassRegistry(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        add(entry);
}

void ArchiveClassRegistry::add(Entry entry)
{
    classes_[entry.className] = std::move(entry.archivedClass);
}

void ArchiveClassRegistry::add(const ArchiveClassRegistry& other)
{
    for (const auto& [name, archivedClass] : other.classes_)
        classes_[name] = archivedClass;
}

const ArchiveClassRegistry::Class* ArchiveClassRegistry::find(const QString& className) const
{
    const auto found = classes_.find(className);
    // The pointer refers into the map, whose nodes stay put when more classes are added, so it
    // lasts as long as the registry keeps the entry.
    return found == classes_.end() ? nullptr : &found->second;
}
