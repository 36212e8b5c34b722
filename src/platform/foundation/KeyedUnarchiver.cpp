#include "platform/foundation/KeyedUnarchiver.h"

#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveKeys.h"
#include "platform/foundation/ArchivePropertyList.h"
#include "platform/foundation/ArchivePropertyListReader.h"
#include "platform/foundation/ArchivePropertyListWriter.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

using PL = ArchivePropertyList;
using namespace ArchiveKeys;

namespace {
constexpr qsizetype kMaxOmissionLines = 20;
constexpr char kBinaryMagic[] = "bplist00";
// Records share their numbers and strings: most entries read are found among the last ones. A
// track's channel records name 512 numbers, first written some four list entries apart, which a
// table of 4,096 holds without one pushing out another.
constexpr size_t kResolvedEntries = 4096;
// A show's channel records repeat from track to track: most are as a fresh universe has them,
// 512 different ones. A file of ever different records stops being remembered at this many.
constexpr size_t kMaxEqualRecords = 4096;
constexpr uint64_t kHashMultiplier = 0x9E3779B97F4A7C15;
// The omission line of each kind of damage to the list, in the order of ListDamage.
constexpr const char* kListDamageLines[] = {
    "%1 reference(s) past the end of the object list",
    "%1 entry(ies) of the object list that are themselves references",
    "%1 value(s) nested in the property list itself where a reference belongs",
    "%1 record(s) without a readable class",
};

// Keys and class names compared in place: a record is read for every object of a show.
QLatin1StringView text(const char* latin1)
{
    return QLatin1StringView(latin1);
}

const PL* top(const PL& archive)
{
    const PL* archiver = archive.value(text(kArchiver));
    const PL* version = archive.value(text(kVersion));
    if (!archiver || !archiver->isType(PL::Type::String) || archiver->stringValue() != text(kArchiverName))
        return nullptr;
    if (!version || !version->isType(PL::Type::Integer) || version->integerValue() != kArchiveVersion)
        return nullptr;
    const PL* topRecord = archive.value(text(kTop));
    return topRecord && topRecord->isType(PL::Type::Dictionary) ? topRecord->value(text(kRoot)) : nullptr;
}

// A colour given as "NSRGB" text: "red green blue [alpha]", possibly NUL-terminated.
std::optional<Color> colorFromRgbText(const QString& text)
{
    const QStringList parts = text.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts.size() > 4)
        return std::nullopt;
    float components[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        components[i] = parts[i].toFloat(&ok);
        if (!ok || !std::isfinite(components[i]))
            return std::nullopt;
    }
    return Color{components[0], components[1], components[2], components[3]};
}

} // namespace

KeyedUnarchiver::KeyedUnarchiver(BinaryPropertyListObjects& list, std::vector<uint64_t> objects, uint64_t workBudget,
    const ArchiveClassRegistry& classes)
    : list_(list)
    , objects_(std::move(objects))
    , classes_(classes)
    , entryStates_(objects_.size(), EntryState::Unread)
    , decodedObjects_(objects_.size())
    , records_(size_t(kMaxObjectDepth) + 1)
    , resolvedEntries_(kResolvedEntries)
    , workBudget_(workBudget)
{
}

uint64_t KeyedUnarchiver::workBudgetFor(qsizetype archiveBytes)
{
    return std::max(kMinWorkBudget, uint64_t(std::max<qsizetype>(archiveBytes, 0)) * kWorkPerByte);
}

// An XML archive is read whole as a tree and written again as a binary list, which is then
// read as any binary archive: one decoder for both forms. The work is bounded by the XML's size.
// Nesting too deep costs the entry that holds it, as in a binary archive: a keyed archive nests
// nothing in place, so the decoder names that entry among the omissions.
ArchiveValue KeyedUnarchiver::unarchiveValue(
    const QByteArray& data, const ArchiveClassRegistry& classes, QStringList* omitted)
{
    if (data.size() > kMaxArchiveBytes)
        return {};
    const uint64_t budget = workBudgetFor(data.size());
    if (data.startsWith(kBinaryMagic)) {
        BinaryPropertyListObjects list(data, budget);
        return unarchiveBinary(list, budget, classes, omitted);
    }
    const PL::Node tree = ArchivePropertyListReader::readXml(data, ArchivePropertyListReader::DeepNesting::CutOut);
    if (!tree)
        return {};
    BinaryPropertyListObjects list(ArchivePropertyListWriter::writeBinary(*tree), budget);
    return unarchiveBinary(list, budget, classes, omitted);
}

