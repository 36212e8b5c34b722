/*
 * Turns a track's levels, colours and positions into bytes of a DMX frame. A build first gets the
 * track's addressed slots from the layout cache, which may also fill in the track's missing
 * channel bounds and raise the shared output channel count. It then reads the track's numbers
 * once, and the fixture type decides which function gives each slot its byte. A slot that gets no
 * byte leaves the frame as it was, so tracks built into the same frame add to each other, and the
 * later one wins on a shared channel.
 */
#include "engine/TrackDMXConverter.h"

#include "engine/DmxFrameMath.h"
#include "engine/OutputState.h"
#include "show/KVDMXChannel.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SixteenBitPosition.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kLevelMax = 255.0f;
constexpr float kPercentMax = 100.0f;
constexpr int kColorModeRGB = 0;
constexpr int kColorModeCMY = 1;
constexpr uint8_t kFullByte = 255;

// A number as the engine takes it from a record: bounded to its range, unset or NaN as low.
float boundedNumber(std::optional<float> value, float high)
{
    return DmxFrameMath::bounded(value.value_or(0.0f), 0.0f, high, 0.0f);
}

// What one track writes, read from it once.
struct TrackLevels {
    int fixtureType;
    float power;
    int rangeLo;
    int rangeHi;
    float x;
    float y;
};

// A level beyond its range (a cue recorded before the range was narrowed) stops at none or
// full: wrapped round, a level past the top would put the reversed channel out bright.
uint8_t reversePower(const TrackLevels& track)
{
    // With a range of 0 to 200, level 60 gives 140, and level 230 gives -30, held at 0. With a
    // descending range of 200 to 50, level 60 gives 190. Equal ends leave the level as it is.
    const int level = int(track.power);
    int reversed = level;
    if (track.rangeLo < track.rangeHi)
        reversed = track.rangeHi - level;
    else if (track.rangeLo > track.rangeHi)
        reversed = track.rangeLo + track.rangeHi - level;
    return uint8_t(std::clamp(reversed, 0, int(kFullByte)));
}

uint8_t constantValue(const KVDMXChannel& entry)
{
    return uint8_t(std::clamp(entry.value().value_or(0), 0, int(kFullByte)));
}

uint8_t position8Bit(float percent)
{
    // Rounded to the nearest byte, so 50 percent is 127.5 and goes out as 128. The percent must
    // already lie in 0 to 100 for the result to fit a byte; buildDMXData bounds it.
    return uint8_t(std::lrintf(percent / kPercentMax * kLevelMax));
}

struct ColorBytes {
    uint8_t red, green, blue;
};

// A colour read from a file may lie outside 0..1: it is held at full or none, as a wrapped
// byte would put a full component out nearly dark.
ColorBytes colorBytes(const QTXOstrellaOutTrack& track, float power, int mode)
{
    // The track's power is the place between its two colours: 0 gives the start colour, 255 the
    // end colour, and 51 a mix with one fifth of the end colour. An unset colour counts as black.
    const Color blend = TrackDMXConverter::blendedColorWithFraction(
        power / kLevelMax, track.startColor().value_or(Color::black()), track.endColor().value_or(Color::black()));
    const auto unit = [](float component) { return DmxFrameMath::bounded(component, 0.0f, 1.0f, 0.0f); };
    if (mode == kColorModeCMY) {
        // Cyan, magenta and yellow are the complements of red, green and blue, and travel in those
        // fields: a red of 0.2 puts 204 in the red field, which colorByte hands to the cyan
        // channel.
        const auto inverse = [&](float component) { return uint8_t(std::lrint((1.0 - unit(component)) * kLevelMax)); };
        return {inverse(blend.red), inverse(blend.green), inverse(blend.blue)};
    }
    const auto direct = [&](float component) { return uint8_t(std::lrintf(unit(component) * kLevelMax)); };
    return {direct(blend.red), direct(blend.green), direct(blend.blue)};
}

