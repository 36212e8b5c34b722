/*
 * Creates tracks for the kinds of fixture on offer and can give each the channels right after the
 * highest one in use. `makeTrack()` derives the fixture type and color mode from the kind, then
 * has `autoPatch()` write the kind's channel types into the track. The new track is returned
 * without being put into `items`.
 */
#include "patch/NewTrackPatch.h"

#include "platform/foundation/LocalizedStrings.h"
#include "show/KVDMXChannel.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/TrackTree.h"

#include <algorithm>

namespace {
using T = KVDMXChannel;
using Track = QTXOstrellaOutTrack;
constexpr int kUniverseSize = KVDMXChannel::kUniverseSize;

// A track without an end counts as 0 and so never raises the highest channel.
int channelEndOf(const TrackPtr& track)
{
    return track->channelEnd().value_or(0);
}
} // namespace

int NewTrackPatch::fixtureType(Kind kind)
{
    switch (kind) {
    case Kind::RGB:
    case Kind::CMY:
        return Track::ColorChanger;
    case Kind::XY:
        return Track::XY8Bit;
    case Kind::XYFine:
        return Track::XY16Bit;
    case Kind::CustomLayout:
        break;
    }
    return Track::Intensity;
}

int NewTrackPatch::colorModeType(Kind kind)
{
    return kind == Kind::CMY ? 1 : 0;
}

// The order is the channel order: XYFine starting at 10 puts X on 10, XFine on 11, Y on 12 and
// YFine on 13.
std::vector<int> NewTrackPatch::channelTypes(Kind kind)
{
    switch (kind) {
    case Kind::RGB:
        return {T::Red, T::Green, T::Blue};
    case Kind::CMY:
        return {T::Cyan, T::Magenta, T::Yellow};
    case Kind::XY:
        return {T::X, T::Y};
    case Kind::XYFine:
        return {T::X, T::XFine, T::Y, T::YFine};
    case Kind::CustomLayout:
        break;
    }
    return {T::Power};
}

// Gives 0 when no track is patched, which makes the next start channel 1.
int NewTrackPatch::highestChannelInUse(const TrackItemList& items, const TrackPtr& except)
{
    int highest = 0;
    const auto count = [&](const TrackPtr& track) {
        if (track != except)
            highest = std::max(highest, channelEndOf(track));
    };
    TrackTree::forEachTrack(items, count);
    return highest;
}

// A full universe leaves the range alone rather than pointing it past channel 512.
void NewTrackPatch::autoPatch(QTXOstrellaOutTrack& track, Kind kind, int highest)
{
    const auto channels = track.channels();
    if (!channels || highest >= kUniverseSize)
        return;
    const int start = highest + 1;
    track.setChannelStart(start);
    const std::vector<int> types = channelTypes(kind);
    // Types that don't fit are cut off: with 510 as the highest, an RGB track gets red on 511 and
    // green on 512, and blue is dropped.
    for (int i = 0; i < int(types.size()) && start + i <= kUniverseSize; ++i) {
        (*channels)[size_t(start + i - 1)]->setType(types[size_t(i)]);
        // Moved along with each type set, so the range ends at the last channel that got one.
        track.setChannelEnd(start + i);
    }
}

TrackPtr NewTrackPatch::makeTrack(Kind kind, int number, bool patch, const TrackItemList& items)
{
    auto track = std::make_shared<Track>();
    track->setName(QStringLiteral("%1 %2").arg(LocalizedStrings::localizedString(QStringLiteral("Track"))).arg(number));
    track->setFixtureType(fixtureType(kind));
    track->setColorModeType(colorModeType(kind));
    if (patch)
        autoPatch(*track, kind, highestChannelInUse(items, track));
    return track;
}