// The object table is read entry by entry from the bytes: a show is never held whole as
// nodes beside its records.
ArchiveValue KeyedUnarchiver::unarchiveBinary(
    BinaryPropertyListObjects& list, uint64_t budget, const ArchiveClassRegistry& classes, QStringList* omitted)
{
    const auto archive = list.isValid() ? list.dictionaryItems(list.top()) : std::nullopt;
    if (!archive)
        return {};
    PL::Dictionary head;
    std::optional<std::vector<uint64_t>> objects;
    for (const auto& [key, index] : *archive) {
        if (key == text(kObjects))
            objects = list.arrayItems(index);
        else if (const PL::Node value = list.object(index))
            head.emplace_back(key, value);
        else
            return {};
    }
    const PL::Node headRecord = PL::dictionary(std::move(head));
    const PL* root = top(*headRecord);
    if (!root || !root->isType(PL::Type::Uid) || !objects || objects->size() > kMaxObjects)
        return {};
    KeyedUnarchiver unarchiver(list, std::move(*objects), budget, classes);
    return unarchiver.unarchiveRoot(root->uidValue(), omitted);
}

ArchiveValue KeyedUnarchiver::unarchiveRoot(uint64_t rootUid, QStringList* omitted)
{
    ArchiveValue value = valueForUid(rootUid);
    if (failed_)
        return {};
    if (omitted)
        *omitted = omissions();
    return value;
}

ArchiveValue KeyedUnarchiver::unarchiveValueFromFile(
    const QString& path, const ArchiveClassRegistry& classes, QStringList* omitted, qsizetype maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > std::min(maxBytes, kMaxArchiveBytes))
        return {};
    // A binary archive is read from the file as it is decoded, never held whole beside the
    // records made from it.
    if (file.peek(qsizetype(sizeof kBinaryMagic) - 1) == kBinaryMagic) {
        BinaryPropertyListObjects list(file, workBudgetFor(file.size()));
        return unarchiveBinary(list, workBudgetFor(file.size()), classes, omitted);
    }
    // Read by its size: a buffer of the largest size allowed would be reserved for every file.
    return unarchiveValue(file.read(file.size()), classes, omitted);
}

// A hostile file may name a great many classes and keys; the list stays short enough to log.
QStringList KeyedUnarchiver::omissions() const
{
    QStringList lines;
    for (const auto& [name, count] : unknownClasses_)
        lines << QStringLiteral("%1 object(s) of the unknown class \"%2\"").arg(count).arg(name);
    for (const auto& [name, count] : unreadableObjects_)
        lines << QStringLiteral("%1 unreadable object(s) of the class \"%2\"").arg(count).arg(name);
    if (refusedReferences_ > 0)
        lines << QStringLiteral("%1 object(s) placed inside themselves or nested more than %2 deep")
                     .arg(refusedReferences_)
                     .arg(kMaxObjectDepth);
    for (size_t kind = 0; kind < listDamages_.size(); ++kind) {
        if (listDamages_[kind] > 0)
            lines << QString::fromLatin1(kListDamageLines[kind]).arg(listDamages_[kind]);
    }
    for (const auto& [place, count] : wrongKinds_)
        lines << QStringLiteral("%1 entry(ies) of the wrong kind in \"%2\" of the class \"%3\"")
                     .arg(count)
                     .arg(place.first, place.second);
    if (lines.size() > kMaxOmissionLines) {
        const qsizetype more = lines.size() - kMaxOmissionLines;
        lines.resize(kMaxOmissionLines);
        lines << QStringLiteral("%1 more").arg(more);
    }
    return lines;
}

void KeyedUnarchiver::noteWrongKind(QStringView key, const ArchiveValue& value)
{
    if (value.isNull() || openRecords_.empty() || failed_)
        return;
    ++wrongKinds_[{key.left(kMaxStringLength).toString(), *openRecords_.back().className}];
    ++omissionCount_;
}

void KeyedUnarchiver::noteDamage(ListDamage damage)
{
    if (failed_)
        return;
    ++listDamages_[size_t(damage)];
    ++omissionCount_;
}

bool KeyedUnarchiver::charge(uint64_t work)
{
    work_ += work;
    if (work_ > workBudget_)
        failed_ = true;
    return !failed_;
}

