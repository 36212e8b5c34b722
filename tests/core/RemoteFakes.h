/*
 * Lets remote-control tests run without real screens: a test puts fakes in the slots, takes their
 * links, and afterwards reads the recorded strings. Entries stay in call order with arguments
 * written after the name, so one list comparison checks both which calls came and in what
 * sequence. Each fake keeps its own list, so the order between two fakes can't be read from them.
 * Output commands take another path: they change an OutputController, and a test looks there for
 * their effect.
 */
#pragma once

#include "core/OutputController.h"
#include "remote/RemoteControlOwner.h"
#include "remote/RemoteScreens.h"
#include "screens/DoNothingScreens.h"
#include "screens/Screens.h"
#include "screens/StackPlayScreen.h"

#include <QStringList>

// Screens and a controller side for the remote-control tests: each records the calls it
// gets, by name, and answers from fields the test sets.
class FakeStackPlayScreen : public StackPlayScreen {
public:
    void dismissPopovers() override { calls << "dismissPopovers"; }
    void setCurrentLoopMode() override { calls << "setCurrentLoopMode"; }
    void playCueOnceAction() override { calls << "playCueOnceAction"; }
    void playLoopAction() override { calls << "playLoopAction"; }
    void playLoopMultiStackAction() override { calls << "playLoopMultiStackAction"; }
    void playMultiStackAction() override { calls << "playMultiStackAction"; }
    void playAllOnceAction() override { calls << "playAllOnceAction"; }
    void shuffle() override { calls << "shuffle"; }
    void forwardAction() override { calls << "forwardAction"; }
    void backwardAction() override { calls << "backwardAction"; }
    void resetPlaybackAction() override { calls << "resetPlaybackAction"; }
    void doubleBackwardAction() override { calls << "doubleBackwardAction"; }

    QStringList calls;
};

class FakeCoverFlow : public NoCoverFlowScreen {
public:
    bool isShown() const override { return shown; }
    void setSelectedCueIndex(int index) override { calls << QStringLiteral("setSelectedCueIndex %1").arg(index); }
    void animateToIndex(int index, bool select) override
    {
        // Qt writes a bool argument as 1 or 0, so animateToIndex(3, true) is recorded as
        // "animateToIndex 3 1".
        calls << QStringLiteral("animateToIndex %1 %2").arg(index).arg(select);
    }
    void scrollWithOffset(float offset, bool) override
    {
        // The second argument is left out of the entry, so calls that differ only there look the
        // same to a test.
        calls << QStringLiteral("scrollWithOffset %1").arg(double(offset));
    }
    void unlockCoverFlow() override { calls << "unlockCoverFlow"; }
    void setBlackoutLabelHidden(bool hidden) override
    {
        calls << QStringLiteral("setBlackoutLabelHidden %1").arg(hidden);
    }
    bool hasCoverFlow() const override { return exists; }
    bool hasExternalView() const override { return external; }

    // These flags are independent: setting shown doesn't make hasCoverFlow() true, so a test sets
    // each answer it needs.
    bool shown = false;
    bool exists = false;
    bool external = false;
    QStringList calls;
};

// Slots for the screens remote control links to, each holding a do-nothing screen until the
// test puts a fake in.
struct RemoteScreenSlots : Screens {
    // Members are built before the constructor body runs, so noMainWindow exists when its address
    // is taken. The pointer leads into this same object, which must outlive its users.
    RemoteScreenSlots() { mainWindow = &noMainWindow; }

    RemoteScreens links() const
    {
        // Entries are matched by position, so their order must follow that of RemoteScreens.
        return {ScreenLink(mainWindow), ScreenLink(mixer), ScreenLink(cuePages), ScreenLink(trackDetail),
            ScreenLink(coverFlow), ScreenLink(focusControl), ScreenLink(stackPlay), ScreenLink(midiStatus),
            ScreenLink(status), ScreenLink(midiLearnHost)};
    }

    NoMainWindowScreen noMainWindow;
};

// The controller side of remote control: the output commands go to the real output
// controller, the cover flow and learn mode are flags, and every call is recorded.
class RecordingRemoteOwner : public RemoteControlOwner {
public:
    explicit RecordingRemoteOwner(OutputController& output)
        : output_(output)
    {
    }

    void doMIDIaction(int code) override { calls << QStringLiteral("doMIDIaction %1").arg(code); }
    // Commands forwarded to output_ add nothing to calls.
    void blackoutAction() override { output_.blackoutAction(); }
    void setMasterDMXOutputLevel(float level) override { output_.setMasterDMXOutputLevel(level); }
    void reloadControlsPopups() override {}
    void trackValuesDidChange() override { output_.outputDataDidChangeFromFader(); }
    bool inCoverFlowMode() const override { return coverFlowMode; }
    CuePtr selectedCue() const override { return nullptr; }
    void changeOutputMode(int mode) override { output_.changeOutputMode(mode); }
    void enableAll() override { output_.enableAll(); }
    void disableAll() override { output_.disableAll(); }
    void loadFirstCueScene() override { calls << "loadFirstCueScene"; }
    void loadNextCueScene() override { calls << "loadNextCueScene"; }
    void loadPreviousCueScene() override { calls << "loadPreviousCueScene"; }
    void enterFlowCoverMode() override { calls << "enterFlowCoverMode"; }
    void exitFlowCoverMode() override { calls << "exitFlowCoverMode"; }
    bool inMIDILearnMode() const override { return learnMode; }
    void enterMIDILearnMode() override { calls << "enterMIDILearnMode"; }
    void endMIDILearnMode() override { calls << "endMIDILearnMode"; }

    // Entering or leaving a mode is only recorded and leaves these flags as they were, so a test
    // that needs the new mode must set the flag itself.
    bool coverFlowMode = false;
    bool learnMode = false;
    QStringList calls;

private:
    // Held by reference and not owned, so the controller must outlive this object.
    OutputController& output_;
};
