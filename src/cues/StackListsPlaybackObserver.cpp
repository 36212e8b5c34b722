/*
 * Passes the engine's reports on to the two lists through one controller: what concerns stacks
 * goes to the controller itself, what concerns items to its detail controller. Nothing is stored
 * here but the reference, so the index getters answer with what the lists hold at that moment.
 * Starting, stopping and finishing all end in showPlaying, which keeps both panes alike.
 */
#include "cues/StackListsPlaybackObserver.h"

#include "cues/MultiStackPlayViewController.h"
#include "cues/StackPlayViewController.h"

StackListsPlaybackObserver::StackListsPlaybackObserver(MultiStackPlayViewController& stacks)
    : stacks_(stacks)
{
}

void StackListsPlaybackObserver::updateCurrentCueProgress(float percentComplete)
{
    stacks_.stackDetailViewController().updateCurrentCueProgress(percentComplete);
}

void StackListsPlaybackObserver::updateCurrentTransitionProgress(float percentComplete)
{
    stacks_.stackDetailViewController().updateCurrentTransitionProgress(percentComplete);
}

void StackListsPlaybackObserver::hideSelectionSubViews()
{
    stacks_.stackDetailViewController().hideSelectionSubViews();
}

int StackListsPlaybackObserver::stackListSelectedIndex() const
{
    return stacks_.currentSelectedStackIndex();
}

int StackListsPlaybackObserver::playListSelectedCueIndex() const
{
    return stacks_.stackDetailViewController().selectedCueIndex();
}

void StackListsPlaybackObserver::selectStackItem(int cueIndex, bool moveHighlight)
{
    StackPlayViewController& items = stacks_.stackDetailViewController();
    // setSelectedCueIndex stops the progress timer, slides the bar and may scroll the list, so it
    // is called only when the highlight is to move.
    if (moveHighlight)
        items.setSelectedCueIndex(cueIndex);
    else
        items.updateSelectedCueIndex(cueIndex);
}

void StackListsPlaybackObserver::selectStack(int stackIndex)
{
    // An index outside the list gives null: the cue list then keeps its stack, though the index is
    // still passed on. A stack already on show is not loaded again.
    const auto stack = stacks_.editor().stackAt(stackIndex);
    // Playback moved on to another stack: the cue list follows it.
    if (stack && stacks_.stackDetailViewController().playbackStack() != stack)
        stacks_.loadTracksInfoAfterFileOpenWithIndex(stackIndex);
    stacks_.setCurrentSelectedStackIndex(stackIndex);
}

void StackListsPlaybackObserver::showCueProgress()
{
    stacks_.stackDetailViewController().showCueProgress();
}

void StackListsPlaybackObserver::hideCueProgress()
{
    stacks_.stackDetailViewController().hideCueProgress();
}

void StackListsPlaybackObserver::showTransitionProgress()
{
    stacks_.stackDetailViewController().showTransitionProgress();
}

void StackListsPlaybackObserver::hideTransitionProgress()
{
    stacks_.stackDetailViewController().hideTransitionProgress();
}

void StackListsPlaybackObserver::hideSelectionView()
{
    stacks_.stackDetailViewController().hideSelectionView();
}

void StackListsPlaybackObserver::activatePlay()
{
    showPlaying(true);
}

void StackListsPlaybackObserver::deactivatePlay()
{
    showPlaying(false);
}

void StackListsPlaybackObserver::playbackDidFinish()
{
    showPlaying(false);
}

void StackListsPlaybackObserver::showPlaying(bool playing)
{
    stacks_.setIsPlaying(playing);
    // The detail pane picks the speed of its selection bar by this flag.
    stacks_.stackDetailViewController().setIsPlaying(playing);
    stacks_.togglePlayIconAnimation(playing);
}
