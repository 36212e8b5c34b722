/*
 * Brings presets back into a show, either into an existing track or as a new group. A single track
 * receives the whole layout and the stored settings. For a group, the typed records pass one by
 * one, in channel order, through GroupBuilder, which sorts them into level, colour and position
 * tracks. The finished group is then moved behind the highest channel in use, which the caller
 * gets from highestChannelInUse, if there is room.
 */
#include "show/FixturePresetLoader.h"

#include "platform/foundation/LocalizedStrings.h"
#include "show/KVDMXFixturePreset.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/TrackTree.h"

#include <QFileInfo>

#include <algorithm>

namespace {
constexpr int kChannels = KVDMXChannel::kUniverseSize;
const QString kChannelPrefixKey = QStringLiteral("CH");
const QString kColorKey = QStringLiteral("Color");
const QString kPositionKey = QStringLiteral("Pan/Tilt");

// The preset's layout as 512 entries of the track's own, numbered 1 to 512: a file's list
// may be short, long or hold numbers that must never index the output frame.
std::shared_ptr<DMXChannelList> layoutFrom(const std::shared_ptr<DMXChannelList>& content)
{
    // Dereferences `content`, so it may only run after the null and size tests in the condition
    // below.
    const auto wellFormed = [&] {
        for (int i = 0; i < kChannels; ++i) {
            const KVDMXChannel* entry = content->peek(size_t(i));
            if (!entry || entry->channel() != i + 1)
                return false;
        }
        return true;
    };
    if (content && int(content->size()) == kChannels && wellFormed())
        return std::make_shared<DMXChannelList>(DMXChannelList::valuesOf(*content));
    auto layout = KVDMXChannel::universe();
    // Records are taken by position and their own numbers ignored: three records numbered 7, 8 and
    // 9 fill channels 1, 2 and 3. Records past the 512th are dropped, and missing content leaves a
    // blank layout.
    const int count = content ? std::min(int(content->size()), kChannels) : 0;
    for (int i = 0; i < count; ++i) {
        if (const auto& record = (*content)[i]) {
            (*layout)[i]->setType(record->type());
            (*layout)[i]->setValue(record->value());
            (*layout)[i]->setName(record->name());
        }
    }
    return layout;
}

// Replaces the span unconditionally, so it must run after the track has received its channels.
void recomputeSpan(QTXOstrellaOutTrack& track)
{
    const auto [first, last] = QTXOstrellaOutTrack::typedChannelBounds(*track.channels());
    track.setChannelEnd(last);
    track.setChannelStart(first);
}

void setChannel(QTXOstrellaOutTrack& track, int number, int type, std::optional<int> value)
{
    // `number` counts from 1 and must lie in 1 to 512; it is not checked here.
    const auto& channel = (*track.channels())[number - 1];
    channel->setType(type);
    channel->setValue(value);
}

// Builds the group's tracks record by record.
class GroupBuilder {
public:
    explicit GroupBuilder(QTXOstrellaTrackGroup& group)
        : group_(group)
    {
    }

    int placed() const { return placed_; }

    // Records must arrive in ascending order, because the colour and position tracks simply take
    // the latest number as their end.
    void place(int number, const KVDMXChannel& record)
    {
        const int type = record.type().value_or(KVDMXChannel::None);
        switch (type) {
        case KVDMXChannel::Power:
        case KVDMXChannel::ConstantValue:
        case KVDMXChannel::ReversePower:
        case KVDMXChannel::Alpha:
            placeSingle(number, type, record);
            break;
        case KVDMXChannel::Red:
        case KVDMXChannel::Green:
        case KVDMXChannel::Blue:
        case KVDMXChannel::Cyan:
        case KVDMXChannel::Magenta:
        case KVDMXChannel::Yellow:
            placeColor(number, type, record);
            break;
        case KVDMXChannel::X:
        case KVDMXChannel::Y:
        case KVDMXChannel::XFine:
        case KVDMXChannel::YFine:
            placePosition(number, type, record);
            break;
        // Untyped and unknown records get no track and are not counted, so placed() is the number
        // of channels the group really uses.
        default:
            return;
        }
        ++placed_;
    }

private:
    TrackPtr startTrack(const QString& name, int number, int fixtureType)
    {
        auto track = std::make_shared<QTXOstrellaOutTrack>();
        track->setName(name);
        track->setChannelStart(number);
        track->setChannelEnd(number);
        track->setFixtureType(fixtureType);
        group_.tracks()->push_back(track);
        return track;
    }

