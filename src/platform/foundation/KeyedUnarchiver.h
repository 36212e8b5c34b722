#pragma once

#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveClassRegistry.h"
#include "platform/foundation/ArchivePropertyListReader.h"
#include "platform/foundation/ArchiveValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

class Archivable;

// Reads keyed archives (binary or XML property lists) that may come from anywhere. UIDs are
// checked, reference cycles are refused, depth, counts, sizes and total work are bounded, only
// the classes of the given registry are created, and every field read is type-checked: bad
// input gives "no object" or the field's default, never a crash and never a loop.
class KeyedUnarchiver {
public:
    // A show file grows by about 33 KB a track (its 512 channel records) and a few bytes a track
    // per cue: 256 MiB holds some 7,000 tracks with 100 cues, far more than the console runs
    // with. The archiver refuses to write more, so that nothing it writes is refused here.
    static constexpr qsizetype kMaxArchiveBytes = ArchivePropertyListReader::kMaxBytes;
    static constexpr size_t kMaxObjects = size_t(1) << 24;
    static constexpr int kMaxObjectDepth = 64;
    // Work (entries looked at, objects parsed) allowed per byte of the archive, and at least:
    // a show needs under one unit a byte, while a small hostile file that refers to the same
    // objects again and again is stopped after a bounded multiple of its size.
    static constexpr uint64_t kWorkPerByte = 2;
    static constexpr uint64_t kMinWorkBudget = uint64_t(1) << 26;
    // The longest string decodeString gives by default: a huge name in a file would
    // otherwise be copied and drawn at full length wherever it is shown.
    static constexpr qsizetype kMaxStringLength = 1024;

    static uint64_t workBudgetFor(qsizetype archiveBytes);
    static bool fitsReadBound(qsizetype archiveBytes) { return archiveBytes <= kMaxArchiveBytes; }

    // The root of an archive; null when the bytes are not a keyed archive. `omitted`, when
    // given, receives what was left out of the value, in words ("2 objects of the unknown class
    // \"X\""), so that a caller can tell a partly read file from a whole one.
    static ArchiveValue unarchiveValue(
        const QByteArray& data, const ArchiveClassRegistry& classes, QStringList* omitted = nullptr);
    // A file larger than `maxBytes` is not read: kinds of file far smaller than a show say so.
    static ArchiveValue unarchiveValueFromFile(const QString& path, const ArchiveClassRegistry& classes,
        QStringList* omitted = nullptr, qsizetype maxBytes = kMaxArchiveBytes);
    // The root object when it is a T, else null.
    template <class T>
    static std::shared_ptr<T> unarchiveObject(const QByteArray& data, const ArchiveClassRegistry& classes)
    {
        return unarchiveValue(data, classes).objectAs<T>();
    }
    template <class T>
    static std::shared_ptr<T> unarchiveObjectFromFile(
        const QString& path, const ArchiveClassRegistry& classes, qsizetype maxBytes = kMaxArchiveBytes)
    {
        return unarchiveValueFromFile(path, classes, nullptr, maxBytes).objectAs<T>();
    }

    // For the decode factories: each reads one entry of the object being read. A typed read of
    // an entry of another kind gives what a missing entry gives, and the entry is counted among
    // the omissions.
    bool containsValueForKey(QStringView key);
    // Missing, null or unreadable entries give the null value.
    ArchiveValue decodeValue(QStringView key);
    std::shared_ptr<Archivable> decodeObject(QStringView key);
    template <class T> std::shared_ptr<T> decodeObjectOfClass(QStringView key)
    {
        const ArchiveValue value = decodeValue(key);
        auto object = value.objectAs<T>();
        if (!object)
            noteWrongKind(key, value);
        return object;
    }
    // Values kept in objects (numbers, strings, ...): empty when missing, null or of another
    // kind; floats also when not finite.
    std::optional<int> decodeIntNumber(QStringView key);
    std::optional<float> decodeFloatNumber(QStringView key);
    // Longer strings are cut to maxLength (at least 1) characters, never inside a surrogate pair.
    std::optional<QString> decodeString(QStringView key, qsizetype maxLength = kMaxStringLength);
    std::optional<QByteArray> decodeData(QStringView key);
    std::optional<ArchiveDate> decodeDate(QStringView key);
    std::optional<Color> decodeColor(QStringView key);
    // Plain values: the type's zero (NO, 0, 0.0, no bytes) when missing or of another kind.
    bool decodeBool(QStringView key);
    int64_t decodeInt(QStringView key);
    float decodeFloat(QStringView key);
    double decodeDouble(QStringView key);
    QByteArray decodeBytes(QStringView key);

