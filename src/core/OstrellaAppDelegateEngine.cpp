#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "engine/PlaybackObserver.h"

// Stack playback as the controller drives it: the stack play screen's selection, when there
// is one, names the stack and item; the rest forwards to the output controller and the engine.

void OstrellaAppDelegate::stopStackPlayback()
{
    const PlaybackObserver* screens = engine_.observer();
    engine_.stopStackPlayback(screens ? screens->stackListSelectedIndex() : engine_.state().selectedStackIndex.load());
}

// The stack play list's selection: its stack is the one shown.
void OstrellaAppDelegate::changeCueStackSelectionIndex()
{
    if (const PlaybackObserver* screens = engine_.observer())
        engine_.changeCueStackSelectionIndex(
            show_.playbackStacks, engine_.state().shownStackIndex, screens->playListSelectedCueIndex());
}

void OstrellaAppDelegate::changePlayStackSelectionIndex()
{
    if (const PlaybackObserver* screens = engine_.observer())
        engine_.changePlayStackSelectionIndex(show_.playbackStacks, screens->stackListSelectedIndex());
}

// The items of the shown stack were edited: playback follows the play list's selection when
// the shown stack is the playing one, and keeps its item otherwise.
void OstrellaAppDelegate::stackItemsDidChange()
{
    const OutputState& state = engine_.state();
    const PlaybackObserver* screens = engine_.observer();
    const bool shownIsCurrent = state.shownStackIndex == state.selectedStackIndex;
    const int cueIndex
        = screens && shownIsCurrent ? screens->playListSelectedCueIndex() : state.selectedCueIndex.load();
    engine_.stacksDidChange(show_.playbackStacks, state.selectedStackIndex, cueIndex);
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
    engine_.startStackPlayback(show_.playbackStacks);
}

void OstrellaAppDelegate::stopStackPlayScreen()
{
    if (engine_.isPlaybackRunning())
        engine_.stopStackPlayback();
    engine_.state().isPlaying = false;
}
