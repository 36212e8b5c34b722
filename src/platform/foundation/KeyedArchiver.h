#pragma once

#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/ArchivedIdentities.h"
#include "platform/foundation/BinaryPropertyListStream.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class Archivable;

// Writes a graph of values and archivable objects as a keyed archive in a binary property
// list: "$archiver" "NSKeyedArchiver", "$version" 100000, "$top" {"root": UID}, "$objects"
// with "$null" at index 0 and one entry per object, each object carrying a "$class" record.
// An object, array or dictionary reached twice is written once. Each record is written as soon
// as its entries are encoded: the archive is never held as a tree.
class KeyedArchiver {
public:
    static QByteArray archivedData(const ArchiveValue& root);
    static QByteArray archivedData(const std::shared_ptr<Archivable>& root);
    // Writes the archive to path whole and atomically. On failure the old file stays as it
    // was, false is returned and error (when given) says why.
    static bool archiveRootObject(const ArchiveValue& root, const QString& path, QString* error = nullptr);

    // For encodeWithCoder: each writes one entry of the object being archived.
    void encodeObject(const ArchiveValue& value, QStringView key);
    void encodeObject(const std::shared_ptr<Archivable>& object, QStringView key);
    void encodeBool(bool value, QStringView key);
    void encodeInt(int64_t value, QStringView key);
    void encodeFloat(float value, QStringView key);
    void encodeDouble(double value, QStringView key);
    // Raw bytes stored in the object's own entry (not as a separate data object).
    void encodeBytes(const QByteArray& bytes, QStringView key);

    // A container held by shared pointer (a list or map of a record), turned into an archive
    // value by toValue. The same container reached twice is archived once. A null pointer
    // writes null.
    template <class C, class F> void encodeShared(const std::shared_ptr<C>& container, QStringView key, F toValue)
    {
        // The value is made for this entry alone: known by the container, not by its address.
        encodeSharedWith(container, key, [&](const C& items) { return referenceToTemporary(toValue(items)); });
    }

    template <class T>
    void encodeObjectList(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& list, QStringView key)
    {
        encodeShared(list, key, [](const std::vector<std::shared_ptr<T>>& items) {
            ArchiveValue::Array values;
            values.reserve(items.size());
            for (const auto& item : items)
                values.push_back(ArchiveValue::fromObject(item));
            return ArchiveValue::fromArray(std::move(values));
        });
    }

    // The entries of a list being archived (encodeSharedList), in order.
    class ListEntries {
    public:
        // An object that may be reached from elsewhere too: archived by address, once.
        void add(const std::shared_ptr<Archivable>& object);
        // An object of this entry alone: written here and known by no address, so that it
        // costs no bookkeeping and need not outlive the call.
        void addUnshared(const Archivable& object);

    private:
        friend class KeyedArchiver;
        explicit ListEntries(KeyedArchiver& archiver)
            : archiver_(archiver)
        {
        }

        KeyedArchiver& archiver_;
        std::vector<BinaryPropertyListStream::Index> references_;
    };
    // A list held by shared pointer and archived as an array, as encodeShared, whose entries
    // write(container, entries) adds one by one.
    template <class C, class F> void encodeSharedList(const std::shared_ptr<C>& container, QStringView key, F write)
    {
        encodeSharedWith(container, key, [&](const C& items) {
            const uint64_t uid = reserveObject();
            ListEntries entries(*this);
            write(items, entries);
            writeArray(entries.references_, uid);
            return uid;
        });
    }

private:
    using Index = BinaryPropertyListStream::Index;
    using Entries = std::vector<std::pair<Index, Index>>;

    explicit KeyedArchiver(BinaryPropertyListStream::Sink sink = nullptr);
    bool finish(const ArchiveValue& root);

    template <class C, class F> void encodeSharedWith(const std::shared_ptr<C>& container, QStringView key, F archive)
    {
        if (!container) {
            encodeObject(ArchiveValue(), key);
            return;
        }
        const auto known = sharedContainers_.find(container.get());
        if (known != sharedContainers_.end()) {
            setEntry(key, uidReference(known->second));
            return;
        }
        const uint64_t uid = archive(*container);
        sharedContainers_.emplace(container.get(), uid);
        keepAlive_.push_back(container);
        setEntry(key, uidReference(uid));
    }

    uint64_t referenceTo(const ArchiveValue& value);
    uint64_t referenceToTemporary(const ArchiveValue& value);
    // The UID of an object archived by address: the one it got before, or a new one.
    template <class T, class F> uint64_t referenceByIdentity(const std::shared_ptr<T>& item, F encode)
    {
        if (const auto known = identities_.find(item.get()))
            return *known;
        // Known before its content is encoded, so that an object reached again from inside
        // itself refers back instead of recursing.
        const uint64_t uid = reserveObject();
        identities_.add(item, uid);
        encode(*item, uid);
        return uid;
    }
    uint64_t addObject(Index object);
    uint64_t reserveObject();
    uint64_t classReference(const QStringList& hierarchy);
    // The class record of an archivable object, found by its name before its hierarchy is
    // asked for.
    uint64_t classReference(const Archivable& object);
    // Equal scalars are stored once; make writes the object only for the first.
    template <class Map, class Key, class Make> uint64_t scalarReference(Map& known, const Key& key, Make make)
    {
        const auto [found, inserted] = known.try_emplace(key, 0);
        if (inserted)
            found->second = addObject(make());
        return found->second;
    }
    // The UID object that refers to an archived object, written once for every entry.
    Index uidReference(uint64_t uid);
    Index key(const char* latin1);
    // A record of entries after its "$class" entry.
    Index classedRecord(uint64_t classUid, const Entries& entries);
    // Each writes the record of the object whose UID is given.
    void encodeArray(const ArchiveValue::Array& array, uint64_t uid);
    void writeArray(const std::vector<Index>& references, uint64_t uid);
    void encodeDictionary(const ArchiveValue::Dictionary& dictionary, uint64_t uid);
    void encodeArchivable(const Archivable& object, uint64_t uid);
    void setEntry(QStringView key, Index value);

    BinaryPropertyListStream stream_;
    // The list object of each archived object, by UID (in blocks: growing moves nothing).
    std::deque<Index> objects_;
    // The entries of the objects being encoded, innermost last. The lists stay allocated
    // between objects, so that encoding one costs no list of its own until it is finished.
    std::vector<Entries> openRecords_;
    size_t openDepth_ = 0;
    ArchivedIdentities identities_;
    std::map<const void*, uint64_t> sharedContainers_;
    std::map<QString, uint64_t> classes_;
    std::unordered_map<bool, uint64_t> booleans_;
    std::unordered_map<int64_t, uint64_t> integers_;
    std::unordered_map<uint64_t, uint64_t> floats_;
    std::unordered_map<uint64_t, uint64_t> doubles_;
    std::unordered_map<QString, uint64_t> strings_;
    Index classKey_;
    // The containers archived by address stay alive until the archive is done, so that no
    // address is reused by a later temporary.
    std::vector<std::shared_ptr<const void>> keepAlive_;
};
