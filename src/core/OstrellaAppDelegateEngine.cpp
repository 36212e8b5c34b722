#include "core/OstrellaAppDelegate.h"

#include "core/OutputController.h"
#include "engine/PlaybackObserver.h"

// Handlers of the output, cue loading, crossfades and stack playback: they forward to the
// output controller (what needs the show) and the engine (frames, threads and stacks).

namespace {
// The object a notification carries, when it is a T.
template <class T>
T objectOf(const Notification& notification)
{
    const T* object = notification.objectAs<T>();
    return object ? *object : T{};
}
}

void OstrellaAppDelegate::outputDataDidChange(const Notification&)
{
    output_->outputDataDidChange();
}

void OstrellaAppDelegate::outputDataDidChangeFromFader(const Notification&)
{
    output_->outputDataDidChangeFromFader();
}

// Nothing posts it: the mixer's crossfades are started by loading a cue.
void OstrellaAppDelegate::createTransitionFromCues(const Notification&) {}

void OstrellaAppDelegate::startStackPlayback(const Notification&)
{
    engine_.startStackPlayback(show_.playbackStacks);
}

void OstrellaAppDelegate::stopStackPlayback(const Notification&)
{
    const PlaybackObserver* screens = engine_.observer();
    engine_.stopStackPlayback(screens ? screens->stackListSelectedIndex() : engine_.state().selectedStackIndex.load());
}

void OstrellaAppDelegate::forwardInCueStack(const Notification&)
{
    engine_.forwardInCueStack(show_.playbackStacks);
}

void OstrellaAppDelegate::backwardInCueStack(const Notification&)
{
    engine_.backwardInCueStack(show_.playbackStacks);
}

void OstrellaAppDelegate::resetPositionInCueStack(const Notification&)
{
    engine_.resetPositionInCueStack(show_.playbackStacks);
}

void OstrellaAppDelegate::resetAllCueStacksPlayback(const Notification&)
{
    engine_.resetAllCueStacksPlayback(show_.playbackStacks);
}

// The stack play list's selection: its stack is the one shown.
void OstrellaAppDelegate::changeCueStackSelectionIndex(const Notification&)
{
    if (const PlaybackObserver* screens = engine_.observer())
        engine_.changeCueStackSelectionIndex(show_.playbackStacks, engine_.state().shownStackIndex,
            screens->playListSelectedCueIndex());
}

void OstrellaAppDelegate::changePlayStackSelectionIndex(const Notification&)
{
    if (const PlaybackObserver* screens = engine_.observer())
        engine_.changePlayStackSelectionIndex(show_.playbackStacks, screens->stackListSelectedIndex());
}

void OstrellaAppDelegate::loopModeDidChange(const Notification&)
{
    engine_.loopModeDidChange(show_.playbackStacks);
}

void OstrellaAppDelegate::startProgressTimer(const Notification&)
{
    output_->startProgressTimer();
}

void OstrellaAppDelegate::stopProgressTimer(const Notification&)
{
    output_->stopProgressTimer();
}

void OstrellaAppDelegate::startTransitionProgressTimer(const Notification&)
{
    output_->startTransitionProgressTimer();
}

void OstrellaAppDelegate::stopTransitionProgressTimer(const Notification&)
{
    output_->stopTransitionProgressTimer();
}

void OstrellaAppDelegate::loadCueScene(const Notification& notification)
{
    output_->loadCueScene(objectOf<CuePtr>(notification));
}

void OstrellaAppDelegate::soloTrack(const Notification& notification)
{
    output_->soloTrack(objectOf<TrackPtr>(notification));
}

void OstrellaAppDelegate::unSoloTrack(const Notification& notification)
{
    output_->unSoloTrack(objectOf<TrackPtr>(notification));
}

void OstrellaAppDelegate::gesturePinchIn(const Notification&)
{
    output_->gesturePinchIn();
}

void OstrellaAppDelegate::loadCue(const CuePtr& cue, bool shouldFade)
{
    output_->loadCue(cue, shouldFade);
}

void OstrellaAppDelegate::stopOutputTimer()
{
    engine_.invalidateTimer();
}

void OstrellaAppDelegate::resetOutputTimer()
{
    engine_.resetTimer();
}

// Playback picks up again from the selected stack and item.
void OstrellaAppDelegate::resumeStackPlayback()
{
    startStackPlayback(Notification{});
}

void OstrellaAppDelegate::stopStackPlayScreen()
{
    if (engine_.isPlaybackRunning())
        engine_.stopStackPlayback();
    engine_.state().isPlaying = false;
}
