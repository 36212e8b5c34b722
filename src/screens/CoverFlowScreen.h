#pragma once

#include <QString>

#include <functional>

// The cover flow of cue pictures: full screen over the main window, or in TV style on the
// external display. There is at most one cover flow; the external display has precedence.
class CoverFlowScreen {
public:
    // Where a new cover flow starts.
    struct Start {
        int offset = 0;
        // -1 frames no tile.
        int selectedIndex = -1;
        QString name;
        bool blackoutLabelHidden = true;
    };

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

    // A cover flow exists, on either screen.
    virtual bool hasCoverFlow() const = 0;
    // The cover flow that exists is the external display's.
    virtual bool isTVStyle() const = 0;
    // The external display shows the console's own window ("CoverFlow" with a second screen).
    virtual bool hasExternalView() const = 0;

    // Lays a new cover flow over the main window and animates it in; `entered` runs once it
    // has arrived.
    virtual void openFullScreen(const Start& start, std::function<void()> entered) = 0;
    // Animates the full-screen cover flow out; `exited` runs once it is gone.
    virtual void closeFullScreen(std::function<void()> exited) = 0;
    // Removes whatever cover flow exists at once, without animation.
    virtual void removeCoverFlow() = 0;
    // The main window's controls and toolbar, hidden under the full-screen cover flow.
    virtual void setMainControlsHidden(bool hidden) = 0;
    // Builds the TV-style cover flow into the external display's view.
    virtual void buildExternalCoverFlow(const Start& start) = 0;

    // The name under the row.
    virtual void setCueName(const QString& name) = 0;
    // The tile whose cue the name under the row belongs to; -1 without a cover flow.
    virtual int middleIndex() const = 0;
    virtual void reloadImageAtIndex(int index) = 0;
    // Every picture is read anew at the next drawing.
    virtual void resetCache() = 0;

    // Builds or tears down the external display after screens came or went or its setting
    // changed.
    virtual void updateExternalScreen() = 0;
    // The TV safe-mode setting changed.
    virtual void tvOutSafeModeChanged() = 0;
    // Going to the background: everything drawn on the external display goes.
    virtual void tearDownExternalScreen() = 0;
};
