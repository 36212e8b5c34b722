/*
 * Turns a graph of values into a keyed archive, writing each piece to a property list stream once
 * its parts are encoded. Two numberings run side by side: an Index names something written to the
 * stream, a UID is a position in objects_, and uidReference() leads from the second to the first.
 * referenceTo() finds or makes the UID of a value; for an archivable object it calls
 * encodeWithCoder(), whose encode calls fill the innermost open record. finish() comes last, since
 * it writes the object list that the UIDs point into.
 */
#include "platform/foundation/KeyedArchiver.h"

#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveKeys.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <cstring>

using namespace ArchiveKeys;

KeyedArchiver::KeyedArchiver(BinaryPropertyListStream::Sink sink)
    : stream_(std::move(sink))
{
    // This must be the first entry, before any object is added, because null values are written as
    // references to it.
    objects_.push_back(stream_.string(QString::fromLatin1(kNullObject)));
    classKey_ = key(kClass);
}

QByteArray KeyedArchiver::archivedData(const ArchiveValue& root)
{
    // Without a sink the bytes are taken from the stream itself, which holds the complete archive
    // only after finish().
    KeyedArchiver archiver;
    archiver.finish(root);
    return archiver.stream_.bytes();
}

QByteArray KeyedArchiver::archivedData(const std::shared_ptr<Archivable>& root)
{
    return archivedData(ArchiveValue::fromObject(root));
}

bool KeyedArchiver::archiveRootObject(const ArchiveValue& root, const QString& path, QString* error)
{
    return AtomicFile::writeAtomically(
        path,
        [&root](const AtomicFile::Chunks& chunks, QString* reason) {
            // Counts the bytes over all chunks. The chunk that crosses the read bound is refused
            // before it is passed on, so no archive is saved that could not be opened again.
            qsizetype written = 0;
            KeyedArchiver archiver([&](const char* data, qsizetype size) {
                written += size;
                if (!KeyedUnarchiver::fitsReadBound(written)) {
                    *reason = QStringLiteral("the archive is larger than %1 MB, the most that can be read again")
                                  .arg(KeyedUnarchiver::kMaxArchiveBytes / (1024 * 1024));
                    return false;
                }
                return chunks(data, size);
            });
            return archiver.finish(root);
        },
        error);
}

bool KeyedArchiver::finish(const ArchiveValue& root)
{
    // Encoding the root fills objects_, so it has to come before the list is written.
    const uint64_t rootUid = referenceTo(root);
    const Index top = stream_.dictionary({{key(kRoot), uidReference(rootUid)}});
    // By now every reserved slot holds its record. An object added after this line would get a UID
    // that the written list does not contain.
    const Index objects = stream_.array(objects_);
    const Index archive = stream_.dictionary({
        {key(kVersion), stream_.integer(kArchiveVersion)},
        {key(kArchiver), stream_.string(QString::fromLatin1(kArchiverName))},
        {key(kTop), top},
        {key(kObjects), objects},
    });
    return stream_.finish(archive);
}

KeyedArchiver::Index KeyedArchiver::key(const char* latin1)
{
    return stream_.string(QString::fromLatin1(latin1));
}

void KeyedArchiver::setEntry(QStringView key, Index value)
{
    // Needs an object being encoded: outside encodeWithCoder() openDepth_ is 0 and there is no
    // record to take the entry.
    auto& record = openRecords_[openDepth_ - 1];
    const Index keyObject = stream_.string(key);
    // Keys are compared by stream index, which relies on equal text getting the same index. A key
    // encoded twice keeps its place and takes the later value, so a record has no duplicate keys.
    for (auto& entry : record) {
        if (entry.first == keyObject) {
            entry.second = value;
            return;
        }
    }
    record.emplace_back(keyObject, value);
}

KeyedArchiver::Index KeyedArchiver::uidReference(uint64_t uid)
{
    return stream_.uid(uid);
}

void KeyedArchiver::encodeObject(const ArchiveValue& value, QStringView key)
{
    // The value is archived completely before setEntry() picks the open record. Encoding it may
    // open further records and so move the contents of openRecords_, but the depth is back where
    // it was afterwards.
    setEntry(key, uidReference(referenceTo(value)));
}

void KeyedArchiver::encodeObject(const std::shared_ptr<Archivable>& object, QStringView key)
{
    encodeObject(ArchiveValue::fromObject(object), key);
}

void KeyedArchiver::encodeBool(bool value, QStringView key)
{
    setEntry(key, stream_.boolean(value));
}