// The byte a channel of this type gets, or nothing when the fixture type leaves it alone.
std::optional<uint8_t> intensityByte(int type, const KVDMXChannel& entry, const TrackLevels& track)
{
    switch (type) {
    case KVDMXChannel::Power:
        // The fraction is cut off, not rounded: a power of 127.9 goes out as 127.
        return uint8_t(int(track.power));
    case KVDMXChannel::ConstantValue:
        return constantValue(entry);
    case KVDMXChannel::ReversePower:
        return reversePower(track);
    default:
        return std::nullopt;
    }
}

std::optional<uint8_t> colorByte(int type, const KVDMXChannel& entry, int mode, const ColorBytes& color)
{
    // Tested before the colour mode, so a constant channel gets its value even when the mode is
    // neither RGB nor CMY.
    if (type == KVDMXChannel::ConstantValue)
        return constantValue(entry);
    if (mode != kColorModeRGB && mode != kColorModeCMY)
        return std::nullopt;
    const bool rgb = mode == kColorModeRGB;
    switch (type) {
    case KVDMXChannel::Red:
    case KVDMXChannel::Cyan:
        // True when the channel belongs to the mode in use: red under RGB, or cyan under CMY,
        // where both sides are false. A cyan channel under RGB gets nothing. The two pairs below
        // work the same way.
        return (type == KVDMXChannel::Red) == rgb ? std::optional<uint8_t>(color.red) : std::nullopt;
    case KVDMXChannel::Green:
    case KVDMXChannel::Magenta:
        return (type == KVDMXChannel::Green) == rgb ? std::optional<uint8_t>(color.green) : std::nullopt;
    case KVDMXChannel::Blue:
    case KVDMXChannel::Yellow:
        return (type == KVDMXChannel::Blue) == rgb ? std::optional<uint8_t>(color.blue) : std::nullopt;
    case KVDMXChannel::Alpha:
        return kFullByte;
    default:
        return std::nullopt;
    }
}

std::optional<uint8_t> xy8BitByte(int type, const KVDMXChannel& entry, const TrackLevels& track)
{
    switch (type) {
    case KVDMXChannel::X:
        return position8Bit(track.x);
    case KVDMXChannel::Y:
        return position8Bit(track.y);
    case KVDMXChannel::ConstantValue:
        return constantValue(entry);
    default:
        return std::nullopt;
    }
}

std::optional<uint8_t> xy16BitByte(int type, const KVDMXChannel& entry, const TrackLevels& track)
{
    switch (type) {
    // The coarse and fine bytes of an axis are taken from the same number, read once per build, so
    // they belong to one position. The 8-bit fixture leaves fine channels alone.
    case KVDMXChannel::X:
        return SixteenBitPosition::coarse(track.x);
    case KVDMXChannel::Y:
        return SixteenBitPosition::coarse(track.y);
    case KVDMXChannel::XFine:
        return SixteenBitPosition::fine(track.x);
    case KVDMXChannel::YFine:
        return SixteenBitPosition::fine(track.y);
    case KVDMXChannel::ConstantValue:
        return constantValue(entry);
    default:
        return std::nullopt;
    }
}
} // namespace

TrackDMXConverter::TrackDMXConverter(OutputState& state, const OutputSettings& settings)
    : state_(state)
    , settings_(settings)
{
}

int TrackDMXConverter::outputChannelCount() const
{
    return state_.outputChannelCount;
}

void TrackDMXConverter::setOutputChannelCount(int count)
{
    state_.outputChannelCount = count;
}

Color TrackDMXConverter::blendedColorWithFraction(float fraction, const Color& start, const Color& end)
{
    // A straight mix without clamping; colorBytes passes a fraction within 0 to 1 and bounds the
    // components afterwards.
    const auto blend = [fraction](float from, float to) { return fraction * to + (1.0f - fraction) * from; };
    return {blend(start.red, end.red), blend(start.green, end.green), blend(start.blue, end.blue), 1.0f};
}

