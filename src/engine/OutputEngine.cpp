#include "engine/OutputEngine.h"

#include "engine/DmxFrameMath.h"
#include "engine/OutputShow.h"
#include "platform/foundation/Timer.h"
#include "show/PlaybackDuration.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/TrackTree.h"

#include <algorithm>
#include <cmath>

OutputEngine::OutputEngine(Clock& clock)
    : clock_(clock)
{
}

OutputEngine::~OutputEngine()
{
    invalidateTimer();
    player_.stop();
}

void OutputEngine::resetTimer()
{
    invalidateTimer();
    mainTimer_ = Timer::scheduledTimer(
        std::chrono::duration<double>(framePeriod()).count(), true, [this] { updateOutputData(); },
        Timer::Precision::Precise);
    // A change already waiting (the show loaded at launch) leaves now, not a period later.
    scheduleEarlyTick();
}

void OutputEngine::invalidateTimer()
{
    if (mainTimer_)
        mainTimer_->invalidate();
    mainTimer_.reset();
}

Clock::Duration OutputEngine::framePeriod() const
{
    return secondsToDuration(1.0 / double(state_.frameRate));
}

bool OutputEngine::isSenderAvailable() const
{
    return senders_.isAvailable(settings_.nodeEnabled, settings_.sACNEnabled);
}

void OutputEngine::updateOutputData()
{
    mixerCrossfade_.deliverProgress();
    if (!isSenderAvailable() || state_.inTransitionMode || state_.cuePlaybackEnabled)
        return;
    buildDMXDataAndOutput();
}

void OutputEngine::buildDMXDataAndOutput()
{
    if (state_.appDataOutputMode == OutputState::kMixerMode)
        chooseSource();
    // Stacks mode sends without asking for a sender; mixer mode keeps the change for the
    // first tick that has one.
    const bool builds
        = state_.outputChanged && (state_.appDataOutputMode != OutputState::kMixerMode || isSenderAvailable());
    if (builds) {
        buildFromSource();
        output_.finishAndSend();
        lastBuild_ = clock_.now();
    }
    // A copy of the active cue is asked for one build at a time.
    state_.outputType = OutputState::kFromTracks;
}

void OutputEngine::buildFrameBeforeSendersStart()
{
    if (state_.appDataOutputMode == OutputState::kMixerMode)
        chooseSource();
    buildFromSource();
    output_.finishAndSend();
    state_.outputChanged = true;
}

void OutputEngine::buildFromSource()
{
    if (state_.appDataOutputMode != OutputState::kMixerMode)
        copyCurrentStackItem();
    else if (state_.outputType == OutputState::kFromActiveCue)
        copyActiveCue();
    else
        buildFromTracks();
}

void OutputEngine::requestActiveCueCopy()
{
    state_.outputType = OutputState::kFromActiveCue;
    requestedWith_.clear();
    for (const auto& cue : activeCues())
        requestedWith_.push_back(cue);
}

void OutputEngine::dropActiveCueCopy()
{
    state_.outputType = OutputState::kFromTracks;
}

int OutputEngine::outputType()
{
    if (state_.outputType == OutputState::kFromActiveCue && activeCuesChangedSinceRequest())
        state_.outputType = OutputState::kFromTracks;
    return state_.outputType;
}

CueList OutputEngine::activeCues() const
{
    CueList active;
    if (show_) {
        for (const auto& cue : show_->cueScenes())
            if (cue && cue->isActive())
                active.push_back(cue);
    }
    return active;
}

bool OutputEngine::activeCuesChangedSinceRequest() const
{
    const CueList active = activeCues();
    return !std::equal(active.begin(), active.end(), requestedWith_.begin(), requestedWith_.end(),
        [](const auto& now, const auto& then) { return now == then.lock(); });
}

// The active cue is shown when a cue other than the edited one was selected and is active,
// or when nothing is selected and the edited cue was switched off.
void OutputEngine::chooseSource()
{
    if (outputType() == OutputState::kFromActiveCue || !show_)
        return;
    const auto selected = show_->selectedCue();
    const auto edited = show_->lastSelectedEditableCue();
    if ((selected && selected != edited && selected->isActive()) || (!selected && edited && !edited->isActive()))
        state_.outputType = OutputState::kFromActiveCue;
}

void OutputEngine::buildFromTracks()
{
    state_.dmxdata.fill(0);
    state_.outputChannelCount = 0;
    if (!show_)
        return;
    TrackTree::forEachTrack(show_->trackItems(), [this](const TrackPtr& track) {
        if (track->isBlackout())
            converter_.countChannelsInUse(*track, false);
        else
            converter_.buildDMXData(state_.dmxdata, *track, false);
    });
    converter_.endFrame();
}

void OutputEngine::copyCue(const QTXOstrellaCue* cue)
{
    if (cue) {
        state_.dmxdata = cue->dmxdata();
        state_.outputChannelCount = cue->numberOfChannels().value_or(0);
    } else {
        state_.dmxdata.fill(0);
        state_.outputChannelCount = kDmxChannelCount;
    }
}

// The last active cue of the list.
void OutputEngine::copyActiveCue()
{
    const QTXOstrellaCue* active = nullptr;
    if (show_) {
        for (const auto& cue : show_->cueScenes())
            if (cue && cue->isActive())
                active = cue.get();
    }
    copyCue(active);
}

