#pragma once

// What remote control needs of the cover flow of cue pictures.
class CoverFlowScreen {
public:
    virtual ~CoverFlowScreen() = default;

    // The cover flow is on: full screen on the device, or on the external display.
    virtual bool isShown() const = 0;
    // -1 highlights no cue.
    virtual void setSelectedCueIndex(int index) = 0;
    virtual void animateToIndex(int index, bool shouldSelect) = 0;
    // Scrolls to the relative position 0.0 to 1.0.
    virtual void scrollWithOffset(float offset, bool shouldSelect) = 0;
    // Leaves the cover flow when it is unlocked, else asks for the passcode.
    virtual void unlockCoverFlow() = 0;
    // The blackout label, shown while the output is disabled.
    virtual void setBlackoutLabelHidden(bool hidden) = 0;
};
