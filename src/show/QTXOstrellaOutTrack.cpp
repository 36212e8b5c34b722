/*
 * Creates, copies and archives a track, and works out which part of its channel layout is in use.
 * A new track gets a full set of defaults, whereas decoding begins with the Unset constructor and
 * fills the fields from the archive one by one. The channel bounds come last in decoding, because
 * an archive without them has them derived from the channel list decoded earlier. Both derivations
 * rest on one walk over the entries that the list holds.
 */
#include "show/QTXOstrellaOutTrack.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/LocalizedStrings.h"
#include "show/RecordCoding.h"

#include <algorithm>

namespace {
constexpr char16_t kPowerKey[] = u"power";
constexpr char16_t kChannelsKey[] = u"channels";
constexpr char16_t kNameKey[] = u"name";
constexpr char16_t kStartChannelKey[] = u"startChannel";
constexpr char16_t kStartColorKey[] = u"startColor";
constexpr char16_t kEndColorKey[] = u"endColor";
constexpr char16_t kFixtureTypeKey[] = u"fixtureType";
constexpr char16_t kFixtureNameKey[] = u"fixtureName";
constexpr char16_t kYroughPowerKey[] = u"yroughPower";
constexpr char16_t kXroughPowerKey[] = u"xroughPower";
constexpr char16_t kXyControlTypeKey[] = u"xyControlType";
constexpr char16_t kColorModeTypeKey[] = u"colorModeType";
constexpr char16_t kXInverseEnabledKey[] = u"xInverseEnabled";
constexpr char16_t kYInverseEnabledKey[] = u"yInverseEnabled";
constexpr char16_t kXAxisLockedKey[] = u"xAxisLocked";
constexpr char16_t kYAxisLockedKey[] = u"yAxisLocked";
constexpr char16_t kXyFineControlEnabledKey[] = u"xyFineControlEnabled";
constexpr char16_t kIsSoloKey[] = u"isSolo";
constexpr char16_t kIsBlackoutKey[] = u"isBlackout";
constexpr char16_t kChannelEndKey[] = u"channelEnd";
constexpr char16_t kChannelStartKey[] = u"channelStart";

constexpr float kLevelLow = TrackRanges::kLevelLow;
constexpr float kCentre = TrackRanges::kCentre;

// The translated text, not the lookup key, is stored in the track and archived, so a later change
// of language leaves existing tracks as they were.
QString customFixtureName()
{
    return LocalizedStrings::localizedString(QString::fromLatin1(QTXOstrellaOutTrack::kCustomFixtureNameKey));
}
} // namespace

QTXOstrellaOutTrack::QTXOstrellaOutTrack()
    : power_(kLevelLow)
    , startChannel_(1)
    , fixtureType_(Intensity)
    , name_(QStringLiteral("Item"))
    , fixtureName_(customFixtureName())
    , channels_(KVDMXChannel::universe())
    , startColor_(Color::black())
    , endColor_(Color::white())
    , xroughPower_(kCentre)
    , yroughPower_(kCentre)
    , xyControlType_(0)
    , colorModeType_(0)
    , channelEnd_(1)
    , channelStart_(1)
{
    // The four X and Y range fields have no initialiser of their own and would stay unset without
    // this call.
    setRanges(TrackRanges());
}

// The in-class initialisers still run, so the flags are off and rangeLo and rangeHi start at the
// level limits until decode replaces them through setRanges.
QTXOstrellaOutTrack::QTXOstrellaOutTrack(Unset)
{
}

TrackRanges QTXOstrellaOutTrack::ranges() const
{
    // The values are matched by position, so this order must follow that of TrackRanges. Each
    // field is read on its own, so the six are not one atomic snapshot.
    return {rangeLo(), rangeHi(), xRangeLo(), xRangeHi(), yRangeLo(), yRangeHi()};
}

void QTXOstrellaOutTrack::setRanges(const TrackRanges& ranges)
{
    setRangeLo(ranges.rangeLo);
    setRangeHi(ranges.rangeHi);
    setXRangeLo(ranges.xRangeLo);
    setXRangeHi(ranges.xRangeHi);
    setYRangeLo(ranges.yRangeLo);
    setYRangeHi(ranges.yRangeHi);
}

std::shared_ptr<QTXOstrellaOutTrack> QTXOstrellaOutTrack::copy() const
{
    // The member-wise copy duplicates the pointer to the channel list, so an edit to a channel
    // shows in both tracks, while power, names, colours and ranges can then be changed separately.
    return std::make_shared<QTXOstrellaOutTrack>(*this);
}

QString QTXOstrellaOutTrack::archiveClassName() const
{
    return QString::fromLatin1(kArchiveClassName);
}

void QTXOstrellaOutTrack::encodeWithCoder(KeyedArchiver& archiver) const
{
    using RecordCoding::value;
    // An unset field still goes to the archiver, as the empty ArchiveValue that value() returns
    // for it.
    archiver.encodeObject(value(power()), kPowerKey);
    DMXChannelList::encode(archiver, channels(), kChannelsKey);
    archiver.encodeObject(value(name()), kNameKey);
    archiver.encodeObject(value(startChannel()), kStartChannelKey);
    archiver.encodeObject(value(startColor()), kStartColorKey);
    archiver.encodeObject(value(endColor()), kEndColorKey);
    archiver.encodeObject(value(fixtureType()), kFixtureTypeKey);
    archiver.encodeObject(value(fixtureName()), kFixtureNameKey);
    archiver.encodeObject(value(yroughPower()), kYroughPowerKey);
    archiver.encodeObject(value(xroughPower()), kXroughPowerKey);
    // No key is passed, since TrackRanges writes its fields under keys of its own.
    ranges().encode(archiver);
    archiver.encodeObject(value(xyControlType()), kXyControlTypeKey);
    archiver.encodeObject(value(colorModeType()), kColorModeTypeKey);
    archiver.encodeBool(xInverseEnabled_, kXInverseEnabledKey);
    archiver.encodeBool(yInverseEnabled_, kYInverseEnabledKey);
    archiver.encodeBool(xAxisLocked_, kXAxisLockedKey);
    archiver.encodeBool(yAxisLocked_, kYAxisLockedKey);
    archiver.encodeBool(xyFineControlEnabled_, kXyFineControlEnabledKey);
    archiver.encodeBool(isSolo_, kIsSoloKey);
    archiver.encodeBool(isBlackout_, kIsBlackoutKey);
    archiver.encodeObject(value(channelEnd()), kChannelEndKey);
    archiver.encodeObject(value(channelStart()), kChannelStartKey);
}