std::optional<KeyedUnarchiver::Item> KeyedUnarchiver::itemAt(uint64_t index)
{
    std::optional<Item> item = list_.item(index);
    if (!item)
        failed_ = true;
    return item;
}

// Every key must be a string; the values are read only when asked for.
bool KeyedUnarchiver::readRecord(const Item& dictionary, Record& record)
{
    record.clear();
    if (!charge(dictionary.count) || !list_.references(dictionary, references_)) {
        failed_ = true;
        return false;
    }
    record.reserve(dictionary.count);
    for (uint64_t i = 0; i < dictionary.count; ++i) {
        const QString* key = list_.keptString(references_[i]);
        if (!key) {
            failed_ = true;
            return false;
        }
        record.push_back({key, references_[dictionary.count + i]});
    }
    return true;
}

// Keys compared in place, sizes first: several are read from each of a show's records.
bool KeyedUnarchiver::isKey(const QString& entryKey, QStringView key)
{
    return entryKey.size() == key.size() && std::equal(key.begin(), key.end(), entryKey.constData());
}

std::optional<uint64_t> KeyedUnarchiver::entryOf(const Record& record, QLatin1StringView key)
{
    for (const RecordEntry& entry : record) {
        if (*entry.key == key)
            return entry.value;
    }
    return std::nullopt;
}

std::optional<uint64_t> KeyedUnarchiver::entry(QStringView key)
{
    if (openRecords_.empty())
        return std::nullopt;
    OpenRecord& open = openRecords_.back();
    const Record& record = *open.record;
    if (!charge(record.size() + 1))
        return std::nullopt;
    size_t at = open.nextEntry < record.size() ? open.nextEntry : 0;
    for (size_t tried = 0; tried < record.size(); ++tried) {
        if (isKey(*record[at].key, key)) {
            open.nextEntry = at + 1;
            return record[at].value;
        }
        at = at + 1 < record.size() ? at + 1 : 0;
    }
    return std::nullopt;
}

// A number or string is stored once in the object table and referred to by UID from every
// record that holds it: read here in place, without a value made of it.
std::optional<KeyedUnarchiver::Item> KeyedUnarchiver::plainEntry(QStringView key)
{
    const std::optional<uint64_t> index = entry(key);
    if (!index || failed_)
        return std::nullopt;
    ResolvedEntry& resolved = resolvedEntries_[*index % kResolvedEntries];
    if (resolved.index != *index) {
        resolved.item = resolvedPlainItem(*index);
        resolved.index = failed_ ? UINT64_MAX : *index;
    }
    return resolved.item;
}

std::optional<KeyedUnarchiver::Item> KeyedUnarchiver::resolvedPlainItem(uint64_t index)
{
    std::optional<Item> item = itemAt(index);
    if (!item || item->type != PL::Type::Uid)
        return item;
    const uint64_t uid = uint64_t(item->integer);
    if (uid == kNullUid || uid >= objects_.size() || !charge(1))
        return std::nullopt;
    item = itemAt(objects_[uid]);
    return item && item->type != PL::Type::Dictionary && item->type != PL::Type::Uid ? item : std::nullopt;
}

bool KeyedUnarchiver::containsValueForKey(QStringView key)
{
    return entry(key).has_value();
}

ArchiveValue KeyedUnarchiver::decodeValue(QStringView key)
{
    return valueAt(entry(key));
}

std::shared_ptr<Archivable> KeyedUnarchiver::decodeObject(QStringView key)
{
    const ArchiveValue value = decodeValue(key);
    if (!value.object())
        noteWrongKind(key, value);
    return value.object();
}

// Each typed read takes the entry of its own kind in place; anything else goes through the
// value it makes, as decodeValue gives it.
std::optional<int> KeyedUnarchiver::decodeIntNumber(QStringView key)
{
    const std::optional<Item> item = plainEntry(key);
    if (item && item->type == PL::Type::Integer && item->integer >= std::numeric_limits<int>::min()
        && item->integer <= std::numeric_limits<int>::max())
        return int(item->integer);
    const ArchiveValue value = decodeValue(key);
    return noted(key, value, value.isNumber() ? value.toInt() : std::nullopt);
}