    void placeSingle(int number, int type, const KVDMXChannel& record)
    {
        // The fallback name uses the channel stored in the preset and is not renewed by
        // shiftGroup: a track named after channel 5 keeps that number when it moves to 29.
        const QString name = record.name().isEmpty()
            ? LocalizedStrings::localizedString(kChannelPrefixKey) + QString::number(number)
            : record.name();
        const TrackPtr track = startTrack(name, number, QTXOstrellaOutTrack::Intensity);
        // Constant, reverse and alpha tracks start with their fader at the stored value. A
        // constant of 200 becomes a level channel on a track whose power is 200, so the output
        // begins where the preset had it.
        if (type != KVDMXChannel::Power)
            track->setPower(float(record.value().value_or(0)));
        // A constant, and an alpha channel (a colour fixture's dimmer), become a level channel
        // of their own track: an intensity track writes nothing to an alpha channel, which
        // would leave the fixture dark whatever its fader said.
        const bool drivenByLevel = type == KVDMXChannel::ConstantValue || type == KVDMXChannel::Alpha;
        const int channelType = drivenByLevel ? int(KVDMXChannel::Power) : type;
        setChannel(*track, number, channelType, record.value());
    }

    void placeColor(int number, int type, const KVDMXChannel& record)
    {
        // Red or cyan marks the next colour block: red, green, blue on 1 to 3 and again on 4 to 6
        // give two tracks, the second with "2" after its label. A block may also begin with
        // another colour if none is open yet.
        const bool startsBlock = type == KVDMXChannel::Red || type == KVDMXChannel::Cyan;
        if (!color_ || startsBlock) {
            ++colorTracks_;
            const QString label = LocalizedStrings::localizedString(kColorKey);
            color_ = startTrack(colorTracks_ == 1 ? label : QStringLiteral("%1 %2").arg(label).arg(colorTracks_),
                number, QTXOstrellaOutTrack::ColorChanger);
            // Relies on cyan, magenta and yellow having higher type numbers than red, green and
            // blue. The mode is set once, by the record that opens the block.
            color_->setColorModeType(type >= KVDMXChannel::Cyan ? 1 : 0);
        }
        color_->setChannelEnd(number);
        setChannel(*color_, number, type, record.value());
    }

    void placePosition(int number, int type, const KVDMXChannel& record)
    {
        const bool fine = type == KVDMXChannel::XFine || type == KVDMXChannel::YFine;
        // All position records of a preset share one track, however many there are and wherever
        // they lie.
        if (!position_)
            position_ = startTrack(LocalizedStrings::localizedString(kPositionKey), number,
                fine ? QTXOstrellaOutTrack::XY16Bit : QTXOstrellaOutTrack::XY8Bit);
        // A coarse record usually comes first and opens the track as 8 bit; the first fine record
        // turns it into 16 bit, and later coarse ones do not turn it back.
        if (fine)
            position_->setFixtureType(QTXOstrellaOutTrack::XY16Bit);
        position_->setChannelEnd(number);
        setChannel(*position_, number, type, record.value());
    }

