#pragma once

#include "engine/OutputSenders.h"
#include "show/DmxFrame.h"

struct OutputSettings;
struct OutputState;
struct PlaybackCue;

// The last steps every whole frame goes through before it leaves: the blackout, the master
// level, the channel-count rule and the send step. Used by the output tick and by the playback
// threads while they own the output frame. Frames are built and kept as the show has them; a
// blackout sends zeros on all 512 channels in their place, so that the stage beneath it is
// still known when it goes off.
class FrameOutput {
public:
    FrameOutput(OutputState& state, const OutputSettings& settings, const OutputSenders& senders);

    // Sends the output frame scaled by the master level (when below 1), as many channels as
    // the rule gives for `outputChannelCount`, and clears `outputChanged`. The output frame
    // itself stays unscaled: a fade may start from it, and takes the master on its own steps.
    void finishAndSend();
    // Cuts to the cue: the output frame becomes its frame and the channel count its count
    // (a zero frame and 512 without a cue), then finishAndSend().
    void cutTo(const PlaybackCue* cue);
    // Zeroes the output frame and sends all 512 channels; leaves `outputChanged` alone.
    void sendBlackoutFrame();
    // The frame under the blackout and the master level (when below 1), all 512 channels out:
    // crossfade steps. The frame itself stays as it is.
    void sendFullFrame(const DmxFrame& frame, OutputSenders::FrameKind kind);
    // A fade's steps come next (OutputSenders::beginFade).
    Clock::TimePoint beginFade(Clock::TimePoint earliest) { return senders_.beginFade(earliest); }
    // Sends the last frame again on all 512 channels, under the blackout and the master level as
    // they are now: the stage as it stands under a new master level or blackout. It becomes the
    // output frame.
    void sendLastFrameAgain();
    // The frame last sent, as it was before the blackout and the master level: where a stopped
    // fade leaves the stage. Read only by the thread that owns the output frame.
    const DmxFrame& lastFrameBeforeMaster() const { return lastBeforeMaster_; }

private:
    void sendAsTheStageTakesIt(const DmxFrame& frame, int numChannels, OutputSenders::FrameKind kind);

    OutputState& state_;
    const OutputSettings& settings_;
    const OutputSenders& senders_;
    DmxFrame lastBeforeMaster_{};
};
