#include "show/ArtNetNodeEntry.h"

#include "show/RecordCoding.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace {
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

std::shared_ptr<ArtNetNodeEntry::Numbers> orEmpty(std::shared_ptr<ArtNetNodeEntry::Numbers> numbers)
{
    return numbers ? std::move(numbers) : std::make_shared<ArtNetNodeEntry::Numbers>();
}

ArchiveValue numbersValue(const ArtNetNodeEntry::Numbers& numbers)
{
    return RecordCoding::listValue(numbers);
}
}

ArtNetNodeEntry::ArtNetNodeEntry()
    : m_ip(QString())
    , m_macAddress(QString())
    , m_manufacturerCode(QString())
    , m_shortName(QString())
    , m_longName(QString())
    , m_numPorts(0)
    , m_subnet(kNoSubnet)
    , m_portTypes(orEmpty(nullptr))
    , m_inputUniverses(orEmpty(nullptr))
    , m_outputUniverses(orEmpty(nullptr))
{
}

void ArtNetNodeEntry::setPortTypes(std::shared_ptr<Numbers> types)
{
    m_portTypes = orEmpty(std::move(types));
}

void ArtNetNodeEntry::setInputUniverses(std::shared_ptr<Numbers> universes)
{
    m_inputUniverses = orEmpty(std::move(universes));
}

void ArtNetNodeEntry::setOutputUniverses(std::shared_ptr<Numbers> universes)
{
    m_outputUniverses = orEmpty(std::move(universes));
}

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
    archiver.encodeObject(value(m_ip), kIpKey);
    archiver.encodeObject(value(m_macAddress), kMacAddressKey);
    archiver.encodeObject(value(m_manufacturerCode), kManufacturerCodeKey);
    archiver.encodeObject(value(m_shortName), kShortNameKey);
    archiver.encodeObject(value(m_longName), kLongNameKey);
    archiver.encodeObject(value(m_numPorts), kNumPortsKey);
    archiver.encodeObject(value(m_subnet), kSubnetKey);
    archiver.encodeShared(m_portTypes, kPortTypesKey, numbersValue);
    archiver.encodeShared(m_outputUniverses, kOutputUniversesKey, numbersValue);
    archiver.encodeShared(m_inputUniverses, kInputUniversesKey, numbersValue);
}

std::shared_ptr<ArtNetNodeEntry> ArtNetNodeEntry::decode(KeyedUnarchiver& unarchiver)
{
    auto entry = std::make_shared<ArtNetNodeEntry>();
    entry->m_ip = unarchiver.decodeString(kIpKey);
    entry->m_macAddress = unarchiver.decodeString(kMacAddressKey);
    entry->m_manufacturerCode = unarchiver.decodeString(kManufacturerCodeKey);
    entry->m_shortName = unarchiver.decodeString(kShortNameKey);
    entry->m_longName = unarchiver.decodeString(kLongNameKey);
    entry->m_numPorts = unarchiver.decodeIntNumber(kNumPortsKey);
    entry->m_subnet = unarchiver.decodeIntNumber(kSubnetKey);
    // A missing (or unreadable) list keeps the empty one.
    if (auto types = unarchiver.decodeShared<Numbers>(kPortTypesKey, RecordCoding::intList))
        entry->m_portTypes = std::move(types);
    if (auto inputs = unarchiver.decodeShared<Numbers>(kInputUniversesKey, RecordCoding::intList))
        entry->m_inputUniverses = std::move(inputs);
    if (auto outputs = unarchiver.decodeShared<Numbers>(kOutputUniversesKey, RecordCoding::intList))
        entry->m_outputUniverses = std::move(outputs);
    return entry;
}
