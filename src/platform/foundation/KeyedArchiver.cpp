#include "platform/foundation/KeyedArchiver.h"

#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveKeys.h"
#include "platform/foundation/ArchivePropertyListWriter.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Log.h"

#include <cstring>

using PL = ArchivePropertyList;
using namespace ArchiveKeys;

KeyedArchiver::KeyedArchiver()
    : classKey_(QString::fromLatin1(kClass))
{
    objects_.push_back(PL::string(QString::fromLatin1(kNullObject)));
}

QByteArray KeyedArchiver::archivedData(const ArchiveValue& root)
{
    KeyedArchiver archiver;
    return archiver.finish(root);
}

QByteArray KeyedArchiver::archivedData(const std::shared_ptr<Archivable>& root)
{
    return archivedData(ArchiveValue::fromObject(root));
}

bool KeyedArchiver::archiveRootObject(const ArchiveValue& root, const QString& path, QString* error)
{
    const QByteArray archive = archivedData(root);
    if (!KeyedUnarchiver::fitsReadBound(archive.size())) {
        const QString reason = QStringLiteral("the archive is larger than %1 MB, the most that can be read again")
                                   .arg(KeyedUnarchiver::kMaxArchiveBytes / (1024 * 1024));
        Log::warning(QStringLiteral("Failed writing %1: %2").arg(path, reason));
        if (error)
            *error = reason;
        return false;
    }
    return AtomicFile::writeAtomically(path, archive, error);
}

QByteArray KeyedArchiver::finish(const ArchiveValue& root)
{
    const uint64_t rootUid = referenceTo(root);
    PL::Dictionary top{{QString::fromLatin1(kRoot), uidNode(rootUid)}};
    PL::Dictionary archive{
        {QString::fromLatin1(kVersion), PL::integer(kArchiveVersion)},
        {QString::fromLatin1(kArchiver), PL::string(QString::fromLatin1(kArchiverName))},
        {QString::fromLatin1(kTop), PL::dictionary(std::move(top))},
        {QString::fromLatin1(kObjects), PL::array(std::move(objects_))},
    };
    return ArchivePropertyListWriter::writeBinary(*PL::dictionary(std::move(archive)));
}

void KeyedArchiver::setEntry(QStringView key, PL::Node node)
{
    auto& record = openRecords_[openDepth_ - 1];
    for (auto& entry : record) {
        if (entry.first == key) {
            entry.second = std::move(node);
            return;
        }
    }
    record.emplace_back(internedKey(key), std::move(node));
}

const QString& KeyedArchiver::internedKey(QStringView key)
{
    if (const auto known = keys_.find(key); known != keys_.end())
        return *known;
    return *keys_.insert(key.toString()).first;
}

PL::Node KeyedArchiver::uidNode(uint64_t uid)
{
    if (uid >= uidNodes_.size())
        uidNodes_.resize(uid + 1);
    if (!uidNodes_[uid])
        uidNodes_[uid] = PL::uid(uid);
    return uidNodes_[uid];
}

void KeyedArchiver::encodeObject(const ArchiveValue& value, QStringView key)
{
    setEntry(key, uidNode(referenceTo(value)));
}

void KeyedArchiver::encodeObject(const std::shared_ptr<Archivable>& object, QStringView key)
{
    encodeObject(ArchiveValue::fromObject(object), key);
}

void KeyedArchiver::encodeBool(bool value, QStringView key)
{
    setEntry(key, PL::boolean(value));
}

void KeyedArchiver::encodeInt(int64_t value, QStringView key)
{
    setEntry(key, PL::integer(value));
}

void KeyedArchiver::encodeFloat(float value, QStringView key)
{
    setEntry(key, PL::real(value, true));
}

void KeyedArchiver::encodeDouble(double value, QStringView key)
{
    setEntry(key, PL::real(value));
}

void KeyedArchiver::encodeBytes(const QByteArray& bytes, QStringView key)
{
    setEntry(key, PL::data(bytes));
}

uint64_t KeyedArchiver::addObject(PL::Node node)
{
    objects_.push_back(std::move(node));
    return objects_.size() - 1;
}

uint64_t KeyedArchiver::reserveObject()
{
    return addObject(nullptr);
}

uint64_t KeyedArchiver::classReference(const QStringList& hierarchy)
{
    const QString& name = hierarchy.front();
    const auto known = classes_.find(name);
    if (known != classes_.end())
        return known->second;
    PL::Array classes;
    for (const QString& className : hierarchy)
        classes.push_back(PL::string(className));
    const uint64_t uid = addObject(PL::dictionary({
        {QString::fromLatin1(kClassName), PL::string(name)},
        {QString::fromLatin1(kClasses), PL::array(std::move(classes))},
    }));
    classes_.emplace(name, uid);
    return uid;
}

