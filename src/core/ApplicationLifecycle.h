#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/LifetimeGuard.h"
#include "screens/ScreenLink.h"

#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CoverFlowCommands;
class CoverFlowScreen;
class CuePagesScreen;
class FileServerScreen;
class MIDIInputController;
class MainWindowScreen;
class OutputController;
class OutputEngine;
class ProjectStore;
class SenderActivation;
class Timer;
struct ControllerState;

// What the application's life needs of the application controller.
class ApplicationLifecycleOwner {
public:
    virtual ~ApplicationLifecycleOwner() = default;
    // The controller hears of network changes from the launch on.
    virtual void startReachabilityMonitoring() = 0;
    virtual void startAudio() = 0;
    // The OSC input service's messages reach the controller while the application is active.
    virtual void subscribeOSCInput() = 0;
    virtual void unsubscribeOSCInput() = 0;
    virtual void releaseOSCInputService() = 0;
    // The track detail panel opens again on the track it showed, when there is one.
    virtual void reopenTrackDetail() = 0;
};

// The application's life as the controller goes through it: launch (first-run installs, a
// pending autosave, the output mode), becoming active (the autosave load or the Wi-Fi check
// before the senders start), resigning active (output kept only in stacks mode), the
// background autosave and termination. Asked to quit (window closed, a termination signal), it
// resigns active, enters the background and terminates, in that order. Focus changes are no
// resigning: the output goes on while another window has the focus. Once the show has changed
// (or a cue was recalled, or the stack position moved) and then stayed quiet a few seconds, it
// is autosaved in the background, so that a crash loses no more than those seconds. Main
// thread, except the Wi-Fi wait thread.
class ApplicationLifecycle {
public:
    static constexpr double kAutosaveLoadDelay = 0.01;
    static constexpr double kOverlayFadeSeconds = 0.25;
    static constexpr double kWiFiPollInterval = 1.0 / 30.0;
    static constexpr double kWiFiWaitLimit = 10.0;
    static constexpr double kTransitionSettleSeconds = 0.03;
    static constexpr int kReachableViaWiFi = 2;
    static constexpr double kQuietSecondsBeforeAutosave = 3.0;

    // The components the application's life goes through.
    struct Components {
        ProjectStore& projects;
        OutputEngine& engine;
        ControllerState& state;
        OutputController& output;
        CoverFlowCommands& coverFlow;
        SenderActivation& network;
        MIDIInputController& midi;
    };
    struct Screens {
        ScreenLink<MainWindowScreen> mainWindow;
        ScreenLink<CuePagesScreen> cuePages;
        ScreenLink<CoverFlowScreen> coverFlow;
        ScreenLink<FileServerScreen> fileServer;
    };

    // reachability gives the network status (2 = Wi-Fi); by default the local Wi-Fi monitor.
    ApplicationLifecycle(ApplicationLifecycleOwner& owner, Components components, Screens screens,
        Clock& clock = Clock::steady(), std::function<int()> reachability = {});
    ~ApplicationLifecycle();
    ApplicationLifecycle(const ApplicationLifecycle&) = delete;
    ApplicationLifecycle& operator=(const ApplicationLifecycle&) = delete;

    // Returns whether the launch URL names an existing project, fixture or PDF file.
    bool didFinishLaunching(const QUrl& launchUrl = {});
    // A project named on the command line: opened in place of the show once the launch's own
    // load (the autosave) is done. One that cannot be opened is logged and the show stays.
    void setLaunchProject(const QString& path) { launchProject_ = path; }
    void didBecomeActive();
    void willResignActive();
    void didEnterBackground();
    void willEnterForeground();
    void willTerminate();
    // Resigning active, entering the background and terminating, once.
    void quit();
    bool hasTerminated() const { return terminated_; }

    void loadAutosave();
    // The end of the "Connecting" overlay's fade-in: checks for Wi-Fi.
    void workingAnimationDidLoad();
    // The end of the Wi-Fi wait, on the main thread.
    void resumeStartup();
    // The quiet timer's end: autosaves when the show changed and has been quiet long enough
    // since, else waits for the rest.
    void autosaveWhenQuiet();

    bool shouldOpenAutosaveItem() const { return shouldOpenAutosaveItem_; }

private:
    // The loaded autosave leaves the cue pads' progress cursors as they are.
    void continueBecomingActive(const QString& overlayMessage, bool afterLoading);
    void openLaunchProject();
    void showBusyMessage(const QString& key, bool fadeIn);
    // After the Wi-Fi wait, a missing network turns the status icon off whatever sACN says.
    void finishWiFiCheck(bool afterWait);
    void restoreOutputMode();
    void followIdleTimerSetting();
    void applyIdleTimerSetting();
    void stopOutput();
    // Entering the background without its autosave.
    void enterBackground();
    void waitForWiFi();
    void joinWaitThread();
    void observeShowChanges();
    void showDidChange();
    void autosaveOnceQuiet();
    void scheduleQuietCheck(Clock::Duration delay);
    // Both refused while the autosave found at launch waits to be opened, or could neither be
    // opened nor moved aside: they would write the empty show over it.
    bool mayAutosave() const;
    void autosaveInBackground();

    ApplicationLifecycleOwner& owner_;
    ProjectStore& projects_;
    OutputEngine& engine_;
    ControllerState& state_;
    OutputController& output_;
    CoverFlowCommands& coverFlow_;
    SenderActivation& network_;
    MIDIInputController& midi_;
    ScreenLink<MainWindowScreen> mainWindow_;
    ScreenLink<CuePagesScreen> cuePages_;
    ScreenLink<CoverFlowScreen> coverFlowScreen_;
    ScreenLink<FileServerScreen> fileServer_;
    Clock& clock_;
    std::function<int()> reachability_;
    bool shouldOpenAutosaveItem_ = false;
    // The loaded autosave's freed memory goes back once the Wi-Fi check has started the senders.
    bool freedMemoryWaits_ = false;
    QString launchProject_;
    bool terminated_ = false;
    std::shared_ptr<Timer> pendingTimer_;
    std::shared_ptr<Timer> quietTimer_;
    bool autosavesHeld_ = false;
    bool showChangedSinceAutosave_ = false;
    Clock::TimePoint lastShowChange_{};
    std::thread waitThread_;
    std::atomic<bool> stopWaiting_{false};
    // Work queued by the wait thread does nothing once the lifecycle has gone.
    LifetimeGuard lifetime_;
};
