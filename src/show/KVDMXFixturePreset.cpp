#include "show/KVDMXFixturePreset.h"

#include "show/RecordCoding.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {
constexpr char16_t kTypeKey[] = u"type";
constexpr char16_t kContentKey[] = u"content";
constexpr char16_t kStartColorKey[] = u"startColor";
constexpr char16_t kEndColorKey[] = u"endColor";
constexpr char16_t kPresetNameKey[] = u"presetName";
constexpr char16_t kManufacturerNameKey[] = u"manufacturerName";
constexpr char16_t kModelNameKey[] = u"modelName";
// Capital R, unlike the track's keys.
constexpr char16_t kXRoughPowerKey[] = u"xRoughPower";
constexpr char16_t kYRoughPowerKey[] = u"yRoughPower";
constexpr char16_t kColorModeKey[] = u"colorMode";

constexpr float kCentre = TrackRanges::kCentre;
constexpr qsizetype kColorByteCount = 16;

KVDMXFixturePreset::ColorData dataOf(const Color& color)
{
    return {color.red, color.green, color.blue, color.alpha};
}

// A colour entry shorter than 16 bytes, or holding no finite numbers, counts as missing.
Color colorFromBytes(const QByteArray& bytes, Color fallback)
{
    if (bytes.size() < kColorByteCount)
        return fallback;
    float components[4];
    for (int i = 0; i < 4; ++i) {
        components[i] = qFromLittleEndian<float>(bytes.constData() + 4 * i);
        if (!std::isfinite(components[i]))
            return fallback;
    }
    return {components[0], components[1], components[2], components[3]};
}
}

KVDMXFixturePreset::KVDMXFixturePreset()
    : m_type(0)
    , m_modelName(QStringLiteral("Unknown"))
    , m_manufacturerName(QStringLiteral("Unknown"))
    , m_presetName(QString())
    , m_xroughPower(kCentre)
    , m_yroughPower(kCentre)
    , m_colorMode(0)
{
}

void KVDMXFixturePreset::setContent(const std::shared_ptr<DMXChannelList>& content)
{
    m_content = content ? std::make_shared<DMXChannelList>(*content) : nullptr;
}

std::shared_ptr<KVDMXFixturePreset> KVDMXFixturePreset::mutableCopy() const
{
    return std::make_shared<KVDMXFixturePreset>(*this);
}

QString KVDMXFixturePreset::archiveClassName() const
{
    return QString::fromLatin1(kArchiveClassName);
}

QByteArray KVDMXFixturePreset::colorBytes(const ColorData& color)
{
    QByteArray bytes(kColorByteCount, '\0');
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(color[size_t(i)], bytes.data() + 4 * i);
    return bytes;
}

void KVDMXFixturePreset::encodeWithCoder(KeyedArchiver& archiver) const
{
    using RecordCoding::value;
    archiver.encodeObject(value(m_type), kTypeKey);
    archiver.encodeObjectList(m_content, kContentKey);
    if (m_startColor)
        m_startColorData = dataOf(*m_startColor);
    if (m_endColor)
        m_endColorData = dataOf(*m_endColor);
    archiver.encodeBytes(colorBytes(m_startColorData), kStartColorKey);
    archiver.encodeBytes(colorBytes(m_endColorData), kEndColorKey);
    archiver.encodeObject(value(m_presetName), kPresetNameKey);
    archiver.encodeObject(value(m_manufacturerName), kManufacturerNameKey);
    archiver.encodeObject(value(m_modelName), kModelNameKey);
    archiver.encodeObject(value(m_xroughPower), kXRoughPowerKey);
    archiver.encodeObject(value(m_yroughPower), kYRoughPowerKey);
    m_ranges.encode(archiver);
    archiver.encodeObject(value(m_colorMode), kColorModeKey);
}

std::shared_ptr<KVDMXFixturePreset> KVDMXFixturePreset::decode(KeyedUnarchiver& unarchiver)
{
    auto preset = std::make_shared<KVDMXFixturePreset>(KVDMXFixturePreset(Unset{}));
    preset->m_type = unarchiver.decodeIntNumber(kTypeKey).value_or(0);
    preset->m_content = unarchiver.decodeObjectList<KVDMXChannel>(kContentKey);
    preset->m_colorMode = unarchiver.decodeIntNumber(kColorModeKey).value_or(0);
    preset->m_startColor = colorFromBytes(unarchiver.decodeBytes(kStartColorKey), Color::black());
    preset->m_endColor = colorFromBytes(unarchiver.decodeBytes(kEndColorKey), Color::white());
    preset->m_presetName = unarchiver.decodeString(kPresetNameKey);
    preset->m_manufacturerName = unarchiver.decodeString(kManufacturerNameKey);
    preset->m_modelName = unarchiver.decodeString(kModelNameKey);
    preset->m_xroughPower = TrackRanges::decodePercent(unarchiver, kXRoughPowerKey, kCentre);
    preset->m_yroughPower = TrackRanges::decodePercent(unarchiver, kYRoughPowerKey, kCentre);
    preset->m_ranges = TrackRanges::decode(unarchiver);
    return preset;
}

ArchiveClassRegistry KVDMXFixturePreset::fileClasses()
{
    return {ArchiveClassRegistry::entry<KVDMXFixturePreset>(), ArchiveClassRegistry::entry<KVDMXChannel>()};
}

std::shared_ptr<KVDMXFixturePreset> KVDMXFixturePreset::readFile(const QString& path)
{
    return KeyedUnarchiver::unarchiveObjectFromFile<KVDMXFixturePreset>(path, fileClasses());
}

bool KVDMXFixturePreset::writeFile(const std::shared_ptr<KVDMXFixturePreset>& preset, const QString& path,
    QString* error)
{
    return KeyedArchiver::archiveRootObject(ArchiveValue::fromObject(preset), path, error);
}
