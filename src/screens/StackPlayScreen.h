#pragma once

// What remote control needs of the stack play screen beyond the engine's reports
// (PlaybackObserver): the actions of its buttons and its pop-overs.
class StackPlayScreen {
public:
    virtual ~StackPlayScreen() = default;

    // Closes its pop-over and its cue list's (animated) when they show.
    virtual void dismissPopovers() = 0;
    // The loop button shows the engine's loop mode.
    virtual void setCurrentLoopMode() = 0;
    // The five states of the loop button: each stores the next mode and shows it.
    virtual void playCueOnceAction() = 0;
    virtual void playLoopAction() = 0;
    virtual void playLoopMultiStackAction() = 0;
    virtual void playMultiStackAction() = 0;
    virtual void playAllOnceAction() = 0;
    virtual void shuffle() = 0;
    // The forward and back buttons, and the reset button's single and double press.
    virtual void forwardAction() = 0;
    virtual void backwardAction() = 0;
    virtual void resetPlaybackAction() = 0;
    virtual void doubleBackwardAction() = 0;
    // Before a project is loaded or a new one started: the first stack, no copied stack or item.
    virtual void resetAll() {}
    // A new project: no stack's cue to show, and no bar over a stack or an item.
    virtual void disableShowSelectedCueButton() {}
    virtual void hideSelectionViews() {}
    // The show's stack list was replaced or emptied.
    virtual void playbackStacksDidChange() {}
};
