#pragma once

#include "platform/foundation/Clock.h"
#include "remote/RemoteControlEvent.h"
#include "remote/RemoteScreens.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class OutputEngine;
class ShowData;
class RemoteControlOwner;
class StackPlayScreen;
class Timer;

// The single dispatcher of the console's application commands (doMIDIaction): it performs a
// command code as if the operator had pressed the matching control. MIDI, OSC, Show Control
// FIRE and the remote-control events all come through it. Commands that do not fit the
// current mode or screen do nothing. Main thread.
class CommandDispatcher {
public:
    // The cover flow's passcode, from the password store.
    using PasscodeSource = std::function<std::optional<QString>()>;

    static constexpr const char* kPasscodeService = "Ostrella";
    static constexpr const char* kPasscodeAccount = "FSPassword";
    // Learn starts after the mixer screen is up.
    static constexpr double kLearnDelay = 0.66;
    // A second Go To Start within this time goes back to the start of all stacks.
    static constexpr double kDoublePressSeconds = 0.5;

    CommandDispatcher(ShowData& show, OutputEngine& engine, RemoteControlOwner& owner, const RemoteScreens& screens,
        Clock& clock = Clock::steady(), PasscodeSource passcode = {});
    ~CommandDispatcher();
    CommandDispatcher(const CommandDispatcher&) = delete;
    CommandDispatcher& operator=(const CommandDispatcher&) = delete;

    void doMIDIaction(int code);
    // A headset, dock or media-key event ("iPodRemoteControlReceived").
    void remoteControlReceived(const RemoteControlEvent& event);

private:
    using StackPlayAction = void (StackPlayScreen::*)();

    bool isStacksMode() const;
    int shownSegment() const;
    bool switchAcceptsInteraction() const;
    bool showsTrackDetail() const;
    // False when it asked for the passcode instead: the command ends there.
    bool leaveCoverFlow();
    bool coverFlowShown() const;
    void closeMasterPopover();
    void closePlayPopovers();
    void selectScreen(int segment);
    void endLearn();
    bool switchToStacksForPlayback();
    bool isPlaying() const;
    void startPlayback();
    void stopPlayback();
    void controlsMode();
    void stacksMode();
    void coverFlowMode();
    void cycleLoopMode();
    // One of the stack play screen's buttons, in stacks mode only.
    void pressStackPlayButton(StackPlayAction action);
    void goToStart();
    void toggleMIDILearn();
    void setOutputEnabled(bool enabled);

    ShowData& show_;
    OutputEngine& engine_;
    RemoteControlOwner& owner_;
    ScreenLink<MainWindowScreen> mainWindow_;
    ScreenLink<TrackDetailScreen> trackDetail_;
    ScreenLink<CoverFlowScreen> coverFlow_;
    ScreenLink<StackPlayScreen> stackPlay_;
    Clock& clock_;
    PasscodeSource passcode_;
    std::optional<Clock::TimePoint> lastMIDIBackwardActionTime_;
    std::shared_ptr<Timer> learnTimer_;
};
