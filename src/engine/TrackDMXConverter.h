#pragma once

#include "engine/TrackChannelCache.h"
#include "platform/foundation/Color.h"
#include "show/DmxFrame.h"
#include "show/TrackFrameWriter.h"

class QTXOstrellaOutTrack;
struct OutputSettings;
struct OutputState;

// Writes one track's channels into a DMX frame by its fixture type and each channel's type:
// level, reverse level and constant channels; a colour changer's blend as RGB or CMY; X/Y in
// 8 or 16 bits. The output tick writes every track that is not blacked out this way, and
// cues recorded from the tracks get the same bytes (a forced build).
class TrackDMXConverter final : public TrackFrameWriter {
public:
    TrackDMXConverter(OutputState& state, const OutputSettings& settings);

    // Repairs a track's missing channel bounds, then, unless the build is forced, writes
    // only while the output is enabled and has changed. Raises `outputChannelCount` to the
    // track's last typed channel.
    void buildDMXData(DmxFrame& frame, QTXOstrellaOutTrack& track, bool forceBuild);
    // A blacked-out track writes nothing, but the channels it has patched stay in the count
    // sent, so that they go out as zeros: a frame cut short before them would leave the
    // receivers holding their last level.
    void countChannelsInUse(QTXOstrellaOutTrack& track, bool forceBuild);
    // After every track of a frame was built: lets go of the layouts of tracks that are gone.
    void endFrame() { layouts_.endBuild(); }

    // Cue recording: a forced build.
    void writeTrack(DmxFrame& frame, QTXOstrellaOutTrack& track) override { buildDMXData(frame, track, true); }
    void countTrack(QTXOstrellaOutTrack& track) override { countChannelsInUse(track, true); }
    int outputChannelCount() const override;
    void setOutputChannelCount(int count) override;

    // The colour at `fraction` of the way from start to end, opaque.
    static Color blendedColorWithFraction(float fraction, const Color& start, const Color& end);

private:
    // Repairs missing bounds; the layout of the channels up to the track's last one, or
    // nothing when the build writes nothing.
    const TrackChannelCache::Layout* layoutToWrite(QTXOstrellaOutTrack& track, bool forceBuild);

    OutputState& state_;
    const OutputSettings& settings_;
    TrackChannelCache layouts_;
};