void KeyedArchiver::encodeInt(int64_t value, QStringView key)
{
    setEntry(key, stream_.integer(value));
}

void KeyedArchiver::encodeFloat(float value, QStringView key)
{
    // Written in single precision, the form that KeyedUnarchiver::decodeFloatNumber() takes in
    // place without making a value of it.
    setEntry(key, stream_.real(value, true));
}

void KeyedArchiver::encodeDouble(double value, QStringView key)
{
    setEntry(key, stream_.real(value));
}

void KeyedArchiver::encodeBytes(const QByteArray& bytes, QStringView key)
{
    setEntry(key, stream_.data(bytes));
}

uint64_t KeyedArchiver::addObject(Index object)
{
    objects_.push_back(object);
    // With "$null" at 0, the first object added gets UID 1.
    return objects_.size() - 1;
}

uint64_t KeyedArchiver::reserveObject()
{
    // The 0 only holds the place. Whoever reserves a UID must see that objects_[uid] is set to the
    // real record before finish() writes the list.
    return addObject(0);
}

uint64_t KeyedArchiver::classReference(const QStringList& hierarchy)
{
    // The hierarchy must not be empty: it runs from the class itself to the root class, and its
    // front names the record. A class is known by that name alone, so the hierarchy given first is
    // the one written.
    const QString& name = hierarchy.front();
    const auto known = classes_.find(name);
    if (known != classes_.end())
        return known->second;
    std::vector<Index> classes;
    for (const QString& className : hierarchy)
        classes.push_back(stream_.string(className));
    const Index classList = stream_.array(classes);
    const uint64_t uid = addObject(stream_.dictionary({
        {key(kClassName), stream_.string(name)},
        {key(kClasses), classList},
    }));
    classes_.emplace(name, uid);
    return uid;
}

uint64_t KeyedArchiver::classReference(const Archivable& object)
{
    // This finds a class only if archiveClassName() equals the front of the hierarchy, under which
    // the other overload stores the UID.
    if (const auto known = classes_.find(object.archiveClassName()); known != classes_.end())
        return known->second;
    return classReference(object.archiveClassHierarchy());
}

KeyedArchiver::Index KeyedArchiver::classedRecord(uint64_t classUid, const Entries& entries)
{
    Entries record;
    record.reserve(entries.size() + 1);
    // With the class first, the unarchiver's search for it ends at the first entry.
    record.emplace_back(classKey_, uidReference(classUid));
    record.insert(record.end(), entries.begin(), entries.end());
    return stream_.dictionary(record);
}

