/*
 * Turns live tracks into presets ready to be written. A single track hands over its settings and
 * channel list as they are, while a group is flattened into one custom layout. For a group, each
 * track's span is repaired if needed and its channels are appended behind those of the track
 * before. Colour and movement settings exist once per preset, so the first suitable track of each
 * kind supplies them.
 */
#include "show/FixturePresetBuilder.h"

#include "show/KVDMXFixturePreset.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"

namespace {
constexpr int kChannels = KVDMXChannel::kUniverseSize;

// Not looked up in the strings table: they are stored in the file.
QString presetNameForFixtureType(int fixtureType)
{
    switch (fixtureType) {
    case QTXOstrellaOutTrack::Intensity:
        return QStringLiteral("Custom Layout");
    case QTXOstrellaOutTrack::ColorChanger:
        return QStringLiteral("Color Changer");
    case QTXOstrellaOutTrack::XY8Bit:
        return QStringLiteral("XY Control (Coarse)");
    case QTXOstrellaOutTrack::XY16Bit:
        return QStringLiteral("XY Control (Fine)");
    case QTXOstrellaOutTrack::SoundControl:
        return QStringLiteral("Sound Control");
    default:
        return QString();
    }
}

// Tracks whose span was never set take it from their typed channels first.
void repairSpan(QTXOstrellaOutTrack& track)
{
    // Changes the track itself, not a copy, so saving a group can leave its tracks with new spans.
    // Bounds of 0 and 0 give start 1 and end 0, a span from which fromGroup copies nothing.
    if (track.channelStart().value_or(0) >= 1 && track.channelEnd().value_or(0) >= 1)
        return;
    const auto [first, last] = QTXOstrellaOutTrack::typedChannelBounds(*track.channels());
    track.setChannelEnd(last);
    track.setChannelStart(first > 0 ? first : 1);
}
} // namespace

std::shared_ptr<KVDMXFixturePreset> FixturePresetBuilder::fromTrack(const QTXOstrellaOutTrack& track)
{
    auto preset = std::make_shared<KVDMXFixturePreset>();
    preset->setType(track.fixtureType());
    preset->setContent(track.channels());
    preset->setColorMode(track.colorModeType());
    preset->setStartColor(track.startColor());
    preset->setEndColor(track.endColor());
    preset->setXroughPower(track.xroughPower());
    preset->setYroughPower(track.yroughPower());
    preset->setXRangeLo(track.xRangeLo());
    preset->setXRangeHi(track.xRangeHi());
    preset->setYRangeLo(track.yRangeLo());
    preset->setYRangeHi(track.yRangeHi());
    preset->setRangeLo(track.rangeLo());
    preset->setRangeHi(track.rangeHi());
    // Only the preset name is derived; the manufacturer and model names are not set here.
    preset->setPresetName(presetNameForFixtureType(track.fixtureType().value_or(0)));
    return preset;
}

std::shared_ptr<KVDMXFixturePreset> FixturePresetBuilder::fromGroup(const QTXOstrellaTrackGroup& group)
{
    auto preset = std::make_shared<KVDMXFixturePreset>();
    auto layout = KVDMXChannel::universe();
    // Counts the layout entries filled so far, over all tracks. Tracks on 10 to 12 and 101 to 102
    // fill entries 1 to 3 and 4 to 5: gaps between tracks close up, but untyped channels inside a
    // span are kept.
    int next = 0;
    bool colorTaken = false;
    bool positionTaken = false;
    for (const TrackPtr& track : *group.tracks()) {
        repairSpan(*track);
        const int fixtureType = track->fixtureType().value_or(0);
        const int start = track->channelStart().value_or(1);
        // Cut to the universe size so that the index c - 1 below stays within one universe.
        const int end = std::min(track->channelEnd().value_or(0), kChannels);
        // Requiring start <= end keeps a track without channels from using up the only colour
        // slot; the position slot follows the same rule.
        const bool isColor = fixtureType == QTXOstrellaOutTrack::ColorChanger && !colorTaken && start <= end;
        const bool isPosition
            = (fixtureType == QTXOstrellaOutTrack::XY8Bit || fixtureType == QTXOstrellaOutTrack::XY16Bit)
            && !positionTaken && start <= end;
        if (isColor) {
            colorTaken = true;
            preset->setColorMode(track->colorModeType());
            preset->setStartColor(track->startColor());
            preset->setEndColor(track->endColor());
        }
        if (isPosition) {
            positionTaken = true;
            preset->setXroughPower(track->xroughPower());
            preset->setYroughPower(track->yroughPower());
        }
        for (int c = std::max(start, 1); c <= end && next < kChannels; ++c, ++next) {
            const auto& from = (*track->channels())[c - 1];
            const auto& to = (*layout)[next];
            to->setType(from->type());
            to->setValue(from->value());
            // An intensity track's name goes on each of its channels, but the chosen colour and
            // position tracks mark only their first one. Further colour or position tracks still
            // add their channels, without a name.
            const bool named = fixtureType == QTXOstrellaOutTrack::Intensity || ((isColor || isPosition) && c == start);
            if (named)
                to->setName(track->name().value_or(QString()));
        }
    }
    // The packed channels may mix kinds, so the preset is always stored as a custom layout,
    // whatever the tracks were.
    preset->setType(QTXOstrellaOutTrack::Intensity);
    preset->setContent(layout);
    preset->setPresetName(group.name());
    // A group made in the mixer has empty names: the preset keeps its "Unknown" ones.
    if (!group.modelName().isEmpty())
        preset->setModelName(group.modelName());
    if (!group.manufacturerName().isEmpty())
        preset->setManufacturerName(group.manufacturerName());
    return preset;
}