// Floats that are not finite (never written by this program) read as missing: turned into
// DMX bytes or positions they would have no meaning.
std::optional<float> KeyedUnarchiver::decodeFloatNumber(QStringView key)
{
    const std::optional<Item> item = plainEntry(key);
    if (item && item->type == PL::Type::Real && item->isSinglePrecision && std::isfinite(item->real))
        return float(item->real);
    const ArchiveValue value = decodeValue(key);
    const auto number = value.isNumber() ? value.toFloat() : std::nullopt;
    return noted(key, value, number && std::isfinite(*number) ? number : std::nullopt);
}

std::optional<QString> KeyedUnarchiver::decodeString(QStringView key, qsizetype maxLength)
{
    const std::optional<Item> item = plainEntry(key);
    std::optional<QString> text;
    if (item && item->type == PL::Type::String)
        text = stringOf(*item);
    else {
        const ArchiveValue value = decodeValue(key);
        text = noted(key, value, value.toString());
    }
    if (text && text->size() > maxLength)
        text->truncate(text->at(maxLength - 1).isHighSurrogate() ? maxLength - 1 : maxLength);
    return text;
}

std::optional<QByteArray> KeyedUnarchiver::decodeData(QStringView key)
{
    const ArchiveValue value = decodeValue(key);
    return noted(key, value, value.toData());
}

std::optional<ArchiveDate> KeyedUnarchiver::decodeDate(QStringView key)
{
    const ArchiveValue value = decodeValue(key);
    return noted(key, value, value.toDate());
}

std::optional<Color> KeyedUnarchiver::decodeColor(QStringView key)
{
    const ArchiveValue value = decodeValue(key);
    return noted(key, value, value.toColor());
}

bool KeyedUnarchiver::decodeBool(QStringView key)
{
    if (const std::optional<Item> item = plainEntry(key); item && item->type == PL::Type::Boolean)
        return item->integer != 0;
    const ArchiveValue value = decodeValue(key);
    return noted(key, value, value.toBool()).value_or(false);
}

int64_t KeyedUnarchiver::decodeInt(QStringView key)
{
    const ArchiveValue value = decodeValue(key);
    return noted(key, value, value.isNumber() ? value.toInteger() : std::nullopt).value_or(0);
}

float KeyedUnarchiver::decodeFloat(QStringView key)
{
    return decodeFloatNumber(key).value_or(0.0f);
}

double KeyedUnarchiver::decodeDouble(QStringView key)
{
    const ArchiveValue value = decodeValue(key);
    return noted(key, value, value.isNumber() ? value.toDouble() : std::nullopt).value_or(0.0);
}

QByteArray KeyedUnarchiver::decodeBytes(QStringView key)
{
    return decodeData(key).value_or(QByteArray());
}

// A string or data is copied each time it is read: its length is charged, so that a long one
// that many records share cannot make the reads explode.
QString KeyedUnarchiver::stringOf(const Item& string)
{
    return charge(string.count) ? list_.string(string) : QString();
}

QByteArray KeyedUnarchiver::dataOf(const Item& data)
{
    return charge(data.count) ? list_.data(data) : QByteArray();
}

ArchiveValue KeyedUnarchiver::valueAt(std::optional<uint64_t> index)
{
    if (!index || failed_)
        return {};
    const std::optional<Item> item = itemAt(*index);
    return item ? valueOfItem(*item) : ArchiveValue();
}

// Containers inside a record are no values of their own: the archive refers to them by UID.
ArchiveValue KeyedUnarchiver::valueOfItem(const Item& item)
{
    switch (item.type) {
    case PL::Type::Uid:
        return valueForUid(uint64_t(item.integer));
    case PL::Type::Boolean:
        return ArchiveValue::fromBool(item.integer != 0);
    case PL::Type::Integer:
        return ArchiveValue::fromInteger(item.integer);
    case PL::Type::Real:
        return item.isSinglePrecision ? ArchiveValue::fromFloat(float(item.real)) : ArchiveValue::fromDouble(item.real);
    case PL::Type::String:
        return ArchiveValue::fromString(stringOf(item));
    case PL::Type::Data:
        return ArchiveValue::fromData(dataOf(item));
    case PL::Type::Date:
        return ArchiveValue::fromDate({item.real});
    case PL::Type::Array:
    case PL::Type::Dictionary:
        noteDamage(ListDamage::NestedInPlace);
        return {};
    }
    return {};
}

