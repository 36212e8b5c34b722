#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

class Archivable;
class KeyedUnarchiver;

// The archived classes one unarchiving may create: class name -> decode factory. It is also
// the allow-list: an archive naming any other class gets "no object" for that entry. The
// value classes (strings, numbers, data, dates, arrays, dictionaries, colours) need no entry.
class ArchiveClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Archivable>(KeyedUnarchiver&)>;

    struct Class {
        Factory factory;
        // Whether the class's decoded objects are only ever copied, never held: then records
        // of it with equal entries may decode to one shared object.
        bool decodedByValue = false;
    };
    struct Entry {
        QString className;
        Class archivedClass;
    };

    ArchiveClassRegistry() = default;
    ArchiveClassRegistry(std::initializer_list<Entry> entries);

    // Entry for a class T with a static `kArchiveClassName` and a static
    // `std::shared_ptr<T> decode(KeyedUnarchiver&)`; decoded by value when T says so with a
    // static `kDecodedByValue`.
    template <class T> static Entry entry()
    {
        return {QString::fromLatin1(T::kArchiveClassName),
            {[](KeyedUnarchiver& unarchiver) -> std::shared_ptr<Archivable> { return T::decode(unarchiver); },
                decodedByValue<T>()}};
    }

    void add(Entry entry);
    // Adds every class of another registry.
    void add(const ArchiveClassRegistry& other);
    // Null for a class not allowed here.
    const Class* find(const QString& className) const;

private:
    template <class T> static constexpr bool decodedByValue()
    {
        if constexpr (requires { T::kDecodedByValue; })
            return T::kDecodedByValue;
        return false;
    }

    std::map<QString, Class> classes_;
};
