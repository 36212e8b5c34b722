#pragma once

#include "platform/foundation/LifetimeGuard.h"
#include "remote/OSCRequest.h"
#include "remote/RemoteCueControl.h"
#include "remote/RemoteStackControl.h"
#include "remote/RemoteTrackControl.h"

#include <functional>
#include <memory>

class OutputEngine;
class QTXOSCBundle;
class QTXOSCMessage;
class RemoteControlOwner;
class ShowData;

// The application controller's share of OSC: while it listens (the application is active),
// every message the OSC input service posts, alone or in a bundle, is interpreted in a later
// pass of the main loop, in the order the messages came. Interpreting a message is the
// console's OSC address space: tracks, cues, stacks and commands. Values arrive bounded to
// their ranges and every index is checked against its list. Main thread; stack moves may
// block it while the playback thread ends.
class OSCInputController {
public:
    OSCInputController(ShowData& show, OutputEngine& engine, RemoteControlOwner& owner, const RemoteScreens& screens);
    ~OSCInputController();
    OSCInputController(const OSCInputController&) = delete;
    OSCInputController& operator=(const OSCInputController&) = delete;

    // The input service's notifications and the input switch's ("OSCEnabledDidChange", handed
    // to enabledDidChange) are observed from now on, or no longer.
    void subscribe(std::function<void()> enabledDidChange);
    void unsubscribe();
    // Each message of a bundle the service read is scheduled.
    void processOSCBundle(const std::shared_ptr<const QTXOSCBundle>& bundle);

    void processOSCMessageWork(const QTXOSCMessage& message);

private:
    void schedule(std::shared_ptr<const QTXOSCMessage> message);
    bool ignoresInput() const;
    // The track a track row addresses, when the tracks may be changed from outside now.
    TrackPtr editableTrack(int index) const;
    // Stops stack playback (returning whether it ran) or settles a running GO.
    bool stopOrSettle();

    void perform(const OSCTrackLevel& request);
    void perform(const OSCTrackColor& request);
    void perform(const OSCTrackPosition& request);
    void perform(const OSCTrackBlackoutToggle& request);
    void perform(const OSCTrackSoloToggle& request);
    void perform(const OSCCueToggle& request);
    void perform(const OSCStackActivation& request);
    void perform(const OSCStackPlayFader& request);
    void perform(const OSCStackGo& request);
    void perform(const OSCCommand& request);
    void perform(const OSCMasterLevel& request);
    void perform(const OSCCueScrub& request);

    ShowData& show_;
    OutputEngine& engine_;
    RemoteControlOwner& owner_;
    ScreenLink<MainWindowScreen> mainWindow_;
    RemoteTrackControl tracks_;
    RemoteCueControl cues_;
    RemoteStackControl stacks_;
    // Work still queued for the main loop is dropped once the controller is gone.
    LifetimeGuard lifetime_;
};