ArchiveValue KeyedUnarchiver::valueForUid(uint64_t uid, bool keepsContainer)
{
    if (uid == kNullUid || uid >= objects_.size() || failed_ || !charge(1)) {
        if (uid >= objects_.size())
            noteDamage(ListDamage::ReferencePastTheEnd);
        return {};
    }
    if (entryStates_[uid] == EntryState::Read)
        return keptValue(uid);
    std::optional<ArchiveValue> value = decodeEntry(uid);
    if (!value)
        return {};
    keep(uid, *value, keepsContainer);
    return std::move(*value);
}

std::optional<uint64_t> KeyedUnarchiver::referenceOf(QStringView key)
{
    const std::optional<uint64_t> index = entry(key);
    const std::optional<Item> item = index && !failed_ ? itemAt(*index) : std::nullopt;
    return item && item->type == PL::Type::Uid ? std::optional(uint64_t(item->integer)) : std::nullopt;
}

ArchiveValue KeyedUnarchiver::keptValue(uint64_t uid) const
{
    if (decodedObjects_[uid])
        return ArchiveValue::fromObject(decodedObjects_[uid]);
    const auto container = decodedContainers_.find(uid);
    return container != decodedContainers_.end() ? container->second : ArchiveValue();
}

// A null value is kept too: an object left out is counted once, however often it is referred to.
void KeyedUnarchiver::keep(uint64_t uid, const ArchiveValue& value, bool keepsContainer)
{
    if (value.kind() == ArchiveValue::Kind::Object)
        decodedObjects_[uid] = value.object();
    else if (value.array() || value.dictionary()) {
        if (!keepsContainer)
            return;
        decodedContainers_.emplace(uid, value);
    } else if (!value.isNull())
        return;
    entryStates_[uid] = EntryState::Read;
}

// Nothing when the entry is refused here (a cycle, too deep) or unreadable: not kept, as another
// reference may read it.
std::optional<ArchiveValue> KeyedUnarchiver::decodeEntry(uint64_t uid)
{
    // A reference back into an object still being read would make a cycle: refused.
    if (entryStates_[uid] == EntryState::Reading || depth_ >= kMaxObjectDepth) {
        ++refusedReferences_;
        ++omissionCount_;
        return std::nullopt;
    }
    // An entry that cannot be parsed makes the whole file unreadable, as a damaged one.
    const std::optional<Item> item = itemAt(objects_[uid]);
    if (!item)
        return std::nullopt;
    // An entry of the object table is a record or a plain value, never another reference.
    if (item->type == PL::Type::Uid) {
        noteDamage(ListDamage::ReferenceAsEntry);
        return std::nullopt;
    }
    if (item->type != PL::Type::Dictionary)
        return valueOfItem(*item);
    EqualRecordKey key;
    const bool keyed = equalRecordKey(*item, key);
    if (keyed) {
        if (const ArchiveValue* decoded = equalRecordDecoded(key))
            return charge(item->count) ? std::optional(*decoded) : std::nullopt;
    }
    entryStates_[uid] = EntryState::Reading;
    ++depth_;
    Record& record = records_[size_t(depth_)];
    const uint64_t omissionsBefore = omissionCount_;
    decodedByValueAt_ = -1;
    ArchiveValue value = readRecord(*item, record) ? decodeRecord(record) : ArchiveValue();
    const bool decodedByValue = decodedByValueAt_ == depth_ && omissionCount_ == omissionsBefore && !failed_;
    --depth_;
    entryStates_[uid] = EntryState::Unread;
    if (keyed && decodedByValue)
        rememberEqualRecord(key, value);
    return value;
}

// The key of a record whose references are few enough to be compared whole.
bool KeyedUnarchiver::equalRecordKey(const Item& dictionary, EqualRecordKey& key)
{
    const QByteArrayView references = list_.referenceBytes(dictionary);
    if (references.isEmpty() || references.size() > qsizetype(kMaxEqualRecordBytes))
        return false;
    key.hash = 0;
    key.length = uint8_t(references.size());
    // Copied and folded a word at a time (a record's references are a few words): a general
    // copy and byte hash cost more than the rest of the lookup.
    const auto* bytes = reinterpret_cast<const uint8_t*>(references.data());
    for (size_t at = 0; at < key.length; at += sizeof(uint64_t)) {
        uint64_t word = 0;
        const size_t length = std::min(sizeof word, key.length - at);
        if (length == sizeof word)
            std::memcpy(&word, bytes + at, sizeof word);
        else
            for (size_t i = 0; i < length; ++i)
                word |= uint64_t(bytes[at + i]) << (8 * i);
        std::memcpy(key.references.data() + at, &word, sizeof word);
        key.hash = (key.hash ^ word) * kHashMultiplier;
    }
    // Mixed down, so that the table's slot depends on every byte.
    key.hash = (key.hash ^ (key.hash >> 33)) * kHashMultiplier;
    key.hash ^= key.hash >> 33;
    return true;
}

