#pragma once

#include "engine/OutputSenders.h"
#include "show/DmxFrame.h"

struct OutputSettings;
struct OutputState;
struct PlaybackCue;

// The last steps every whole frame goes through before it leaves: the master level, the
// channel-count rule and the send step. Used by the output tick and by the playback threads
// while they own the output frame.
class FrameOutput {
public:
    FrameOutput(OutputState& state, const OutputSettings& settings, const OutputSenders& senders);

    // Scales the output frame by the master level (when below 1), sends as many channels as
    // the rule gives for `outputChannelCount`, and clears `outputChanged`.
    void finishAndSend();
    // Cuts to the cue: the output frame becomes its frame and the channel count its count
    // (a zero frame and 512 while blacked out or without a cue), then finishAndSend().
    void cutTo(const PlaybackCue* cue);
    // Zeroes the output frame and sends all 512 channels; leaves `outputChanged` alone.
    void sendBlackoutFrame();
    // The master level (when below 1) on the frame, then all 512 channels out: crossfade steps.
    void sendFullFrame(DmxFrame& frame, OutputSenders::FrameKind kind);
    // A fade's steps come next (OutputSenders::beginFade).
    Clock::TimePoint beginFade(Clock::TimePoint earliest) { return senders_.beginFade(earliest); }

private:
    OutputState& state_;
    const OutputSettings& settings_;
    const OutputSenders& senders_;
};
