/*
 * Takes a keyed archive apart as a property list, changes chosen records in its object table and
 * writes the whole back as a binary archive. editObjects does the reading and writing, editRecords
 * narrows the change to the records of one class, and the key helpers are small edits on top of
 * that. The input bytes are left alone, so one archive can serve several edits.
 */
#pragma once

#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchivePropertyListReader.h"
#include "platform/foundation/ArchivePropertyListWriter.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <functional>
#include <memory>

// Archives as another writer (or an older version) might have left them: the records of one
// class with some entries removed or renamed.
namespace ArchiveEditing {

using Entries = ArchivePropertyList::Dictionary;

// The archive with its object table changed by `edit`.
inline QByteArray editObjects(const QByteArray& archive, const std::function<void(ArchivePropertyList::Array&)>& edit)
{
    using PL = ArchivePropertyList;
    // The archive must parse and hold $objects, since both results are dereferenced without a
    // test.
    const auto root = ArchivePropertyListReader::read(archive);
    PL::Array objects = root->value(QStringLiteral("$objects"))->arrayValue();
    edit(objects);
    Entries top = root->dictionaryValue();
    // Only the object table is swapped; the other top-level entries keep their place and value.
    for (auto& [key, value] : top) {
        if (key == QStringLiteral("$objects"))
            value = PL::array(objects);
    }
    return ArchivePropertyListWriter::writeBinary(*PL::dictionary(std::move(top)));
}

inline QByteArray editRecords(
    const QByteArray& archive, const QString& className, const std::function<void(Entries&)>& edit)
{
    using PL = ArchivePropertyList;
    return editObjects(archive, [&](PL::Array& objects) {
        auto isOfClass = [&](const PL::Node& object) {
            // $class is an index into the same object table: a record with class uid 5 takes its
            // class name from the $classname of objects[5].
            const PL* classUid = object->value(QStringLiteral("$class"));
            if (!classUid)
                return false;
            const PL* name = objects[classUid->uidValue()]->value(QStringLiteral("$classname"));
            return name && name->stringValue() == className;
        };
        for (auto& object : objects) {
            if (object->isType(PL::Type::Dictionary) && isOfClass(object)) {
                // The entries are edited in a copy and put back as a new dictionary in the same
                // slot, so uids that refer to this record still find it.
                Entries entries = object->dictionaryValue();
                edit(entries);
                object = PL::dictionary(std::move(entries));
            }
        }
    });
}

inline QByteArray withoutKeys(const QByteArray& archive, const QString& className, const QStringList& keys)
{
    return editRecords(archive, className, [&keys](Entries& entries) {
        std::erase_if(entries, [&keys](const auto& entry) { return keys.contains(entry.first); });
    });
}

inline QByteArray renamedKey(
    const QByteArray& archive, const QString& className, const QString& from, const QString& to)
{
    return editRecords(archive, className, [&](Entries& entries) {
        for (auto& entry : entries) {
            if (entry.first == from)
                entry.first = to;
        }
    });
}

// The raw entry stored under key in the first record of the class.
inline ArchivePropertyList::Node rawEntry(const QByteArray& archive, const QString& className, const QString& key)
{
    // Stays null when no record has the key, so callers can test the result directly.
    ArchivePropertyList::Node found;
    // editRecords serves only as a walk over the records here; the archive it returns is dropped.
    editRecords(archive, className, [&](Entries& entries) {
        for (const auto& entry : entries) {
            if (entry.first == key && !found)
                found = entry.second;
        }
    });
    return found;
}

template <class T> std::shared_ptr<T> roundTrip(const std::shared_ptr<T>& record, const ArchiveClassRegistry& classes)
{
    return KeyedUnarchiver::unarchiveObject<T>(KeyedArchiver::archivedData(record), classes);
}

} // namespace ArchiveEditing