    // The counterpart of KeyedArchiver::encodeShared: fromValue turns the archived array or
    // dictionary into a C (or gives nothing when it does not fit). One archived container read
    // from several places gives one shared C. Null when missing or unfit. The archived
    // container is not kept once converted: only its C stays.
    template <class C, class F> std::shared_ptr<C> decodeShared(QStringView key, F fromValue)
    {
        const std::optional<uint64_t> uid = referenceOf(key);
        if (!uid)
            return nullptr;
        const auto cacheKey = std::make_pair(*uid, std::type_index(typeid(C)));
        if (const auto known = sharedContainers_.find(cacheKey); known != sharedContainers_.end())
            return std::static_pointer_cast<C>(known->second);
        const ArchiveValue value = valueForUid(*uid, false);
        std::optional<C> converted = value.array() || value.dictionary() ? fromValue(value) : std::nullopt;
        if (!converted) {
            noteWrongKind(key, value);
            return nullptr;
        }
        auto shared = std::make_shared<C>(std::move(*converted));
        sharedContainers_.emplace(cacheKey, shared);
        return shared;
    }

    // The list's elements that are T, in their order; null when missing or no list. An element of
    // another kind is left out (and counted among the omissions), the rest kept.
    template <class T> std::shared_ptr<std::vector<std::shared_ptr<T>>> decodeObjectList(QStringView key)
    {
        using List = std::vector<std::shared_ptr<T>>;
        return decodeShared<List>(
            key, [this, key](const ArchiveValue& value) -> std::optional<List> { return objectsOf<T>(key, value); });
    }

    // The elements of the archived list `value` (read under `key`) that are T, in their order; an
    // element of another kind is left out and counted among the omissions.
    template <class T> std::vector<std::shared_ptr<T>> objectsOf(QStringView key, const ArchiveValue& value)
    {
        std::vector<std::shared_ptr<T>> items;
        items.reserve(value.array() ? value.array()->size() : 0);
        for (const ArchiveValue& item : value.array() ? *value.array() : ArchiveValue::Array()) {
            std::shared_ptr<Archivable> object = item.object();
            // Elements are nearly always of the class itself, which needs no search of the hierarchy.
            const Archivable* read = object.get();
            if (read && typeid(*read) == typeid(T))
                items.push_back(std::static_pointer_cast<T>(std::move(object)));
            else if (auto derived = std::dynamic_pointer_cast<T>(std::move(object)))
                items.push_back(std::move(derived));
            else
                noteWrongKind(key, item);
        }
        return items;
    }

private:
    using Item = BinaryPropertyListObjects::Item;
    // One entry of a record: its key (kept by the list) and the list's index of its value.
    struct RecordEntry {
        const QString* key;
        uint64_t value;
    };
    using Record = std::vector<RecordEntry>;
    // A record whose decode factory runs: its class name, and where the search for its next key
    // starts (a factory reads its keys in the order they were written).
    struct OpenRecord {
        const Record* record;
        const QString* className;
        size_t nextEntry = 0;
    };
    // The plain item a record entry resolved to, by the list index of the entry.
    struct ResolvedEntry {
        uint64_t index = UINT64_MAX;
        std::optional<Item> item;
    };
    // What a class record names, found once for each: every record names one.
    enum class ClassKind : uint8_t { Array, Dictionary, String, Data, Date, Color, Archivable, Unreadable };
    struct ClassInfo {
        ClassKind kind = ClassKind::Unreadable;
        QString name;
        const ArchiveClassRegistry::Factory* factory = nullptr;
        bool decodedByValue = false;
    };
    // A record of a class decoded by value, known by its references as they lie in the list:
    // equal references are equal entries, so an equal record decodes to what the first gave.
    static constexpr size_t kMaxEqualRecordBytes = 64;
    struct EqualRecordKey {
        uint64_t hash = 0;
        uint8_t length = 0;
        // Filled a word at a time up to the length; the rest is never read.
        std::array<uint8_t, kMaxEqualRecordBytes> references;

        bool operator==(const EqualRecordKey& other) const
        {
            return length == other.length && std::memcmp(references.data(), other.references.data(), length) == 0;
        }
    };
    struct EqualRecordHash {
        size_t operator()(const EqualRecordKey& key) const noexcept { return size_t(key.hash); }
    };

    KeyedUnarchiver(BinaryPropertyListObjects& list, std::vector<uint64_t> objects, uint64_t workBudget,
        const ArchiveClassRegistry& classes);

    static ArchiveValue unarchiveBinary(
        BinaryPropertyListObjects& list, uint64_t budget, const ArchiveClassRegistry& classes, QStringList* omitted);
    ArchiveValue unarchiveRoot(uint64_t rootUid, QStringList* omitted);
    const ClassInfo& classOfRecord(uint64_t classUid);
    ClassInfo classNamed(const QString& name) const;