uint64_t KeyedArchiver::classReference(const Archivable& object)
{
    if (const auto known = classes_.find(object.archiveClassName()); known != classes_.end())
        return known->second;
    return classReference(object.archiveClassHierarchy());
}

PL::Node KeyedArchiver::classedRecord(uint64_t classUid, const PL::Dictionary& entries)
{
    PL::Dictionary record;
    record.reserve(entries.size() + 1);
    record.emplace_back(classKey_, uidNode(classUid));
    record.insert(record.end(), entries.begin(), entries.end());
    return PL::dictionary(std::move(record));
}

namespace {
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
        return scalarReference(booleans_, flag, [flag] { return PL::boolean(flag); });
    }
    case Kind::Integer: {
        const int64_t number = *value.toInteger();
        return scalarReference(integers_, number, [number] { return PL::integer(number); });
    }
    case Kind::Float: {
        const double number = *value.toDouble();
        return scalarReference(floats_, bitsOf(number), [number] { return PL::real(number, true); });
    }
    case Kind::Double: {
        const double number = *value.toDouble();
        return scalarReference(doubles_, bitsOf(number), [number] { return PL::real(number); });
    }
    case Kind::String: {
        const QString text = *value.toString();
        return scalarReference(strings_, text, [&text] { return PL::string(text); });
    }
    case Kind::Data:
        return addObject(PL::data(*value.toData()));
    case Kind::Date:
        return addObject(classedRecord(classReference(hierarchyOf(kDateClassName)),
            {{QString::fromLatin1(kDateTime), PL::real(value.toDate()->secondsSinceReferenceDate)}}));
    case Kind::Color: {
        const Color color = *value.toColor();
        return addObject(classedRecord(classReference(hierarchyOf(kColorClassName)),
            {
                {QString::fromLatin1(kColorComponentCount), PL::integer(kColorComponents)},
                {QString::fromLatin1(kColorRed), PL::real(color.red, true)},
                {QString::fromLatin1(kColorGreen), PL::real(color.green, true)},
                {QString::fromLatin1(kColorBlue), PL::real(color.blue, true)},
                {QString::fromLatin1(kColorAlpha), PL::real(color.alpha, true)},
            }));
    }
    case Kind::Array:
        return referenceByIdentity(value.array(), [this](const auto& array) { return encodeArray(array); });
    case Kind::Dictionary:
        return referenceByIdentity(
            value.dictionary(), [this](const auto& dictionary) { return encodeDictionary(dictionary); });
    case Kind::Object:
        return referenceByIdentity(value.object(), [this](const auto& object) { return encodeArchivable(object); });
    }
    return kNullUid;
}

// Containers take their UID before their content is written, so that a container reached
// again from inside itself refers back instead of recursing.
uint64_t KeyedArchiver::encodeArray(const ArchiveValue::Array& array)
{
    const uint64_t uid = reserveObject();
    identities_.emplace(&array, uid);
    PL::Array references;
    references.reserve(array.size());
    for (const ArchiveValue& item : array)
        references.push_back(uidNode(referenceTo(item)));
    objects_[uid] = classedRecord(classReference(hierarchyOf(kMutableArrayClassName, kArrayClassName)),
        {{QString::fromLatin1(kArrayObjects), PL::array(std::move(references))}});
    return uid;
}

uint64_t KeyedArchiver::encodeDictionary(const ArchiveValue::Dictionary& dictionary)
{
    const uint64_t uid = reserveObject();
    identities_.emplace(&dictionary, uid);
    PL::Array keys;
    PL::Array objects;
    for (const auto& [key, item] : dictionary) {
        keys.push_back(uidNode(referenceTo(ArchiveValue::fromString(key))));
        objects.push_back(uidNode(referenceTo(item)));
    }
    objects_[uid] = classedRecord(classReference(hierarchyOf(kMutableDictionaryClassName, kDictionaryClassName)),
        {
            {QString::fromLatin1(kDictionaryKeys), PL::array(std::move(keys))},
            {QString::fromLatin1(kArrayObjects), PL::array(std::move(objects))},
        });
    return uid;
}

uint64_t KeyedArchiver::encodeArchivable(const Archivable& object)
{
    const uint64_t uid = reserveObject();
    identities_.emplace(&object, uid);
    if (openRecords_.size() == openDepth_)
        openRecords_.emplace_back();
    openRecords_[openDepth_++].clear();
    object.encodeWithCoder(*this);
    --openDepth_;
    objects_[uid] = classedRecord(classReference(object), openRecords_[openDepth_]);
    return uid;
}
