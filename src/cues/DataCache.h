#pragma once

#include <QHash>
#include <QList>

#include <optional>

// A small least-recently-used cache of decoded pictures, keyed by a row or tile index. An
// insertion past the capacity drops the entry used least recently. Main thread only.
template <class Value>
class DataCache {
public:
    explicit DataCache(int capacity)
        : fCapacity(capacity)
    {
        fDictionary.reserve(capacity);
        fAge.reserve(capacity + 1);
    }

    void setObject(Value value, int key)
    {
        if (fAge.isEmpty() || fAge.front() != key) {
            fAge.removeOne(key);
            fAge.prepend(key);
            if (fAge.size() > fCapacity)
                fDictionary.remove(fAge.takeLast());
        }
        fDictionary.insert(key, std::move(value));
    }

    // The value, which becomes the most recently used, or nothing for a key not held.
    std::optional<Value> objectForKey(int key)
    {
        const qsizetype at = fAge.indexOf(key);
        if (at < 0)
            return std::nullopt;
        if (at > 0)
            fAge.move(at, 0);
        return fDictionary.value(key);
    }

    int count() const { return int(fAge.size()); }

private:
    int fCapacity;
    QHash<int, Value> fDictionary;
    // Most recently used first.
    QList<int> fAge;
};