const ArchiveValue* KeyedUnarchiver::equalRecordDecoded(const EqualRecordKey& key) const
{
    const auto known = equalRecords_.find(key);
    return known != equalRecords_.end() ? &known->second : nullptr;
}

void KeyedUnarchiver::rememberEqualRecord(const EqualRecordKey& key, const ArchiveValue& value)
{
    if (equalRecords_.size() < kMaxEqualRecords)
        equalRecords_.emplace(key, value);
}

// Every record names its class, first as this program writes it.
std::optional<uint64_t> KeyedUnarchiver::classEntry(const Record& record)
{
    for (const RecordEntry& entry : record) {
        if (entry.key == classKey_ || *entry.key == text(kClass)) {
            classKey_ = entry.key;
            return entry.value;
        }
    }
    return std::nullopt;
}

// The records of a class all refer to one entry of the list for it.
std::optional<uint64_t> KeyedUnarchiver::classUidOf(std::optional<uint64_t> classIndex)
{
    if (!classIndex)
        return std::nullopt;
    if (*classIndex == lastClassIndex_)
        return lastClassIndexUid_;
    const std::optional<Item> classUid = itemAt(*classIndex);
    if (!classUid || classUid->type != PL::Type::Uid || uint64_t(classUid->integer) >= objects_.size())
        return std::nullopt;
    lastClassIndex_ = *classIndex;
    lastClassIndexUid_ = uint64_t(classUid->integer);
    return lastClassIndexUid_;
}

ArchiveValue KeyedUnarchiver::decodeRecord(const Record& record)
{
    const std::optional<uint64_t> classUid = classUidOf(classEntry(record));
    if (!classUid) {
        noteDamage(ListDamage::RecordWithoutClass);
        return {};
    }
    const ClassInfo& info = classOfRecord(*classUid);
    switch (info.kind) {
    case ClassKind::Array:
        return decodeArray(record);
    case ClassKind::Dictionary:
        return decodeDictionary(record);
    case ClassKind::String:
        return ArchiveValue::fromString(valueAt(entryOf(record, text(kStringText))).toString().value_or(QString()));
    case ClassKind::Data:
        return ArchiveValue::fromData(valueAt(entryOf(record, text(kDataBytes))).toData().value_or(QByteArray()));
    case ClassKind::Date: {
        const auto seconds = valueAt(entryOf(record, text(kDateTime))).toDouble();
        return seconds && std::isfinite(*seconds) ? ArchiveValue::fromDate({*seconds}) : ArchiveValue();
    }
    case ClassKind::Color:
        return decodeColorRecord(record);
    case ClassKind::Archivable:
        return decodeArchivable(record, info);
    case ClassKind::Unreadable:
        noteDamage(ListDamage::RecordWithoutClass);
        return {};
    }
    return {};
}

const KeyedUnarchiver::ClassInfo& KeyedUnarchiver::classOfRecord(uint64_t classUid)
{
    if (classUid == lastClassUid_)
        return *lastClass_;
    auto [known, inserted] = classInfos_.try_emplace(classUid);
    lastClassUid_ = classUid;
    lastClass_ = &known->second;
    if (!inserted)
        return known->second;
    const std::optional<Item> item = itemAt(objects_[classUid]);
    Record record;
    if (item && item->type == PL::Type::Dictionary && readRecord(*item, record)) {
        const std::optional<uint64_t> name = entryOf(record, text(kClassName));
        if (const QString* className = name ? list_.keptString(*name) : nullptr)
            known->second = classNamed(*className);
    }
    return known->second;
}

