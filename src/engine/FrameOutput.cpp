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
    lastBeforeMaster_ = state_.dmxdata;
    DmxFrame scaled = state_.dmxdata;
    applyMasterLevel(scaled, state_.mMasterDMXOutputLevel);
    senders_.send(scaled,
        DmxFrameMath::channelCountToSend(
            state_.outputChannelCount, settings_.sendFullUniverse, settings_.masterOutputEnabled));
    state_.outputChanged = false;
}

void FrameOutput::cutTo(const PlaybackCue* cue)
{
    if (state_.outputEnabled && cue) {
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
    DmxFrame scaled = lastBeforeMaster_;
    applyMasterLevel(scaled, state_.mMasterDMXOutputLevel);
    senders_.send(scaled, kDmxChannelCount);
}

void FrameOutput::sendFullFrame(DmxFrame& frame, OutputSenders::FrameKind kind)
{
    lastBeforeMaster_ = frame;
    applyMasterLevel(frame, state_.mMasterDMXOutputLevel);
    senders_.send(frame, kDmxChannelCount, kind);
}
