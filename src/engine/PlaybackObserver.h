#pragma once

#include <memory>

class QTXOstrellaCue;

// What the engine and the application controller report to the cue and stack screens, and
// the little they read back. Every call comes on the main thread; reports from playback
// threads are queued without the thread waiting for them.
class PlaybackObserver {
public:
    virtual ~PlaybackObserver() = default;

    // The progress cursor of a crossfade's cue tile: the tile of `to`, or of `from` when `to`
    // has none on the cue pages (either may be null).
    virtual void setCueProgress(
        const std::shared_ptr<QTXOstrellaCue>& from, const std::shared_ptr<QTXOstrellaCue>& to, float percentComplete)
        = 0;
    // The stack play list's hold and transition bars.
    virtual void updateCurrentCueProgress(float percentComplete) = 0;
    virtual void updateCurrentTransitionProgress(float percentComplete) = 0;
    virtual void hideSelectionSubViews() = 0;
    // The stack list's selected stack and the play list's selected item, as the operator left
    // them.
    virtual int stackListSelectedIndex() const = 0;
    virtual int playListSelectedCueIndex() const = 0;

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
};
