/*
 * Answers every query with false and ignores every command, so callers going through the cover
 * flow slot need no test for a missing screen. It keeps no state, so no command changes what a
 * later query answers.
 */
#pragma once

#include "screens/CoverFlowScreen.h"

// No cover flow: none is shown or built, and the external display shows nothing of the console.
class NoCoverFlowScreen : public CoverFlowScreen {
public:
    bool isShown() const override { return false; }
    void setSelectedCueIndex(int) override {}
    void animateToIndex(int, bool) override {}
    void scrollWithOffset(float, bool) override {}
    void unlockCoverFlow() override {}
    void setBlackoutLabelHidden(bool) override {}
    bool hasCoverFlow() const override { return false; }
    bool isTVStyle() const override { return false; }
    bool hasExternalView() const override { return false; }
    // The function passed here, like the one given to closeFullScreen, is dropped without being
    // called, so nothing that waits for it will run.
    void openFullScreen(const Start&, std::function<void()>) override {}
    void closeFullScreen(std::function<void()>) override {}
    void removeCoverFlow() override {}
    void setMainControlsHidden(bool) override {}
    void buildExternalCoverFlow(const Start&) override {}
    void setCueName(const QString&) override {}
    void reloadImageAtIndex(int) override {}
    void resetCache() override {}
    void updateExternalScreen() override {}
    void tvOutSafeModeChanged() override {}
    void tearDownExternalScreen() override {}
};