namespace {
// Bit patterns serve as map keys because comparing the numbers would merge -0.0 with 0.0 and never
// find a NaN again.
uint64_t bitsOf(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

QStringList hierarchyOf(const char* className, const char* baseName = nullptr)
{
    QStringList hierarchy{QString::fromLatin1(className)};
    if (baseName)
        hierarchy << QString::fromLatin1(baseName);
    hierarchy << QString::fromLatin1(kRootClassName);
    return hierarchy;
}
} // namespace

uint64_t KeyedArchiver::referenceTo(const ArchiveValue& value)
{
    using Kind = ArchiveValue::Kind;
    switch (value.kind()) {
    case Kind::Null:
        return kNullUid;
    case Kind::Boolean: {
        const bool flag = *value.toBool();
        return scalarReference(booleans_, flag, [this, flag] { return stream_.boolean(flag); });
    }
    case Kind::Integer: {
        const int64_t number = *value.toInteger();
        return scalarReference(integers_, number, [this, number] { return stream_.integer(number); });
    }
    // Floats and doubles have maps of their own: 0.5 held as both is written twice, once in each
    // precision, so that each reads back as its own kind.
    case Kind::Float: {
        const double number = *value.toDouble();
        return scalarReference(floats_, bitsOf(number), [this, number] { return stream_.real(number, true); });
    }
    case Kind::Double: {
        const double number = *value.toDouble();
        return scalarReference(doubles_, bitsOf(number), [this, number] { return stream_.real(number); });
    }
    case Kind::String: {
        const QString text = *value.toString();
        return scalarReference(strings_, text, [this, &text] { return stream_.string(text); });
    }
    // Data, dates and colours are not looked up, so equal ones each get an object of their own.
    case Kind::Data:
        return addObject(stream_.data(*value.toData()));
    case Kind::Date: {
        const Index time = stream_.real(value.toDate()->secondsSinceReferenceDate);
        return addObject(classedRecord(classReference(hierarchyOf(kDateClassName)), {{key(kDateTime), time}}));
    }
    case Kind::Color: {
        const Color color = *value.toColor();
        const Entries components{
            {key(kColorComponentCount), stream_.integer(kColorComponents)},
            {key(kColorRed), stream_.real(color.red, true)},
            {key(kColorGreen), stream_.real(color.green, true)},
            {key(kColorBlue), stream_.real(color.blue, true)},
            {key(kColorAlpha), stream_.real(color.alpha, true)},
        };
        return addObject(classedRecord(classReference(hierarchyOf(kColorClassName)), components));
    }
    // Containers are matched by address, not content: two equal arrays held separately are written
    // twice.
    case Kind::Array:
        return referenceByIdentity(value.array(), [this](const auto& array, uint64_t uid) { encodeArray(array, uid); });
    case Kind::Dictionary:
        return referenceByIdentity(
            value.dictionary(), [this](const auto& dictionary, uint64_t uid) { encodeDictionary(dictionary, uid); });
    case Kind::Object:
        return referenceByIdentity(
            value.object(), [this](const auto& object, uint64_t uid) { encodeArchivable(object, uid); });
    }
    return kNullUid;
}

uint64_t KeyedArchiver::referenceToTemporary(const ArchiveValue& value)
{
    // Only the outermost array or dictionary is treated as temporary and kept out of identities_.
    // Its items go through referenceTo() as usual, so objects in it are still shared.
    if (!value.array() && !value.dictionary())
        return referenceTo(value);
    const uint64_t uid = reserveObject();
    if (value.array())
        encodeArray(*value.array(), uid);
    else
        encodeDictionary(*value.dictionary(), uid);
    return uid;
}

void KeyedArchiver::encodeArray(const ArchiveValue::Array& array, uint64_t uid)
{
    std::vector<Index> references;
    references.reserve(array.size());
    // Each item, with all that it contains, is archived in this loop, so the array is written when
    // its references are complete.
    for (const ArchiveValue& item : array)
        references.push_back(uidReference(referenceTo(item)));
    writeArray(references, uid);
}

void KeyedArchiver::writeArray(const std::vector<Index>& references, uint64_t uid)
{
    const Index items = stream_.array(references);
    // The first array also appends its class record to objects_ here. That leaves the slot
    // reserved for uid where it is, as the deque does not move its elements.
    objects_[uid] = classedRecord(
        classReference(hierarchyOf(kMutableArrayClassName, kArrayClassName)), {{key(kArrayObjects), items}});
}

void KeyedArchiver::ListEntries::add(const std::shared_ptr<Archivable>& object)
{
    references_.push_back(archiver_.uidReference(archiver_.referenceTo(ArchiveValue::fromObject(object))));
}

void KeyedArchiver::ListEntries::addUnshared(const Archivable& object)
{
    // No table learns this UID, so adding the same object twice writes it twice.
    const uint64_t uid = archiver_.reserveObject();
    archiver_.encodeArchivable(object, uid);
    references_.push_back(archiver_.uidReference(uid));
}

void KeyedArchiver::encodeDictionary(const ArchiveValue::Dictionary& dictionary, uint64_t uid)
{
    std::vector<Index> keys;
    std::vector<Index> objects;
    // Both lists are filled in step, because the unarchiver pairs them by position and rejects
    // lists of different lengths.
    for (const auto& [name, item] : dictionary) {
        keys.push_back(uidReference(referenceTo(ArchiveValue::fromString(name))));
        objects.push_back(uidReference(referenceTo(item)));
    }
    const Index keyList = stream_.array(keys);
    const Index objectList = stream_.array(objects);
    objects_[uid] = classedRecord(classReference(hierarchyOf(kMutableDictionaryClassName, kDictionaryClassName)),
        {
            {key(kDictionaryKeys), keyList},
            {key(kArrayObjects), objectList},
        });
}

void KeyedArchiver::encodeArchivable(const Archivable& object, uint64_t uid)
{
    // A list is added only when the nesting goes deeper than before. An object with two children
    // uses slot 0 for itself and slot 1 for each child in turn.
    if (openRecords_.size() == openDepth_)
        openRecords_.emplace_back();
    openRecords_[openDepth_++].clear();
    // This may come back here for nested objects, each of which restores openDepth_ before it
    // returns.
    object.encodeWithCoder(*this);
    --openDepth_;
    // After the decrement openDepth_ is the slot of the object just finished, whose entries stay
    // intact until the next object is opened.
    objects_[uid] = classedRecord(classReference(object), openRecords_[openDepth_]);
}