    bool charge(uint64_t work);
    // The item at a list index; a malformed one makes the whole archive unreadable.
    std::optional<Item> itemAt(uint64_t index);
    bool readRecord(const Item& dictionary, Record& record);
    static bool isKey(const QString& entryKey, QStringView key);
    static std::optional<uint64_t> entryOf(const Record& record, QLatin1StringView key);
    std::optional<uint64_t> entry(QStringView key);
    std::optional<Item> plainEntry(QStringView key);
    std::optional<Item> resolvedPlainItem(uint64_t index);
    std::optional<uint64_t> classEntry(const Record& record);
    std::optional<uint64_t> classUidOf(std::optional<uint64_t> classIndex);
    QString stringOf(const Item& string);
    QByteArray dataOf(const Item& data);
    ArchiveValue valueAt(std::optional<uint64_t> index);
    ArchiveValue valueOfItem(const Item& item);
    // keepsContainer: false for a container converted at once (decodeShared), which then
    // need not stay beside what it became.
    ArchiveValue valueForUid(uint64_t uid, bool keepsContainer = true);
    ArchiveValue keptValue(uint64_t uid) const;
    void keep(uint64_t uid, const ArchiveValue& value, bool keepsContainer);
    std::optional<ArchiveValue> decodeEntry(uint64_t uid);
    // False when the record has too many entries to be known by them.
    bool equalRecordKey(const Item& dictionary, EqualRecordKey& key);
    const ArchiveValue* equalRecordDecoded(const EqualRecordKey& key) const;
    void rememberEqualRecord(const EqualRecordKey& key, const ArchiveValue& value);
    std::optional<uint64_t> referenceOf(QStringView key);
    ArchiveValue decodeRecord(const Record& record);
    ArchiveValue decodeArray(const Record& record);
    ArchiveValue decodeDictionary(const Record& record);
    ArchiveValue decodeColorRecord(const Record& record);
    std::optional<Color> colorFromRgbText(std::optional<uint64_t> index);
    ArchiveValue decodeArchivable(const Record& record, const ClassInfo& info);
    std::optional<std::vector<ArchiveValue>> referencedValues(std::optional<uint64_t> list);
    // A typed read found `value` under key where it wanted another kind (null is no value).
    void noteWrongKind(QStringView key, const ArchiveValue& value);
    // Damage to the list itself that leaves a value out: what no archiver writes.
    enum class ListDamage : uint8_t { ReferencePastTheEnd, ReferenceAsEntry, NestedInPlace, RecordWithoutClass };
    void noteDamage(ListDamage damage);
    template <class T> std::optional<T> noted(QStringView key, const ArchiveValue& value, std::optional<T> read)
    {
        if (!read)
            noteWrongKind(key, value);
        return read;
    }
    QStringList omissions() const;

    BinaryPropertyListObjects& list_;
    // The archive's object table: the list index of each UID's entry.
    const std::vector<uint64_t> objects_;
    std::unordered_map<uint64_t, ClassInfo> classInfos_;
    const ArchiveClassRegistry& classes_;
    // What each entry of the object table gave, kept so that an entry read from several places
    // gives one value. Only objects, arrays and dictionaries are kept (their identity matters,
    // a number or string is read again): a show has hundreds of thousands of entries, nearly
    // all objects, so an object is kept in a slot of its own size.
    enum class EntryState : uint8_t { Unread, Reading, Read };
    std::vector<EntryState> entryStates_;
    std::vector<std::shared_ptr<Archivable>> decodedObjects_;
    std::map<uint64_t, ArchiveValue> decodedContainers_;
    // The records being read, one for each level of nesting, each kept for reuse.
    std::vector<Record> records_;
    std::vector<uint64_t> references_;
    // The records whose decode factories run, innermost last, with their class names.
    std::vector<OpenRecord> openRecords_;
    std::vector<ResolvedEntry> resolvedEntries_;
    // The list index of the last record's class entry and the class UID it held.
    uint64_t lastClassIndex_ = UINT64_MAX;
    uint64_t lastClassIndexUid_ = 0;
    // The key "$class" as the list keeps it: every record names its class, found by address.
    const QString* classKey_ = nullptr;
    // The class of the last record read, which its neighbours nearly always share.
    uint64_t lastClassUid_ = UINT64_MAX;
    const ClassInfo* lastClass_ = nullptr;
    // The records decoded by value so far, up to a bound.
    std::unordered_map<EqualRecordKey, ArchiveValue, EqualRecordHash> equalRecords_;
    // The depth of the last record decoded by value, -1 after any other.
    int decodedByValueAt_ = -1;
    std::map<std::pair<uint64_t, std::type_index>, std::shared_ptr<void>> sharedContainers_;
    // Objects left out: by class, those of classes not allowed here and those that could not be
    // read; references refused (into an object being read, or nested too deep); damage to the
    // list, by kind; entries of the wrong kind, by key and class.
    std::map<QString, int> unknownClasses_;
    std::map<QString, int> unreadableObjects_;
    int refusedReferences_ = 0;
    std::array<int, 4> listDamages_{};
    std::map<std::pair<QString, QString>, int> wrongKinds_;
    // Every omission counted above, so that a record whose decode left something out is told apart.
    uint64_t omissionCount_ = 0;
    int depth_ = 0;
    uint64_t work_ = 0;
    uint64_t workBudget_;
    bool failed_ = false;
};
