/*
 * Holds the data of one node and carries it to and from a keyed archive. Texts and numbers are
 * optionals and may be unset, while the three port lists are shared pointers that the constructor,
 * the setters and decode each keep non-null. encodeWithCoder and decode mirror each other through
 * one set of keys, so a new field needs a key and a line in both.
 */
#include "show/ArtNetNodeEntry.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/RecordCoding.h"

namespace {
// These strings are part of the archive format: after a key is changed, decode no longer finds
// that field in archives written before.
constexpr char16_t kIpKey[] = u"ip";
constexpr char16_t kMacAddressKey[] = u"macAddress";
constexpr char16_t kManufacturerCodeKey[] = u"manufacturerCode";
constexpr char16_t kShortNameKey[] = u"shortName";
constexpr char16_t kLongNameKey[] = u"longName";
constexpr char16_t kNumPortsKey[] = u"numPorts";
constexpr char16_t kSubnetKey[] = u"subnet";
constexpr char16_t kPortTypesKey[] = u"portTypes";
constexpr char16_t kOutputUniversesKey[] = u"outputUniverses";
constexpr char16_t kInputUniversesKey[] = u"inputUniverses";

// Keeps the port lists non-null by replacing null with a new empty list, so callers can
// dereference them unchecked. A list that is given is shared, not copied.
std::shared_ptr<ArtNetNodeEntry::Numbers> orEmpty(std::shared_ptr<ArtNetNodeEntry::Numbers> numbers)
{
    return numbers ? std::move(numbers) : std::make_shared<ArtNetNodeEntry::Numbers>();
}

ArchiveValue numbersValue(const ArtNetNodeEntry::Numbers& numbers)
{
    return RecordCoding::listValue(numbers);
}
} // namespace

// The texts start as present but empty strings, which is a different state from an unset optional.
ArtNetNodeEntry::ArtNetNodeEntry()
    : ip_(QString())
    , macAddress_(QString())
    , manufacturerCode_(QString())
    , shortName_(QString())
    , longName_(QString())
    , numPorts_(0)
    , subnet_(kNoSubnet)
    , portTypes_(orEmpty(nullptr))
    , inputUniverses_(orEmpty(nullptr))
    , outputUniverses_(orEmpty(nullptr))
{
}

void ArtNetNodeEntry::setPortTypes(std::shared_ptr<Numbers> types)
{
    portTypes_ = orEmpty(std::move(types));
}

void ArtNetNodeEntry::setInputUniverses(std::shared_ptr<Numbers> universes)
{
    inputUniverses_ = orEmpty(std::move(universes));
}

void ArtNetNodeEntry::setOutputUniverses(std::shared_ptr<Numbers> universes)
{
    outputUniverses_ = orEmpty(std::move(universes));
}

// The copied pointers refer to the same port lists, so a number changed in place shows in both
// entries, while a setter call on one leaves the other as it was.
std::shared_ptr<ArtNetNodeEntry> ArtNetNodeEntry::copy() const
{
    return std::make_shared<ArtNetNodeEntry>(*this);
}

QString ArtNetNodeEntry::archiveClassName() const
{
    return QString::fromLatin1(kArchiveClassName);
}

void ArtNetNodeEntry::encodeWithCoder(KeyedArchiver& archiver) const
{
    using RecordCoding::value;
    archiver.encodeObject(value(ip_), kIpKey);
    archiver.encodeObject(value(macAddress_), kMacAddressKey);
    archiver.encodeObject(value(manufacturerCode_), kManufacturerCodeKey);
    archiver.encodeObject(value(shortName_), kShortNameKey);
    archiver.encodeObject(value(longName_), kLongNameKey);
    archiver.encodeObject(value(numPorts_), kNumPortsKey);
    archiver.encodeObject(value(subnet_), kSubnetKey);
    archiver.encodeShared(portTypes_, kPortTypesKey, numbersValue);
    archiver.encodeShared(outputUniverses_, kOutputUniversesKey, numbersValue);
    archiver.encodeShared(inputUniverses_, kInputUniversesKey, numbersValue);
}

std::shared_ptr<ArtNetNodeEntry> ArtNetNodeEntry::decode(KeyedUnarchiver& unarchiver)
{
    auto entry = std::make_shared<ArtNetNodeEntry>();
    // The texts and numbers take whatever the unarchiver returns, so the constructor's defaults,
    // kNoSubnet among them, do not survive here. The lists below replace theirs when something was
    // decoded.
    entry->ip_ = unarchiver.decodeString(kIpKey);
    entry->macAddress_ = unarchiver.decodeString(kMacAddressKey);
    entry->manufacturerCode_ = unarchiver.decodeString(kManufacturerCodeKey);
    entry->shortName_ = unarchiver.decodeString(kShortNameKey);
    entry->longName_ = unarchiver.decodeString(kLongNameKey);
    entry->numPorts_ = unarchiver.decodeIntNumber(kNumPortsKey);
    entry->subnet_ = unarchiver.decodeIntNumber(kSubnetKey);
    // A missing (or unreadable) list keeps the empty one.
    if (auto types = unarchiver.decodeShared<Numbers>(kPortTypesKey, RecordCoding::intList))
        entry->portTypes_ = std::move(types);
    if (auto inputs = unarchiver.decodeShared<Numbers>(kInputUniversesKey, RecordCoding::intList))
        entry->inputUniverses_ = std::move(inputs);
    if (auto outputs = unarchiver.decodeShared<Numbers>(kOutputUniversesKey, RecordCoding::intList))
        entry->outputUniverses_ = std::move(outputs);
    return entry;
}
