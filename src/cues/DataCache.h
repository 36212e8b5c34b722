#pragma once

#include <QHash>
#include <QList>

#include <optional>

// A small least-recently-used cache of decoded pictures, keyed by a row or tile index. An
// insertion past the capacity drops the entry used least recently. Main thread only.
template <class Value> class DataCache {
public:
    explicit DataCache(int capacity)
        : fCapacity_(capacity)
    {
        fDictionary_.reserve(capacity);
        fAge_.reserve(capacity + 1);
    }

    void setObject(Value value, int key)
    {
        if (fAge_.isEmpty() || fAge_.front() != key) {
            fAge_.removeOne(key);
            fAge_.prepend(key);
            if (fAge_.size() > fCapacity_)
                fDictionary_.remove(fAge_.takeLast());
        }
        fDictionary_.insert(key, std::move(value));
    }

    // The value, which becomes the most recently used, or nothing for a key not held.
    std::optional<Value> objectForKey(int key)
    {
        const qsizetype at = fAge_.indexOf(key);
        if (at < 0)
            return std::nullopt;
        if (at > 0)
            fAge_.move(at, 0);
        return fDictionary_.value(key);
    }

    int count() const { return int(fAge_.size()); }

private:
    int fCapacity_;
    QHash<int, Value> fDictionary_;
    // Most recently used first.
    QList<int> fAge_;
};