bool OutputEngine::copyCurrentStackItem()
{
    const auto stack = show_ && settings_.outputOnStackCueChange ? show_->shownStack() : nullptr;
    const auto items = stack ? stack->cues() : nullptr;
    const unsigned selected = unsigned(state_.selectedCueIndex.load());
    if (!items || items->empty() || selected > items->size() - 1) {
        copyCue(nullptr);
        return false;
    }
    const auto& item = (*items)[selected];
    copyCue(item ? item->cue().get() : nullptr);
    return true;
}

void OutputEngine::outputCurrentStackItem()
{
    if (copyCurrentStackItem())
        output_.finishAndSend();
    else
        output_.sendBlackoutFrame();
}

void OutputEngine::sendersDidChange()
{
    if (state_.appDataOutputMode == OutputState::kMixerMode) {
        state_.outputChanged = true;
        return;
    }
    if (state_.cuePlaybackEnabled)
        return;
    DmxFrame stage;
    if (senders_.handedOutFrame(stage))
        senders_.send(stage, kDmxChannelCount);
    else
        state_.outputChanged = true;
}

DmxFrame OutputEngine::frameOnStage() const
{
    DmxFrame stage;
    if (!senders_.handedOutFrame(stage))
        stage = state_.dmxdata;
    return stage;
}

bool OutputEngine::outputDataDidChange()
{
    const bool stopped = stopCrossfade();
    state_.outputChanged = true;
    scheduleEarlyTick();
    return stopped;
}

void OutputEngine::outputFormatDidChange()
{
    state_.outputChanged = true;
    scheduleEarlyTick();
}

void OutputEngine::scheduleEarlyTick()
{
    if (!mainTimer_ || earlyTickQueued_ || builtWithinPeriod())
        return;
    earlyTickQueued_ = true;
    lifetime_.performOnMainThread([this] { earlyTick(); });
}

void OutputEngine::earlyTick()
{
    earlyTickQueued_ = false;
    if (!mainTimer_ || !state_.outputChanged || builtWithinPeriod())
        return;
    const std::optional<Clock::TimePoint> built = lastBuild_;
    updateOutputData();
    if (lastBuild_ != built)
        resetTimer();
}

bool OutputEngine::builtWithinPeriod() const
{
    return lastBuild_ && clock_.now() - *lastBuild_ < framePeriod();
}

bool OutputEngine::setMasterDMXOutputLevel(float level)
{
    if (std::isnan(level))
        return false;
    state_.mMasterDMXOutputLevel = DmxFrameMath::bounded(level, 0.0f, 1.0f, 1.0f);
    return true;
}

QString OutputEngine::masterLevelTitle(float level)
{
    // lrint in the default rounding mode: halves go to the even percentage.
    return QStringLiteral("%1%").arg(std::lrint(double(level) * 100.0));
}

// A recall's crossfade ends with a GO, so that whatever takes the stage next has it alone.
bool OutputEngine::endTransition()
{
    const bool wasRunning = state_.inTransitionMode.exchange(false);
    mixerCrossfade_.stop();
    go_.waitUntilEnded();
    return wasRunning;
}

bool OutputEngine::stopCrossfade()
{
    if (!state_.inTransitionMode || state_.cuePlaybackEnabled)
        return false;
    endTransition();
    state_.transitionInterrupted = false;
    // A recall's copy of its cue waits out the crossfade that shows the cue. Cut short, the
    // crossfade gives way to whatever cut it (an edit of the tracks, mostly).
    dropActiveCueCopy();
    return true;
}

bool OutputEngine::startCrossfade(
    const DmxFrame& from, const DmxFrame& to, float seconds, MixerCrossfade::Progress progress)
{
    // A recall while a stack plays (a remote cue button) leaves the stage to the stack: a fade
    // beside it would send between the stack's frames and end the stack's own fades.
    if (state_.cuePlaybackEnabled)
        return false;
    // The stopped crossfade's last frame is mixed and sent before the new one starts from it.
    if (endTransition())
        crossfade_.continueFromLastMix();
    seconds = PlaybackDuration::bounded(seconds);
    crossfade_.begin(seconds);
    // A crossfade without steps ends at its first step.
    const int steps = crossfade_.stepCount();
    const Clock::Duration period = steps > 0 ? secondsToDuration(double(seconds) / steps) : Clock::Duration::zero();
    mixerCrossfade_.start(from, to, period, std::move(progress));
    return true;
}

bool OutputEngine::startStackPlayback(PlaybackShow show)
{
    if (state_.inTransitionMode) {
        endTransition();
        state_.dmxdata = state_.transitionDmxdataCache;
    }
    return player_.start(std::move(show));
}

void OutputEngine::stopStackPlayback()
{
    player_.stop();
}

void OutputEngine::goToCueTransitionForCueItem(const QTXOstrellaCueStackItem& item)
{
    go_.go(PlaybackItem::of(item));
}

void OutputEngine::fadeOutCueTransitionForCueItem(const QTXOstrellaCueStackItem& item)
{
    go_.fadeOut(PlaybackItem::of(item));
}

void OutputEngine::stopGo()
{
    endTransition();
    // The frame as it was before the master level, so that the next fade scales it once.
    DmxFrame sent;
    if (senders_.lastSentFrame(sent))
        state_.dmxdata = output_.lastFrameBeforeMaster();
}