// Settles the track's bounds and the channel count, then returns the slots to write, or null when
// this build has nothing to do. The pointer leads into the cache, so it holds only until the
// track's layout is found again or the cache drops the track.
const TrackChannelCache::Layout* TrackDMXConverter::layoutToWrite(QTXOstrellaOutTrack& track, bool forceBuild)
{
    const bool outputEnabled = state_.outputEnabled;
    const std::shared_ptr<DMXChannelList> channels = track.channels();
    int channelStart = track.channelStart().value_or(0);
    int channelEnd = track.channelEnd().value_or(0);
    // One missing bound replaces both. This comes before the early return, so a track gets its
    // bounds even while output is off. A track without typed entries gets start 1 and end 0.
    if (channelStart < 1 || channelEnd < 1) {
        // Only the bounds are wanted here. They are copied out because the lookup further down may
        // refill this same layout.
        const TrackChannelCache::Layout& found = layouts_.layoutOf(track, channels, 0);
        channelStart = found.firstTyped > 0 ? found.firstTyped : 1;
        channelEnd = found.lastTyped;
        track.setChannelEnd(channelEnd);
        track.setChannelStart(channelStart);
    }
    // A forced build goes ahead even with output disabled or nothing changed.
    if (!forceBuild && (!outputEnabled || !state_.outputChanged))
        return nullptr;

    // The walk starts at the first entry, not at channelStart: a stored start past the first
    // typed entry (an older or edited file) must not silence channels.
    const TrackChannelCache::Layout& layout = layouts_.layoutOf(track, channels, channelEnd);
    if (forceBuild || (!settings_.sendFullUniverse && settings_.masterOutputEnabled)) {
        // A missing or empty list counts as the full universe, and a list without typed entries as
        // one channel. The count only grows here: a last typed position of 24 raises 12 to 24 but
        // leaves 48 alone.
        const int inUse = !channels || channels->empty() ? kDmxChannelCount : std::max(layout.lastTyped, 1);
        if (inUse > state_.outputChannelCount)
            state_.outputChannelCount = inUse;
    }
    return &layout;
}

void TrackDMXConverter::countChannelsInUse(QTXOstrellaOutTrack& track, bool forceBuild)
{
    // The slots are not needed; the call is made for the bounds and the channel count it stores.
    layoutToWrite(track, forceBuild);
}

void TrackDMXConverter::buildDMXData(DmxFrame& frame, QTXOstrellaOutTrack& track, bool forceBuild)
{
    const TrackChannelCache::Layout* found = layoutToWrite(track, forceBuild);
    if (!found)
        return;
    const TrackChannelCache::Layout& layout = *found;
    // Filled by position, so the values must stay in the order of the TrackLevels fields.
    const TrackLevels levels{track.fixtureType().value_or(0), boundedNumber(track.power(), kLevelMax),
        int(boundedNumber(track.rangeLo(), kLevelMax)), int(boundedNumber(track.rangeHi(), kLevelMax)),
        boundedNumber(track.xroughPower(), kPercentMax), boundedNumber(track.yroughPower(), kPercentMax)};
    const int colorMode = track.colorModeType().value_or(kColorModeRGB);
    // Mixed once per track, not per slot. Other fixture types never read the zero bytes.
    const ColorBytes color = levels.fixtureType == QTXOstrellaOutTrack::ColorChanger
        ? colorBytes(track, levels.power, colorMode)
        : ColorBytes{};

    for (const TrackChannelCache::Slot& slot : layout.addressed) {
        const KVDMXChannel& entry = *slot.entry;
        std::optional<uint8_t> byte;
        switch (levels.fixtureType) {
        case QTXOstrellaOutTrack::Intensity:
        case QTXOstrellaOutTrack::SoundControl:
            byte = intensityByte(slot.type, entry, levels);
            break;
        case QTXOstrellaOutTrack::ColorChanger:
            byte = colorByte(slot.type, entry, colorMode, color);
            break;
        case QTXOstrellaOutTrack::XY8Bit:
            byte = xy8BitByte(slot.type, entry, levels);
            break;
        case QTXOstrellaOutTrack::XY16Bit:
            byte = xy16BitByte(slot.type, entry, levels);
            break;
        // An unknown fixture type writes nothing, constant channels included.
        default:
            break;
        }
        // Channels count from 1 and the frame from 0, so channel 1 lands in frame[0]. The cache's
        // walk keeps only channels from 1 to kDmxChannelCount, which keeps this index in range.
        if (byte)
            frame[slot.channel - 1] = *byte;
    }
}
