/*
 * Converts a fixture preset to and from a keyed archive, alone or as the root of a fixture file.
 * Writing passes the preset to the archiver, and reading limits the size and the classes before
 * decode() rebuilds the fields. Colours are kept as optionals in memory but stored as raw bytes,
 * so encoding first refreshes the byte copies and decoding turns bytes back into colours.
 */
#include "show/KVDMXFixturePreset.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/RecordCoding.h"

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
// Four components of 4 bytes each: 4 * 4 = 16.
constexpr qsizetype kColorByteCount = 16;

KVDMXFixturePreset::ColorData dataOf(const Color& color)
{
    return {color.red, color.green, color.blue, color.alpha};
}

// A colour entry shorter than 16 bytes, or holding no finite numbers, counts as missing.
Color colorFromBytes(const QByteArray& bytes, Color fallback)
{
    // Has to come before the loop, whose last read covers bytes 12 to 15. Bytes past the 16th are
    // ignored.
    if (bytes.size() < kColorByteCount)
        return fallback;
    float components[4];
    for (int i = 0; i < 4; ++i) {
        // Blue, at i = 2, starts at byte 8. One NaN or infinity rejects the whole colour, so
        // stored and fallback components never mix; finite numbers are taken as they are, without
        // clamping.
        components[i] = qFromLittleEndian<float>(bytes.constData() + 4 * i);
        if (!std::isfinite(components[i]))
            return fallback;
    }
    return {components[0], components[1], components[2], components[3]};
}
} // namespace

KVDMXFixturePreset::KVDMXFixturePreset()
    : type_(0)
    , modelName_(QStringLiteral("Unknown"))
    , manufacturerName_(QStringLiteral("Unknown"))
    , presetName_(QString())
    , xroughPower_(kCentre)
    , yroughPower_(kCentre)
    , colorMode_(0)
{
}

void KVDMXFixturePreset::setContent(const std::shared_ptr<DMXChannelList>& content)
{
    // Entries added to or removed from the caller's list later do not reach the preset, but edits
    // to a channel object show in both. Null clears the layout.
    content_ = content ? std::make_shared<DMXChannelList>(*content) : nullptr;
}

std::shared_ptr<KVDMXFixturePreset> KVDMXFixturePreset::mutableCopy() const
{
    // The copy points to the same channel list, not just the same channels, until setContent()
    // gives one of the two a new list.
    return std::make_shared<KVDMXFixturePreset>(*this);
}

QString KVDMXFixturePreset::archiveClassName() const
{
    return QString::fromLatin1(kArchiveClassName);
}

QByteArray KVDMXFixturePreset::colorBytes(const ColorData& color)
{
    // Sized in advance because the loop writes in place. A red of 1.0 is 0x3F800000, so bytes 0 to
    // 3 become 00 00 80 3F.
    QByteArray bytes(kColorByteCount, '\0');
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(color[size_t(i)], bytes.data() + 4 * i);
    return bytes;
}

void KVDMXFixturePreset::encodeWithCoder(KeyedArchiver& archiver) const
{
    using RecordCoding::value;
    archiver.encodeObject(value(type_), kTypeKey);
    DMXChannelList::encode(archiver, content_, kContentKey);
    // Must run before colorBytes() below, or a colour set since the last save would be written
    // with its old bytes. The byte copies are mutable because encoding is const.
    if (startColor_)
        startColorData_ = dataOf(*startColor_);
    if (endColor_)
        endColorData_ = dataOf(*endColor_);
    archiver.encodeBytes(colorBytes(startColorData_), kStartColorKey);
    archiver.encodeBytes(colorBytes(endColorData_), kEndColorKey);
    archiver.encodeObject(value(presetName_), kPresetNameKey);
    archiver.encodeObject(value(manufacturerName_), kManufacturerNameKey);
    archiver.encodeObject(value(modelName_), kModelNameKey);
    archiver.encodeObject(value(xroughPower_), kXRoughPowerKey);
    archiver.encodeObject(value(yroughPower_), kYRoughPowerKey);
    ranges_.encode(archiver);
    archiver.encodeObject(value(colorMode_), kColorModeKey);
}

std::shared_ptr<KVDMXFixturePreset> KVDMXFixturePreset::decode(KeyedUnarchiver& unarchiver)
{
    // The Unset constructor is private and out of reach for make_shared, so a temporary is built
    // here and passed on. It leaves the names unset, so one absent from the archive does not turn
    // into "Unknown".
    auto preset = std::make_shared<KVDMXFixturePreset>(KVDMXFixturePreset(Unset{}));
    preset->type_ = unarchiver.decodeIntNumber(kTypeKey).value_or(0);
    preset->content_ = DMXChannelList::decode(unarchiver, kContentKey);
    preset->colorMode_ = unarchiver.decodeIntNumber(kColorModeKey).value_or(0);
    // A decoded preset has both colours set. The fallbacks serve only unusable entries: 16 zero
    // bytes are a valid colour with all components, alpha included, at 0.
    preset->startColor_ = colorFromBytes(unarchiver.decodeBytes(kStartColorKey), Color::black());
    preset->endColor_ = colorFromBytes(unarchiver.decodeBytes(kEndColorKey), Color::white());
    preset->presetName_ = unarchiver.decodeString(kPresetNameKey);
    preset->manufacturerName_ = unarchiver.decodeString(kManufacturerNameKey);
    preset->modelName_ = unarchiver.decodeString(kModelNameKey);
    preset->xroughPower_ = TrackRanges::decodePercent(unarchiver, kXRoughPowerKey, kCentre);
    preset->yroughPower_ = TrackRanges::decodePercent(unarchiver, kYRoughPowerKey, kCentre);
    preset->ranges_ = TrackRanges::decode(unarchiver);
    return preset;
}

ArchiveClassRegistry KVDMXFixturePreset::fileClasses()
{
    // The preset is the root and the channels are the entries of its layout. Another class
    // archived inside a preset needs an entry here too.
    return {ArchiveClassRegistry::entry<KVDMXFixturePreset>(), ArchiveClassRegistry::entry<KVDMXChannel>()};
}

std::shared_ptr<KVDMXFixturePreset> KVDMXFixturePreset::readFile(const QString& path)
{
    return KeyedUnarchiver::unarchiveObjectFromFile<KVDMXFixturePreset>(path, fileClasses(), kMaxFileBytes);
}

bool KVDMXFixturePreset::writeFile(
    const std::shared_ptr<KVDMXFixturePreset>& preset, const QString& path, QString* error)
{
    // The path is used as given; kFileExtension is not appended here.
    return KeyedArchiver::archiveRootObject(ArchiveValue::fromObject(preset), path, error);
}
