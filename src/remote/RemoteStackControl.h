#pragma once

#include "show/ShowTypes.h"

#include <optional>

class OutputEngine;
class ShowData;

// The steps by which remote control moves stack playback: halting the playback thread,
// settling a running GO, publishing a new stack selection, and the GO to the selected cue,
// with the two moves built from them (activating a stack, moving to a cue of the selected
// stack). Main thread; halting and settling block it until the thread or the GO has ended.
class RemoteStackControl {
public:
    RemoteStackControl(ShowData& show, OutputEngine& engine);

    // Stack playback runs (the play screen shows it playing).
    bool isPlaying() const;
    bool isStacksMode() const;
    // The stack at the index, or nothing.
    StackPtr stackAt(int index) const;
    // The item at the index of the stack the play screen shows, or nothing.
    std::shared_ptr<QTXOstrellaCueStackItem> shownItemAt(int cueIndex) const;
    // The number of items of the stack at the index; 0 without one.
    int cueCountOf(int stackIndex) const;
    // The item a remote GO to `requested` of the stack selects: an item past the end keeps the
    // current one, or the first where the current one is past the end of this stack too.
    int itemToGo(int stackIndex, int requested) const;
    // The stack the play screen's cue list shows, and the current item.
    int shownStackIndex() const;
    int selectedCueIndex() const;

    // Stops the playback thread and waits until it has ended; the play screen shows the
    // stopped state when `deactivatePlay` is set.
    void haltPlayback(bool deactivatePlay);
    // Ends a running GO; the frame last handed to the senders becomes the output frame. A
    // crossfade of a running playback is the playback's own and goes on.
    void settleTransition();
    // The play screen and its lists show the selected stack.
    void publishStackSelection();
    // A GO to the selected item of the shown stack, when it has one. A timed GO takes the
    // given length (seconds) instead of the item's fade time.
    void startTransitionToSelectedCue(std::optional<float> timedGoLength = std::nullopt);

    // Selects another stack at its first item: playback restarts there when it ran, else the
    // output goes to that item when "OutputOnStackCueChange" is on.
    void activateStack(int stackIndex);
    // Selects another item of the selected stack, in the same way.
    void moveToCue(int cueIndex);

private:
    bool outputOnStackCueChange() const;

    ShowData& show_;
    OutputEngine& engine_;
};