KeyedUnarchiver::ClassInfo KeyedUnarchiver::classNamed(const QString& name) const
{
    const auto is = [&name](const char* first, const char* second = nullptr) {
        return name == text(first) || (second && name == text(second));
    };
    ClassInfo info;
    info.name = name;
    if (is(kArrayClassName, kMutableArrayClassName))
        info.kind = ClassKind::Array;
    else if (is(kDictionaryClassName, kMutableDictionaryClassName))
        info.kind = ClassKind::Dictionary;
    else if (is(kStringClassName, kMutableStringClassName))
        info.kind = ClassKind::String;
    else if (is(kDataClassName, kMutableDataClassName))
        info.kind = ClassKind::Data;
    else if (is(kDateClassName))
        info.kind = ClassKind::Date;
    else if (is(kColorClassName, kDesktopColorClassName))
        info.kind = ClassKind::Color;
    else {
        info.kind = ClassKind::Archivable;
        const ArchiveClassRegistry::Class* archivedClass = classes_.find(name);
        info.factory = archivedClass ? &archivedClass->factory : nullptr;
        info.decodedByValue = archivedClass && archivedClass->decodedByValue;
    }
    return info;
}

std::optional<std::vector<ArchiveValue>> KeyedUnarchiver::referencedValues(std::optional<uint64_t> list)
{
    const std::optional<Item> array = list && !failed_ ? itemAt(*list) : std::nullopt;
    if (!array || array->type != PL::Type::Array || !charge(array->count))
        return std::nullopt;
    std::vector<uint64_t> references;
    list_.references(*array, references);
    std::vector<ArchiveValue> values;
    values.reserve(references.size());
    for (uint64_t index : references) {
        const std::optional<uint64_t> uid = list_.uid(index);
        if (uid)
            values.push_back(valueForUid(*uid));
        // Read again as any item: a malformed one makes the whole file unreadable, any other
        // is left out alone.
        else if (!itemAt(index))
            return std::nullopt;
        else {
            noteDamage(ListDamage::NestedInPlace);
            values.emplace_back();
        }
    }
    return values;
}

ArchiveValue KeyedUnarchiver::decodeArray(const Record& record)
{
    auto values = referencedValues(entryOf(record, text(kArrayObjects)));
    return values ? ArchiveValue::fromArray(std::move(*values)) : ArchiveValue();
}

ArchiveValue KeyedUnarchiver::decodeDictionary(const Record& record)
{
    const auto keys = referencedValues(entryOf(record, text(kDictionaryKeys)));
    const auto values = referencedValues(entryOf(record, text(kArrayObjects)));
    if (!keys || !values || keys->size() != values->size())
        return {};
    ArchiveValue::Dictionary dictionary;
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto key = (*keys)[i].toString();
        if (!key)
            return {};
        dictionary.emplace(*key, (*values)[i]);
    }
    return ArchiveValue::fromDictionary(std::move(dictionary));
}

ArchiveValue KeyedUnarchiver::decodeColorRecord(const Record& record)
{
    const char* componentKeys[] = {kColorRed, kColorGreen, kColorBlue, kColorAlpha};
    float components[4];
    bool complete = true;
    for (int i = 0; i < 4 && complete; ++i) {
        const ArchiveValue component = valueAt(entryOf(record, text(componentKeys[i])));
        const auto value = component.isNumber() ? component.toFloat() : std::nullopt;
        complete = value && std::isfinite(*value);
        components[i] = value.value_or(0.0f);
    }
    if (complete)
        return ArchiveValue::fromColor({components[0], components[1], components[2], components[3]});
    const auto color = colorFromRgbText(entryOf(record, text(kColorRgbText)));
    return color ? ArchiveValue::fromColor(*color) : ArchiveValue();
}

// The text is stored in place, as a string or NUL-terminated bytes.
std::optional<Color> KeyedUnarchiver::colorFromRgbText(std::optional<uint64_t> index)
{
    const std::optional<Item> item = index ? itemAt(*index) : std::nullopt;
    if (item && item->type == PL::Type::String)
        return ::colorFromRgbText(stringOf(*item));
    if (item && item->type == PL::Type::Data) {
        const QByteArray bytes = dataOf(*item);
        return ::colorFromRgbText(QString::fromLatin1(bytes.left(bytes.indexOf('\0'))));
    }
    return std::nullopt;
}

ArchiveValue KeyedUnarchiver::decodeArchivable(const Record& record, const ClassInfo& info)
{
    if (!info.factory) {
        ++unknownClasses_[info.name.left(kMaxStringLength)];
        ++omissionCount_;
        return {};
    }
    openRecords_.push_back({&record, &info.name});
    std::shared_ptr<Archivable> object = (*info.factory)(*this);
    openRecords_.pop_back();
    if (!object) {
        ++unreadableObjects_[info.name];
        ++omissionCount_;
    } else if (info.decodedByValue)
        decodedByValueAt_ = depth_;
    return ArchiveValue::fromObject(std::move(object));
}
