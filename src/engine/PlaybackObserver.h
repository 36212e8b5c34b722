#pragma once

// What the engine reports to the cue and stack screens while stacks play. Every call arrives
// on the main thread, queued without the engine waiting for it.
class PlaybackObserver {
public:
    virtual ~PlaybackObserver() = default;

    // The stack play list selects the item; `moveHighlight` is false when the list shows
    // another stack than the playing one (the index is only stored).
    virtual void selectStackItem(int cueIndex, bool moveHighlight) = 0;
    // The stack list and the play screen select the stack.
    virtual void selectStack(int stackIndex) = 0;
    virtual void showCueProgress() = 0;
    virtual void hideCueProgress() = 0;
    virtual void showTransitionProgress() = 0;
    virtual void hideTransitionProgress() = 0;
    virtual void hideSelectionView() = 0;
    // The play screen shows the playing or the stopped state.
    virtual void activatePlay() = 0;
    virtual void deactivatePlay() = 0;
    // Playback ended by itself: the play screen stops as its stop button does.
    virtual void playbackDidFinish() = 0;
    // The cue screens make the current stack item's cue the selected cue, without output.
    virtual void updateControlsOnStackChange() = 0;
};
