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

    struct Entry {
        QString className;
        Factory factory;
    };

    ArchiveClassRegistry() = default;
    ArchiveClassRegistry(std::initializer_list<Entry> entries);

    // Entry for a class T with a static `kArchiveClassName` and a static
    // `std::shared_ptr<T> decode(KeyedUnarchiver&)`.
    template <class T> static Entry entry()
    {
        return {QString::fromLatin1(T::kArchiveClassName),
            [](KeyedUnarchiver& unarchiver) -> std::shared_ptr<Archivable> { return T::decode(unarchiver); }};
    }

    void add(Entry entry);
    // Adds every class of another registry.
    void add(const ArchiveClassRegistry& other);
    const Factory* factory(const QString& className) const;

private:
    std::map<QString, Factory> factories_;
};
