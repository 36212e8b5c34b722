#pragma once

#include "cues/MasterPlayViewController.h"
#include "engine/PlaybackObserver.h"

// The cue pages and the stack lists each answer their half of the playback reports and the
// stack play screen its playing state; the controller holds one observer, so every report goes
// to the cue pages and to the stack side, and the stack lists answer what is read back.
class CombinedPlaybackObserver : public PlaybackObserver {
public:
    CombinedPlaybackObserver(
        PlaybackObserver& cueTiles, PlaybackObserver& stackLists, MasterPlayViewController& stackPlay)
        : cueTiles_(cueTiles)
        , stackLists_(stackLists)
        , stackPlay_(stackPlay)
    {
    }

    void setCueProgress(const std::shared_ptr<QTXOstrellaCue>& from, const std::shared_ptr<QTXOstrellaCue>& to,
        float percentComplete) override
    {
        cueTiles_.setCueProgress(from, to, percentComplete);
        stackLists_.setCueProgress(from, to, percentComplete);
    }
    void updateCurrentCueProgress(float percentComplete) override
    {
        both(&PlaybackObserver::updateCurrentCueProgress, percentComplete);
    }
    void updateCurrentTransitionProgress(float percentComplete) override
    {
        both(&PlaybackObserver::updateCurrentTransitionProgress, percentComplete);
    }
    void hideSelectionSubViews() override { both(&PlaybackObserver::hideSelectionSubViews); }
    int stackListSelectedIndex() const override { return stackLists_.stackListSelectedIndex(); }
    int playListSelectedCueIndex() const override { return stackLists_.playListSelectedCueIndex(); }
    void selectStackItem(int cueIndex, bool moveHighlight) override
    {
        both(&PlaybackObserver::selectStackItem, cueIndex, moveHighlight);
    }
    void selectStack(int stackIndex) override { both(&PlaybackObserver::selectStack, stackIndex); }
    void showCueProgress() override { both(&PlaybackObserver::showCueProgress); }
    void hideCueProgress() override { both(&PlaybackObserver::hideCueProgress); }
    void showTransitionProgress() override { both(&PlaybackObserver::showTransitionProgress); }
    void hideTransitionProgress() override { both(&PlaybackObserver::hideTransitionProgress); }
    void hideSelectionView() override { both(&PlaybackObserver::hideSelectionView); }
    // The play screen shows the playing state on its bar and in both lists.
    void activatePlay() override
    {
        cueTiles_.activatePlay();
        stackPlay_.activatePlay();
    }
    void deactivatePlay() override
    {
        cueTiles_.deactivatePlay();
        stackPlay_.deactivatePlay();
    }
    void playbackDidFinish() override
    {
        cueTiles_.playbackDidFinish();
        stackPlay_.stopAction();
    }

private:
    template <class... Args, class... Values> void both(void (PlaybackObserver::*report)(Args...), Values... values)
    {
        (cueTiles_.*report)(values...);
        (stackLists_.*report)(values...);
    }

    PlaybackObserver& cueTiles_;
    PlaybackObserver& stackLists_;
    MasterPlayViewController& stackPlay_;
};
