#pragma once

#include "engine/OutputState.h"
#include "engine/PlaybackObserver.h"

class CueSceneView;

// The cue pages' half of what playback reports: the progress cursor of a crossfade's pad.
// The stack screens' reports find nothing to show here, and the stack selections asked for
// are the engine's own.
class CuePlaybackObserver : public PlaybackObserver {
public:
    CuePlaybackObserver(CueSceneView& grid, const OutputState& output)
        : grid_(grid)
        , output_(output)
    {
    }

    void setCueProgress(const std::shared_ptr<QTXOstrellaCue>& from, const std::shared_ptr<QTXOstrellaCue>& to,
        float percentComplete) override;
    void updateCurrentCueProgress(float) override {}
    void updateCurrentTransitionProgress(float) override {}
    void hideSelectionSubViews() override {}
    int stackListSelectedIndex() const override { return output_.selectedStackIndex; }
    int playListSelectedCueIndex() const override { return output_.selectedCueIndex; }
    void selectStackItem(int, bool) override {}
    void selectStack(int) override {}
    void showCueProgress() override {}
    void hideCueProgress() override {}
    void showTransitionProgress() override {}
    void hideTransitionProgress() override {}
    void hideSelectionView() override {}
    void activatePlay() override {}
    void deactivatePlay() override {}
    void playbackDidFinish() override {}

private:
    CueSceneView& grid_;
    const OutputState& output_;
};