std::shared_ptr<QTXOstrellaOutTrack> QTXOstrellaOutTrack::decode(KeyedUnarchiver& unarchiver)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>(Unset{});
    // Power and the X/Y positions go through TrackRanges helpers that take a fallback, here the
    // lowest level, instead of being stored straight from the archive.
    track->setPower(TrackRanges::decodeLevel(unarchiver, kPowerKey, kLevelLow));
    track->setChannels(DMXChannelList::decode(unarchiver, kChannelsKey));
    // Name, start channel, fixture type and colours get no fallback, so a missing one stays unset
    // and callers must handle that.
    track->setName(unarchiver.decodeString(kNameKey));
    track->setStartChannel(unarchiver.decodeIntNumber(kStartChannelKey));
    track->setFixtureType(unarchiver.decodeIntNumber(kFixtureTypeKey));
    track->setStartColor(unarchiver.decodeColor(kStartColorKey));
    track->setEndColor(unarchiver.decodeColor(kEndColorKey));
    // Unlike the name, a missing fixture name is replaced at once by the localised custom one,
    // just as in a new track.
    track->setFixtureName(unarchiver.decodeString(kFixtureNameKey).value_or(customFixtureName()));
    track->setXyControlType(unarchiver.decodeIntNumber(kXyControlTypeKey).value_or(0));
    track->setColorModeType(unarchiver.decodeIntNumber(kColorModeTypeKey).value_or(0));
    track->xInverseEnabled_ = unarchiver.decodeBool(kXInverseEnabledKey);
    track->yInverseEnabled_ = unarchiver.decodeBool(kYInverseEnabledKey);
    track->xAxisLocked_ = unarchiver.decodeBool(kXAxisLockedKey);
    track->yAxisLocked_ = unarchiver.decodeBool(kYAxisLockedKey);
    track->xyFineControlEnabled_ = unarchiver.decodeBool(kXyFineControlEnabledKey);
    track->isSolo_ = unarchiver.decodeBool(kIsSoloKey);
    track->isBlackout_ = unarchiver.decodeBool(kIsBlackoutKey);
    track->setXroughPower(TrackRanges::decodePercent(unarchiver, kXroughPowerKey, kCentre));
    track->setYroughPower(TrackRanges::decodePercent(unarchiver, kYroughPowerKey, kCentre));
    track->setRanges(TrackRanges::decode(unarchiver));
    // Derived only when missing: finding the bounds walks the whole layout.
    const auto channels = track->channels();
    // Stored bounds are taken as they are, without comparing them to the layout. Deriving them
    // needs setChannels to have run already, or the list would be null and the bounds would come
    // out as 1 for the end and 0 for the start.
    const std::optional<int> channelEnd = unarchiver.decodeIntNumber(kChannelEndKey);
    track->setChannelEnd(channelEnd ? *channelEnd : derivedChannelEnd(channels.get()));
    const std::optional<int> channelStart = unarchiver.decodeIntNumber(kChannelStartKey);
    track->setChannelStart(channelStart ? *channelStart : derivedChannelStart(channels.get()));
    return track;
}

// Only the entries a list holds can be typed: a fresh one never is, and a show's tracks hold a
// few of their 512.
std::pair<int, int> QTXOstrellaOutTrack::typedChannelBounds(const DMXChannelList& channels)
{
    // Position 0 is a valid entry, so an empty optional, not a zero, marks that no typed entry has
    // been found yet.
    std::optional<size_t> first;
    size_t last = 0;
    channels.forEachHeldPosition([&channels, &first, &last](size_t position) {
        const KVDMXChannel* channel = channels.peek(position);
        // A missing entry, an unset type and the type None all count as untyped and leave the
        // bounds alone.
        if (!channel || channel->type().value_or(KVDMXChannel::None) == KVDMXChannel::None)
            return;
        // Taking the minimum and maximum makes the result independent of the order in which
        // positions are visited. The first hit is compared with itself, which sets first.
        first = std::min(first.value_or(position), position);
        last = std::max(last, position);
    });
    // Positions are 0-based inside the list and 1-based outside it: typed entries at 4, 6 and 9
    // give the pair 5 and 10.
    return first ? std::pair(int(*first) + 1, int(last) + 1) : std::pair(0, 0);
}

int QTXOstrellaOutTrack::derivedChannelEnd(const DMXChannelList* channels)
{
    const int last = channels ? typedChannelBounds(*channels).second : 0;
    // A typed entry gives at least 1, so 0 can only mean that there was none or no list; the end
    // then becomes 1.
    return last > 0 ? last : 1;
}

int QTXOstrellaOutTrack::derivedChannelStart(const DMXChannelList* channels)
{
    // The start keeps 0 when nothing is typed, so a decoded track can have start 0 and end 1,
    // whereas a newly created one has 1 for both.
    return channels ? typedChannelBounds(*channels).first : 0;
}
