#pragma once

#include "net/ArtNetNetwork.h"
#include "net/SenderConnectionState.h"
#include "net/sACNMasterController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LifetimeGuard.h"
#include "screens/ScreenLink.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DMXInputMonitor;
class NetworkStatusWindow;
class OutputEngine;
class PasswordStore;
class StatusScreen;

// What sender activation needs of the application controller.
class SenderActivationOwner {
public:
    virtual ~SenderActivationOwner() = default;
    // The output tick: restarted at the frame rate, or stopped.
    virtual void resetOutputTimer() = 0;
    virtual void stopOutputTimer() = 0;
    // Stack playback resumes where it was when the application went inactive.
    virtual void resumeStackPlayback() = 0;
    // The stack play screen stops (its stop button's action).
    virtual void stopStackPlayScreen() = 0;
    // The OSC input service: created again as its settings say, or released.
    virtual void restartOSCInputService() = 0;
    virtual void releaseOSCInputService() = 0;
    // An alert with one button and no answer handling; the texts are already localised.
    virtual void presentAlert(const QString& title, const QString& message, const QString& button) = 0;
};

// The application controller's share of the network senders: it creates and destroys the
// Art-Net node and the sACN sender as the settings, the network and the file server require,
// checks that they came up and that there is a network, shows the result on the status
// screens and carries every change of an output setting to them. The engine's senders
// follow the two it holds. Main thread only.
class SenderActivation {
public:
    // The status value that means a network is there.
    static constexpr int kReachableViaWiFi = 2;
    using Reachability = std::function<int()>;

    // The frame rate an "FPSPref" value stands for: below 10 it is taken as unset (30).
    static float frameRateFromSetting(int framesPerSecond);

    // Where the network's state shows; each slot always holds a screen (a do-nothing one
    // headless).
    struct Screens {
        ScreenLink<StatusScreen> status;
        ScreenLink<NetworkStatusWindow> window;
        ScreenLink<DMXInputMonitor> inputMonitor;
    };

    // reachability: the network status (2 = Wi-Fi), by default the local Wi-Fi monitor's.
    // clock: the pause before a re-created sACN sender starts.
    SenderActivation(SenderActivationOwner& owner, OutputEngine& engine, ArtNetNetwork& artNet,
        SenderConnectionState& connection, PasswordStore& passwordStore, Screens screens,
        Reachability reachability = {}, Clock& clock = Clock::steady());
    ~SenderActivation();
    SenderActivation(const SenderActivation&) = delete;
    SenderActivation& operator=(const SenderActivation&) = delete;

    ARTNETMasterNode* artnetMasterNode() const { return artNet_.artnetMasterNode().get(); }
    sACNMasterController* sACNMasterNode() const { return sACNMasterNode_.get(); }
    int localWiFiConnectionStatus() const { return connection_.localWiFiConnectionStatus; }
    void setLocalWiFiConnectionStatus(int status) { connection_.localWiFiConnectionStatus = status; }
    // The network status as the monitor gives it now.
    int currentReachabilityStatus() const { return reachability_(); }

    // Starts both senders as the settings say, records the netmask and (re)creates the OSC
    // input service: what becoming active runs once there is a network.
    void activateArtNet();
    // Creates the Art-Net node when it is enabled (or forgets it), then checks it.
    void activateArtNetNode();
    // Creates a new sACN sender when it is enabled (or stops the old one), then checks it.
    void activateSACN();
    // Network and sender checks: status display, alerts, the output tick; each posts its
    // connection-error notification unless a connected sender was found.
    void checkForArtNodeConnection();
    void checkForSACNConnection();

    // The reachability monitor reported a change: the senders and the OSC input go away; with
    // the network there, sACN comes back when it is switched on.
    void reachabilityChanged();
    // Becoming active found no network: Art-Net is switched off and the status shows it; the
    // operator hears of it when a sender ran before. After the Wi-Fi wait the status icon goes
    // off whatever sACN says.
    void showNoWiFiAfterCheck(bool afterWait);
    // The "No Wi-Fi network detected" warning alone (the OSC input switch turned on without a
    // network).
    void showNoWiFiAlert();

    // A connected node enters or leaves background mode.
    void setArtNetNodeInBackgroundMode(bool inBackground);
    // Stops and releases both senders. Whether one of them was connected (an existing sACN
    // sender counts), nothing when there was neither.
    std::optional<bool> stopAndReleaseSenders();

    // The settings handlers, one per change notification.
    void nodeEnabledDidChange();
    void sACNEnabledDidChange();
    void nodeNameDidChange();
    void subnetDidChange();
    void outPortAddressDidChange();
    void inPortAddressDidChange();
    void passthroughEnabledDidChange();
    void changeSavePowerSettings();
    void nodeOutputEnabledDidChange();
    void nodeInputEnabledDidChange();
    void fpsDidChange();
    void sACNOutPortPriorityDidChange();
    void sACNOutPortAddressDidChange();
    // The paired file server stops both senders while it runs and has them back after.
    void turnFileServerOn();
    void turnFileServerOff();
    void artNetPollDidReply(const ArtNetNodeEntryList& nodes);

private:
    struct SenderCheck;
    void checkConnection(const SenderCheck& check);
    bool hasConnectedNode() const;
    void createArtNetNode(const QString& longNameFormat);
    void startSACNSender();
    // A new sender started, checked and shown, that takes over the frame on stage.
    void bringUpSACNSender();
    void releaseSACNSender();
    void queueSACNSenderRestart();
    bool sACNSenderFollowsSettings() const;
    void restartSACNSenderAfterOneFrame();
    void resumeStackPlaybackAfterSleep();
    void updateInputButton();

    // Status display.
    void setStatusImage(bool on);
    void updateStatusScreen();
    void showConnected(bool connected);
    // No network at a check: the warning, the status off and the input details hidden.
    void showNoWiFi();
    void hideInputDetails();
    void showAlert(const QString& title, const QString& message);

    SenderActivationOwner& owner_;
    OutputEngine& engine_;
    ArtNetNetwork& artNet_;
    SenderConnectionState& connection_;
    PasswordStore& passwordStore_;
    Reachability reachability_;
    Clock& clock_;
    ScreenLink<StatusScreen> statusScreen_;
    ScreenLink<NetworkStatusWindow> window_;
    ScreenLink<DMXInputMonitor> inputMonitor_;

    std::shared_ptr<sACNMasterController> sACNMasterNode_;
    // The paired file server has the senders stopped.
    bool pairedServerRuns_ = false;
    bool sACNRestartQueued_ = false;
    // Becoming active has checked the network. Before, the show may not be loaded yet: a
    // network change starts no sender, whose first frame would not be the show's.
    bool networkChecked_ = false;
    // A queued restart does nothing once the activation is gone.
    LifetimeGuard lifetime_;
};
