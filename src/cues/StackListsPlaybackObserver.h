#pragma once

#include "engine/PlaybackObserver.h"

class MultiStackPlayViewController;

// What the engine reports to the two stack lists: the current stack and item, the selection
// bar and its hold and transition progress, and the playing state of the lists. The cue
// tiles' progress belongs to the cue pages and is not shown here.
class StackListsPlaybackObserver : public PlaybackObserver {
public:
    explicit StackListsPlaybackObserver(MultiStackPlayViewController& stacks);

    void setCueProgress(const std::shared_ptr<QTXOstrellaCue>&, const std::shared_ptr<QTXOstrellaCue>&, float) override
    {
    }
    void updateCurrentCueProgress(float percentComplete) override;
    void updateCurrentTransitionProgress(float percentComplete) override;
    void hideSelectionSubViews() override;
    int stackListSelectedIndex() const override;
    int playListSelectedCueIndex() const override;
    void selectStackItem(int cueIndex, bool moveHighlight) override;
    void selectStack(int stackIndex) override;
    void showCueProgress() override;
    void hideCueProgress() override;
    void showTransitionProgress() override;
    void hideTransitionProgress() override;
    void hideSelectionView() override;
    void activatePlay() override;
    void deactivatePlay() override;
    void playbackDidFinish() override;

private:
    void showPlaying(bool playing);

    MultiStackPlayViewController& stacks_;
};
