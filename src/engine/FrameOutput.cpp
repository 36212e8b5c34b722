#include "engine/FrameOutput.h"

#include "engine/DmxFrameMath.h"
#include "engine/OutputSenders.h"
#include "engine/OutputState.h"
#include "engine/PlaybackShow.h"

FrameOutput::FrameOutput(OutputState& state, const OutputSettings& settings, const OutputSenders& senders)
    : state_(state)
    , settings_(settings)
    , senders_(senders)
{
}

namespace {
void applyMasterLevel(DmxFrame& frame, float level)
{
    if (level < 1.0f)
        DmxFrameMath::adjustForMasterOutputLevel(frame, level);
}
} // namespace

void FrameOutput::finishAndSend()
{
    sendAsTheStageTakesIt(state_.dmxdata,
        DmxFrameMath::channelCountToSend(
            state_.outputChannelCount, settings_.sendFullUniverse, settings_.masterOutputEnabled),
        OutputSenders::FrameKind::Frame);
    state_.outputChanged = false;
}

void FrameOutput::cutTo(const PlaybackCue* cue)
{
    if (cue) {
        state_.dmxdata = cue->dmxdata;
        state_.outputChannelCount = cue->numberOfChannels;
    } else {
        state_.dmxdata.fill(0);
        state_.outputChannelCount = kDmxChannelCount;
    }
    finishAndSend();
}

void FrameOutput::sendBlackoutFrame()
{
    state_.dmxdata.fill(0);
    lastBeforeMaster_.fill(0);
    senders_.send(state_.dmxdata, kDmxChannelCount);
}

void FrameOutput::sendLastFrameAgain()
{
    state_.dmxdata = lastBeforeMaster_;
    sendAsTheStageTakesIt(lastBeforeMaster_, kDmxChannelCount, OutputSenders::FrameKind::Frame);
}

void FrameOutput::sendFullFrame(const DmxFrame& frame, OutputSenders::FrameKind kind)
{
    sendAsTheStageTakesIt(frame, kDmxChannelCount, kind);
}

// Zeros on all 512 channels while blacked out, else the frame under the master level. The frame
// itself is left as it is, and kept: fades, a new master level and the end of a blackout start
// from it and take the master level once, on the way out.
void FrameOutput::sendAsTheStageTakesIt(const DmxFrame& frame, int numChannels, OutputSenders::FrameKind kind)
{
    lastBeforeMaster_ = frame;
    DmxFrame leaving{};
    if (state_.outputEnabled) {
        leaving = frame;
        applyMasterLevel(leaving, state_.mMasterDMXOutputLevel);
    }
    senders_.send(leaving, state_.outputEnabled ? numChannels : kDmxChannelCount, kind);
}
