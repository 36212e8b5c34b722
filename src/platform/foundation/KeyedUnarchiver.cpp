#include "platform/foundation/KeyedUnarchiver.h"

#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveKeys.h"
#include "platform/foundation/ArchivePropertyListReader.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using PL = ArchivePropertyList;
using namespace ArchiveKeys;

namespace {
constexpr qsizetype kMaxOmissionLines = 20;
constexpr char kBinaryMagic[] = "bplist00";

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
std::optional<Color> colorFromRgbText(const PL& node)
{
    QString text;
    if (node.isType(PL::Type::String))
        text = node.stringValue();
    else if (node.isType(PL::Type::Data))
        text = QString::fromLatin1(node.dataValue().left(node.dataValue().indexOf('\0')));
    else
        return std::nullopt;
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

KeyedUnarchiver::KeyedUnarchiver(
    ObjectTable objects, uint64_t objectCount, uint64_t workBudget, const ArchiveClassRegistry& classes)
    : objects_(std::move(objects))
    , objectCount_(objectCount)
    , classes_(classes)
    , entryStates_(objectCount, EntryState::Unread)
    , decodedObjects_(objectCount)
    , workBudget_(workBudget)
{
}

uint64_t KeyedUnarchiver::workBudgetFor(qsizetype archiveBytes)
{
    return std::max(kMinWorkBudget, uint64_t(std::max<qsizetype>(archiveBytes, 0)) * kWorkPerByte);
}

ArchiveValue KeyedUnarchiver::unarchiveValue(
    const QByteArray& data, const ArchiveClassRegistry& classes, QStringList* omitted)
{
    if (data.size() > kMaxArchiveBytes)
        return {};
    if (!data.startsWith(kBinaryMagic))
        return unarchiveTree(data, classes, omitted);
    BinaryPropertyListObjects list(data, workBudgetFor(data.size()));
    return unarchiveBinary(list, workBudgetFor(data.size()), classes, omitted);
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
    KeyedUnarchiver unarchiver(
        [&list, &objects](uint64_t uid) { return list.object((*objects)[uid]); }, objects->size(), budget, classes);
    return unarchiver.unarchiveRoot(root->uidValue(), omitted);
}

ArchiveValue KeyedUnarchiver::unarchiveTree(
    const QByteArray& data, const ArchiveClassRegistry& classes, QStringList* omitted)
{
    const PL::Node archive = ArchivePropertyListReader::read(data);
    if (!archive || !archive->isType(PL::Type::Dictionary))
        return {};
    const PL* root = top(*archive);
    const PL* objects = archive->value(text(kObjects));
    if (!root || !root->isType(PL::Type::Uid) || !objects || !objects->isType(PL::Type::Array)
        || objects->arrayValue().size() > kMaxObjects)
        return {};
    const PL::Array& table = objects->arrayValue();
    KeyedUnarchiver unarchiver(
        [&table](uint64_t uid) { return table[uid]; }, table.size(), workBudgetFor(data.size()), classes);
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

// A hostile file may name a great many classes; the list stays short enough to log.
QStringList KeyedUnarchiver::omissions() const
{
    QStringList lines;
    for (const auto& [name, count] : unknownClasses_)
        lines << QStringLiteral("%1 object(s) of the unknown class \"%2\"").arg(count).arg(name);
    for (const auto& [name, count] : unreadableObjects_)
        lines << QStringLiteral("%1 unreadable object(s) of the class \"%2\"").arg(count).arg(name);
    if (lines.size() > kMaxOmissionLines) {
        const qsizetype more = lines.size() - kMaxOmissionLines;
        lines.resize(kMaxOmissionLines);
        lines << QStringLiteral("objects of %1 more classes").arg(more);
    }
    return lines;
}

bool KeyedUnarchiver::charge(uint64_t work)
{
    work_ += work;
    if (work_ > workBudget_)
        failed_ = true;
    return !failed_;
}

const PL* KeyedUnarchiver::entry(QStringView key)
{
    if (openRecords_.empty() || !charge(openRecords_.back()->dictionaryValue().size() + 1))
        return nullptr;
    for (const auto& [entryKey, node] : openRecords_.back()->dictionaryValue()) {
        if (entryKey == key)
            return node.get();
    }
    return nullptr;
}

bool KeyedUnarchiver::containsValueForKey(QStringView key)
{
    return entry(key) != nullptr;
}

ArchiveValue KeyedUnarchiver::decodeValue(QStringView key)
{
    return valueOfEntry(entry(key));
}

std::shared_ptr<Archivable> KeyedUnarchiver::decodeObject(QStringView key)
{
    return decodeValue(key).object();
}

std::optional<int> KeyedUnarchiver::decodeIntNumber(QStringView key)
{
    const ArchiveValue value = decodeValue(key);
    return value.isNumber() ? value.toInt() : std::nullopt;
}

// Floats that are not finite (never written by this program) read as missing: turned into
// DMX bytes or positions they would have no meaning.
std::optional<float> KeyedUnarchiver::decodeFloatNumber(QStringView key)
{
    const ArchiveValue value = decodeValue(key);
    const auto number = value.isNumber() ? value.toFloat() : std::nullopt;
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::optional<QString> KeyedUnarchiver::decodeString(QStringView key, qsizetype maxLength)
{
    std::optional<QString> text = decodeValue(key).toString();
    if (text && text->size() > maxLength)
        text->truncate(text->at(maxLength - 1).isHighSurrogate() ? maxLength - 1 : maxLength);
    return text;
}

std::optional<QByteArray> KeyedUnarchiver::decodeData(QStringView key)
{
    return decodeValue(key).toData();
}

std::optional<ArchiveDate> KeyedUnarchiver::decodeDate(QStringView key)
{
    return decodeValue(key).toDate();
}

std::optional<Color> KeyedUnarchiver::decodeColor(QStringView key)
{
    return decodeValue(key).toColor();
}

bool KeyedUnarchiver::decodeBool(QStringView key)
{
    return decodeValue(key).toBool().value_or(false);
}

int64_t KeyedUnarchiver::decodeInt(QStringView key)
{
    const ArchiveValue value = decodeValue(key);
    return value.isNumber() ? value.toInteger().value_or(0) : 0;
}

float KeyedUnarchiver::decodeFloat(QStringView key)
{
    return decodeFloatNumber(key).value_or(0.0f);
}

double KeyedUnarchiver::decodeDouble(QStringView key)
{
    const ArchiveValue value = decodeValue(key);
    return value.isNumber() ? value.toDouble().value_or(0.0) : 0.0;
}

QByteArray KeyedUnarchiver::decodeBytes(QStringView key)
{
    return decodeValue(key).toData().value_or(QByteArray());
}

ArchiveValue KeyedUnarchiver::valueOfEntry(const PL* node)
{
    if (!node || failed_)
        return {};
    switch (node->type()) {
    case PL::Type::Uid:
        return valueForUid(node->uidValue());
    case PL::Type::Boolean:
        return ArchiveValue::fromBool(node->booleanValue());
    case PL::Type::Integer:
        return ArchiveValue::fromInteger(node->integerValue());
    case PL::Type::Real:
        return node->isSinglePrecision() ? ArchiveValue::fromFloat(float(node->realValue()))
                                         : ArchiveValue::fromDouble(node->realValue());
    case PL::Type::String:
        return ArchiveValue::fromString(node->stringValue());
    case PL::Type::Data:
        return ArchiveValue::fromData(node->dataValue());
    case PL::Type::Date:
        return ArchiveValue::fromDate({node->dateValue()});
    default:
        return {};
    }
}

ArchiveValue KeyedUnarchiver::valueForUid(uint64_t uid, bool keepsContainer)
{
    if (uid == kNullUid || uid >= objectCount_ || failed_ || !charge(1))
        return {};
    if (entryStates_[uid] == EntryState::Read)
        return keptValue(uid);
    std::optional<ArchiveValue> value = decodeEntry(uid);
    if (!value)
        return {};
    keep(uid, *value, keepsContainer);
    return *value;
}

std::optional<uint64_t> KeyedUnarchiver::referenceOf(QStringView key)
{
    const PL* node = entry(key);
    return node && node->isType(PL::Type::Uid) ? std::optional(node->uidValue()) : std::nullopt;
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
    if (value.object())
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
    if (entryStates_[uid] == EntryState::Reading || depth_ >= kMaxObjectDepth)
        return std::nullopt;
    // An entry that cannot be parsed makes the whole file unreadable, as a damaged one.
    const PL::Node node = objects_(uid);
    if (!node) {
        failed_ = true;
        return std::nullopt;
    }
    // An entry of the object table is a record or a plain value, never another reference.
    if (node->isType(PL::Type::Uid))
        return std::nullopt;
    entryStates_[uid] = EntryState::Reading;
    ++depth_;
    ArchiveValue value = node->isType(PL::Type::Dictionary) ? decodeRecord(*node) : valueOfEntry(node.get());
    --depth_;
    entryStates_[uid] = EntryState::Unread;
    return value;
}

ArchiveValue KeyedUnarchiver::decodeRecord(const PL& record)
{
    if (!charge(record.dictionaryValue().size()))
        return {};
    const PL* classUid = record.value(text(kClass));
    if (!classUid || !classUid->isType(PL::Type::Uid) || classUid->uidValue() >= objectCount_)
        return {};
    const QString* className = classNameOfRecord(classUid->uidValue());
    if (!className)
        return {};
    const QString& name = *className;
    if (name == text(kArrayClassName) || name == text(kMutableArrayClassName))
        return decodeArray(record);
    if (name == text(kDictionaryClassName) || name == text(kMutableDictionaryClassName))
        return decodeDictionary(record);
    if (name == text(kStringClassName) || name == text(kMutableStringClassName))
        return ArchiveValue::fromString(valueOfEntry(record.value(text(kStringText))).toString().value_or(QString()));
    if (name == text(kDataClassName) || name == text(kMutableDataClassName))
        return ArchiveValue::fromData(valueOfEntry(record.value(text(kDataBytes))).toData().value_or(QByteArray()));
    if (name == text(kDateClassName)) {
        const auto seconds = valueOfEntry(record.value(text(kDateTime))).toDouble();
        return seconds && std::isfinite(*seconds) ? ArchiveValue::fromDate({*seconds}) : ArchiveValue();
    }
    if (name == text(kColorClassName) || name == text(kDesktopColorClassName))
        return decodeColorRecord(record);
    return decodeArchivable(record, name);
}

const QString* KeyedUnarchiver::classNameOfRecord(uint64_t classUid)
{
    auto [known, inserted] = classNames_.try_emplace(classUid);
    if (inserted) {
        const PL::Node classRecord = objects_(classUid);
        if (!classRecord)
            failed_ = true;
        else if (charge(classRecord->dictionaryValue().size())) {
            const PL* className = classRecord->value(text(kClassName));
            if (className && className->isType(PL::Type::String))
                known->second = className->stringValue();
        }
    }
    return known->second ? &*known->second : nullptr;
}

std::optional<std::vector<ArchiveValue>> KeyedUnarchiver::referencedValues(const PL* list)
{
    if (!list || !list->isType(PL::Type::Array) || !charge(list->arrayValue().size()))
        return std::nullopt;
    std::vector<ArchiveValue> values;
    values.reserve(list->arrayValue().size());
    for (const auto& item : list->arrayValue()) {
        if (!item->isType(PL::Type::Uid))
            return std::nullopt;
        values.push_back(valueForUid(item->uidValue()));
    }
    return values;
}

ArchiveValue KeyedUnarchiver::decodeArray(const PL& record)
{
    auto values = referencedValues(record.value(text(kArrayObjects)));
    return values ? ArchiveValue::fromArray(std::move(*values)) : ArchiveValue();
}

ArchiveValue KeyedUnarchiver::decodeDictionary(const PL& record)
{
    const auto keys = referencedValues(record.value(text(kDictionaryKeys)));
    const auto values = referencedValues(record.value(text(kArrayObjects)));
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

ArchiveValue KeyedUnarchiver::decodeColorRecord(const PL& record)
{
    const char* componentKeys[] = {kColorRed, kColorGreen, kColorBlue, kColorAlpha};
    float components[4];
    bool complete = true;
    for (int i = 0; i < 4 && complete; ++i) {
        const ArchiveValue component = valueOfEntry(record.value(text(componentKeys[i])));
        const auto value = component.isNumber() ? component.toFloat() : std::nullopt;
        complete = value && std::isfinite(*value);
        components[i] = value.value_or(0.0f);
    }
    if (complete)
        return ArchiveValue::fromColor({components[0], components[1], components[2], components[3]});
    const PL* rgbText = record.value(text(kColorRgbText));
    const auto color = rgbText ? colorFromRgbText(*rgbText) : std::nullopt;
    return color ? ArchiveValue::fromColor(*color) : ArchiveValue();
}

ArchiveValue KeyedUnarchiver::decodeArchivable(const PL& record, const QString& className)
{
    const ArchiveClassRegistry::Factory* factory = classes_.factory(className);
    if (!factory) {
        ++unknownClasses_[className.left(kMaxStringLength)];
        return {};
    }
    openRecords_.push_back(&record);
    std::shared_ptr<Archivable> object = (*factory)(*this);
    openRecords_.pop_back();
    if (!object)
        ++unreadableObjects_[className];
    return ArchiveValue::fromObject(std::move(object));
}