    QTXOstrellaTrackGroup& group_;
    int placed_ = 0;
    int colorTracks_ = 0;
    TrackPtr color_;
    TrackPtr position_;
};

// Moves every track of the group by `offset` channels, dropping what would leave 1..512.
void shiftGroup(const QTXOstrellaTrackGroup& group, int offset)
{
    for (const TrackPtr& track : *group.tracks()) {
        // Copying into a fresh layout keeps a move by a few channels from overwriting entries that
        // are still to be read, and leaves the old positions blank.
        auto layout = KVDMXChannel::universe();
        const int start = track->channelStart().value_or(1);
        const int end = track->channelEnd().value_or(start);
        for (int c = std::max(start, 1); c <= end && c <= kChannels && c + offset <= kChannels; ++c) {
            if (c + offset < 1)
                continue;
            const auto& from = (*track->channels())[c - 1];
            (*layout)[c + offset - 1]->setType(from->type());
            (*layout)[c + offset - 1]->setValue(from->value());
        }
        track->setChannels(layout);
        // Has to follow setChannels: the span is taken from the moved channels, so any that were
        // dropped no longer count.
        recomputeSpan(*track);
        track->setStartChannel(track->channelStart());
    }
}
} // namespace

QString FixturePresetLoader::fixtureNameFromPath(const QString& path)
{
    // completeBaseName cuts only the last suffix, so a fixture name that contains dots, such as
    // "Par 1.5", survives.
    return QFileInfo(path).completeBaseName();
}

void FixturePresetLoader::loadIntoTrack(
    QTXOstrellaOutTrack& track, const KVDMXFixturePreset& preset, const QString& path)
{
    track.setChannels(layoutFrom(preset.content()));
    track.setFixtureType(preset.type());
    track.setColorModeType(preset.colorMode());
    track.setStartColor(preset.startColor());
    track.setEndColor(preset.endColor());
    track.setFixtureName(fixtureNameFromPath(path));
    track.setXroughPower(preset.xroughPower());
    track.setYroughPower(preset.yroughPower());
    track.setXRangeLo(preset.xRangeLo());
    track.setXRangeHi(preset.xRangeHi());
    track.setYRangeLo(preset.yRangeLo());
    track.setYRangeHi(preset.yRangeHi());
    track.setRangeLo(preset.rangeLo());
    track.setRangeHi(preset.rangeHi());
    // The preset carries no span, so it is worked out from the layout set above.
    recomputeSpan(track);
}

int FixturePresetLoader::highestChannelInUse(const TrackItemList& items)
{
    // Stays 0 when there are no tracks or none has an end, which makeGroup takes as a free
    // universe.
    int highest = 0;
    const auto note = [&](const TrackPtr& track) { highest = std::max(highest, track->channelEnd().value_or(0)); };
    TrackTree::forEachTrack(items, note);
    return highest;
}

GroupPtr FixturePresetLoader::makeGroup(const KVDMXFixturePreset& preset, const QString& path, int highest)
{
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    group->setName(fixtureNameFromPath(path));
    if (preset.modelName())
        group->setModelName(*preset.modelName());
    if (preset.manufacturerName())
        group->setManufacturerName(*preset.manufacturerName());
    GroupBuilder builder(*group);
    const auto content = preset.content();
    const int count = content ? std::min(int(content->size()), kChannels) : 0;
    for (int i = 0; i < count; ++i) {
        if ((*content)[i])
            builder.place(i + 1, *(*content)[i]);
    }
    // A block that would end exactly on channel 512 keeps its stored channels.
    if (highest <= 0 || highest >= kChannels - builder.placed())
        return group;
    int lowest = kChannels;
    for (const TrackPtr& track : *group->tracks())
        lowest = std::min(lowest, track->channelStart().value_or(kChannels));
    // Puts the group's lowest channel right after the highest one in use: with 24 in use and a
    // lowest of 1 the offset is 24, and channel 1 becomes 25. The offset is negative when the
    // preset starts higher: 5 in use and a lowest of 20 give -14, so 20 becomes 6.
    if (const int offset = highest + 1 - lowest; offset != 0 && !group->tracks()->empty())
        shiftGroup(*group, offset);
    return group;
}
