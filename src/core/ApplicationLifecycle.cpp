/*
 * Takes the application from launch to termination. Launch only marks a found autosave; the first
 * activation schedules its load, and with or without one the path leads through the shared
 * activation step to the Wi-Fi check, which starts the senders, unless the connection was kept
 * alive. Resigning and entering the background undo this in two stages, because stacks mode keeps
 * sending until the second. Beside this, show changes feed a quiet timer that autosaves, and one
 * flag holds back every autosave until the file found at launch has been dealt with.
 */
#include "core/ApplicationLifecycle.h"

#include "core/ControllerState.h"
#include "core/CoverFlowCommands.h"
#include "core/ExternalFileIntake.h"
#include "core/OutputController.h"
#include "core/ProjectStore.h"
#include "engine/OutputEngine.h"
#include "net/SenderActivation.h"
#include "platform/foundation/IdleTimer.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadStart.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/QNMIDIManager.h"
#include "platform/net/ReachabilityMonitor.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDIMapStore.h"
#include "screens/CoverFlowScreen.h"
#include "screens/CueDetailScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/FileServerScreen.h"
#include "screens/MainWindowScreen.h"
#include "show/FirstRunInstaller.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"
#include "show/ProjectFile.h"
#include "show/SettingsKeys.h"

#include <QFileInfo>

#include <utility>

namespace {
// Written on resigning and on terminating, read after the autosave load to choose between the
// cover flow and the track detail.
const QString kFlowCoverOpenKey = QStringLiteral("FlowCoverOpen");
const QString kPresetModelsKey = QStringLiteral("PresetModels");
const QString kPresetMfgrsKey = QStringLiteral("PresetMfgrs");
const QString kLoadingKey = QStringLiteral("Loading");
const QString kConnectingKey = QStringLiteral("Connecting");
// Posted whenever the show's content or its output changes; observed for the post alone,
// whatever it carries.
const QLatin1String kShowChangeNotifications[]
    = {NotificationName::OutputDataDidChange.name, NotificationName::OutputDataDidChangeFromFader.name,
        NotificationName::MarkCueDataDirty.name, NotificationName::MarkSelectedEditableCueDirty.name,
        NotificationName::MarkColorDataDirty.name, NotificationName::ShowContentDidChange.name};
// What the project holds of the playback; autosaved like a change, though none to save by name.
const QLatin1String kPlaybackPositionNotification = NotificationName::PlaybackPositionDidChange.name;
// The files another application may hand over at launch.
const QStringList kHandedOverExtensions{QString(ProjectFile::kFileExtension),
    QString::fromLatin1(KVDMXFixturePreset::kFileExtension), QStringLiteral("pdf")};
} // namespace

ApplicationLifecycle::ApplicationLifecycle(ApplicationLifecycleOwner& owner, Components components, Screens screens,
    Clock& clock, std::function<int()> reachability)
    : owner_(owner)
    , projects_(components.projects)
    , engine_(components.engine)
    , state_(components.state)
    , output_(components.output)
    , coverFlow_(components.coverFlow)
    , network_(components.network)
    , midi_(components.midi)
    , mainWindow_(screens.mainWindow)
    , cuePages_(screens.cuePages)
    , coverFlowScreen_(screens.coverFlow)
    , fileServer_(screens.fileServer)
    , clock_(clock)
    , reachability_(reachability ? std::move(reachability) : [] {
        // Asked anew at each call, so the wait loop sees the network change.
        return ReachabilityMonitor::reachabilityForLocalWiFi().currentReachabilityStatus();
    })
{
}

// The observers and timers call into this object and the wait thread reads its members, so all of
// them are ended before the members go. Joining takes about one poll interval at most beyond a
// running status query, since the thread looks at its stop flag after each sleep.
ApplicationLifecycle::~ApplicationLifecycle()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    joinWaitThread();
    for (const auto& timer : {pendingTimer_, quietTimer_}) {
        if (timer)
            timer->invalidate();
    }
}

bool ApplicationLifecycle::didFinishLaunching(const QUrl& launchUrl)
{
    UserDefaults& settings = UserDefaults::standard();
    OutputState& output = engine_.state();
    if (settings.hasValue(SettingsKey::MasterDMXOutputLevel)) {
        engine_.setMasterDMXOutputLevel(settings.floatForKey(SettingsKey::MasterDMXOutputLevel));
    } else {
        // On a first run the level starts at full and is stored, so later launches take the other
        // branch.
        engine_.setMasterDMXOutputLevel(1.0f);
        settings.setFloat(SettingsKey::MasterDMXOutputLevel, 1.0f);
    }
    mainWindow_->setMasterLevelTitle(OutputEngine::masterLevelTitle(output.mMasterDMXOutputLevel));
    state_.midiShowControlEnabled = true;
    coverFlowScreen_->updateExternalScreen();

    // The file is only noted here and loaded on the first activation. Until then autosaves are
    // held, since the show in memory is still empty and would replace it.
    if (QFileInfo::exists(ProjectStore::autosavePath())) {
        shouldOpenAutosaveItem_ = true;
        autosavesHeld_ = true;
        output.outputChanged = true;
    }
    FirstRunInstaller::installIfNeeded();
    restoreOutputMode();
    followIdleTimerSetting();

    bool handedOver = false;
    if (launchUrl.isLocalFile()) {
        const QFileInfo file(launchUrl.toLocalFile());
        // The suffix is what follows the last dot, compared with case: "plan.v2.pdf" counts,
        // "plan.PDF" does not. A folder never counts.
        handedOver = file.isFile() && kHandedOverExtensions.contains(file.suffix());
        output.outputChanged = true;
    }
    ExternalFileIntake(ExternalFileIntake::consoleFolders()).moveProjectsFromDocuments();
    owner_.startReachabilityMonitoring();
    if (settings.stringForKey(MIDIMapStore::selectedMapKey).value_or(QString()).isEmpty())
        settings.setString(MIDIMapStore::selectedMapKey, MIDIMapStore::defaultMapName);
    midi_.launch(QNMIDIManager::sharedInstance());
    owner_.startAudio();
    // Observing starts last, so what the steps above post does not count as a change of the show.
    observeShowChanges();
    return handedOver;
}

// Used at launch and again after the autosave load, so the stored setting has the last word over
// the mode. With no stored value the mode stays as it is.
void ApplicationLifecycle::restoreOutputMode()
{
    UserDefaults& settings = UserDefaults::standard();
    if (!settings.hasValue(SettingsKey::SelectedOutputMode))
        return;
    // Any value other than 0 means stacks mode.
    const int mode = settings.integerForKey(SettingsKey::SelectedOutputMode) != 0 ? OutputState::kStacksMode
                                                                                  : OutputState::kMixerMode;
    engine_.state().appDataOutputMode = mode;
    mainWindow_->showRestoredOutputMode(mode);
}

// Every change of the idle timer (the "Ignore Sleep Timer" switch, a mode restored or changed)
// takes it from the setting, so the screen saver follows the setting from the launch on.
void ApplicationLifecycle::followIdleTimerSetting()
{
    applyIdleTimerSetting();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Removing first keeps a single observation if this runs again.
    center.removeObserver(this, UserDefaults::didChangeNotification);
    center.addObserver(
        UserDefaults::didChangeNotification, nullptr, [this] { applyIdleTimerSetting(); }, this);
}

void ApplicationLifecycle::applyIdleTimerSetting()
{
    state_.idleTimerDisabled = UserDefaults::standard().boolForKey(SettingsKey::DisableIdleTimer);
    IdleTimer::shared().setDisabled(state_.idleTimerDisabled);
}

void ApplicationLifecycle::showBusyMessage(const QString& key, bool fadeIn)
{
    // Refreshes the stored network status each time the overlay is shown.
    state_.localWiFiConnectionStatus = reachability_();
    const QString message = LocalizedStrings::localizedString(key);
    Log::info(message);
    mainWindow_->showBusyMessage(message, fadeIn);
}

void ApplicationLifecycle::didBecomeActive()
{
    // This branch runs once per launch: the flag is cleared, and the load itself carries on with
    // the activation. The short timer returns to the main loop first, so the overlay can appear
    // before the load occupies the main thread.
    if (shouldOpenAutosaveItem_) {
        showBusyMessage(kLoadingKey, false);
        pendingTimer_ = Timer::scheduledTimer(kAutosaveLoadDelay, false, [this] { loadAutosave(); });
        shouldOpenAutosaveItem_ = false;
        state_.mNumberOfChannels = kDmxChannelCount;
        return;
    }
    // The launch project goes in before the senders start, so they begin with its content.
    openLaunchProject();
    continueBecomingActive(kConnectingKey, false);
}

// After loading, the overlay is already up: the Wi-Fi check waits for no fade and no pass of
// the main loop, so that the loaded show goes out as soon as it can.
void ApplicationLifecycle::continueBecomingActive(const QString& overlayMessage, bool afterLoading)
{
    network_.setArtNetNodeInBackgroundMode(false);
    // The connection is kept alive only when resigning in stacks mode without entering the
    // background afterwards; the senders then still run and need neither overlay nor check.
    const bool checksWiFi = !state_.keepConnectionAlive;
    if (checksWiFi) {
        showBusyMessage(overlayMessage, !afterLoading);
        // The check starts when the fade-in of 0.25 seconds is over.
        if (!afterLoading)
            pendingTimer_ = Timer::scheduledTimer(kOverlayFadeSeconds, false, [this] { workingAnimationDidLoad(); });
    }
    cuePages_->updateButtonStatusForCueScenes();
    state_.mNumberOfChannels = kDmxChannelCount;
    coverFlowScreen_->updateExternalScreen();
    if (!afterLoading)
        output_.showCrossfadeEnded();
    midi_.reloadSelectedMIDIMap();
    owner_.subscribeOSCInput();
    // After a load the check runs last, when the MIDI map and the OSC input are already in place.
    if (checksWiFi && afterLoading)
        workingAnimationDidLoad();
}

// Opens the autosave, then the project named at launch, so that the latter replaces the former.
// The mode and the screen that was open are restored on top of that, and the activation put off
// earlier is completed.
void ApplicationLifecycle::loadAutosave()
{
    // Autosaves stay held only if the file exists and could not be opened. If it has vanished
    // since launch there is nothing to protect, and they are allowed.
    autosavesHeld_ = QFileInfo::exists(ProjectStore::autosavePath()) && !projects_.openAutosave();
    openLaunchProject();
    restoreOutputMode();
    // The cover flow, when it was open, takes the screen instead.
    if (UserDefaults::standard().boolForKey(kFlowCoverOpenKey))
        coverFlow_.enterFlowCoverMode();
    else
        owner_.reopenTrackDetail();
    // Giving the load's memory back holds the main thread a while: with a Wi-Fi check ahead it
    // waits until that has started the senders.
    freedMemoryWaits_ = !state_.keepConnectionAlive;
    continueBecomingActive(kLoadingKey, true);
    // With the connection kept alive no check follows that would give the memory back, so it
    // happens here.
    if (state_.keepConnectionAlive)
        ProjectStore::returnFreedMemory();
}

void ApplicationLifecycle::openLaunchProject()
{
    // Taking the path out makes this a single attempt: later activations find it empty and do
    // nothing, even after a failure.
    const QString path = std::exchange(launchProject_, QString());
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    // Checked before loading, so a missing file or another suffix leaves the current show
    // untouched.
    if (!file.isFile() || file.suffix() != ProjectFile::kFileExtension) {
        Log::warning(QStringLiteral("Not opened: \"%1\" is no .%2 project file; the show stays as it was")
                         .arg(path, ProjectFile::kFileExtension));
        return;
    }
    Log::info(QStringLiteral("Opening the project \"%1\" named at launch").arg(path));
    if (!projects_.loadItemsFromFile(file.absoluteFilePath()))
        Log::warning(QStringLiteral("Not opened: \"%1\"; the show stays as it was").arg(path));
}

void ApplicationLifecycle::workingAnimationDidLoad()
{
    // Waiting is worthwhile only if a sender ran before and Wi-Fi is not back yet; otherwise the
    // check finishes at once with the status as it is.
    if (state_.wasConnectedBeforeSleep && reachability_() != kReachableViaWiFi) {
        // An earlier thread must be joined before the member is assigned, since assigning over a
        // joinable std::thread terminates the program. Joining also raises the stop flag, which is
        // why it is lowered again before the new thread starts.
        joinWaitThread();
        stopWaiting_ = false;
        waitThread_ = ThreadStart::start("Wi-Fi wait", [this] { waitForWiFi(); });
        // Without its thread the check ends at once, as a wait that found no Wi-Fi.
        if (!waitThread_.joinable())
            resumeStartup();
        return;
    }
    finishWiFiCheck(false);
}

// Runs on the wait thread and polls about 30 times a second until Wi-Fi is there, a stop is asked
// for or 10 seconds have passed, roughly 300 polls. It touches no screen or sender itself: each of
// these endings queues the rest on the main thread.
void ApplicationLifecycle::waitForWiFi()
{
    const Clock::TimePoint start = clock_.now();
    const Clock::Duration limit = secondsToDuration(kWiFiWaitLimit);
    while (!stopWaiting_ && reachability_() != kReachableViaWiFi && clock_.now() - start <= limit)
        clock_.sleepFor(secondsToDuration(kWiFiPollInterval));
    lifetime_.performOnMainThread([this] { resumeStartup(); });
}

void ApplicationLifecycle::resumeStartup()
{
    finishWiFiCheck(true);
}

// Without Wi-Fi the Art-Net setting goes off; the operator hears of it only when a sender
// had been running.
void ApplicationLifecycle::finishWiFiCheck(bool afterWait)
{
    // Read again, because the wait may have ended by its time limit as well as by finding Wi-Fi.
    state_.localWiFiConnectionStatus = reachability_();
    state_.isAsleep = false;
    mainWindow_->hideBusyMessage();
    if (state_.localWiFiConnectionStatus == kReachableViaWiFi) {
        // At once: the first frame waits for nothing but the network, and carries the show,
        // not the dark frame the output held before it was loaded.
        engine_.buildFrameBeforeSendersStart();
        network_.activateArtNet();
    } else {
        // The flag tells a network still missing after a wait from one missing at the first look.
        network_.showNoWiFiAfterCheck(afterWait);
    }
    // Queued behind the first frame's build, which starting the senders has queued.
    if (std::exchange(freedMemoryWaits_, false))
        lifetime_.performOnMainThread([] { ProjectStore::returnFreedMemory(); });
}

// The timer goes first, then a running stack playback is stopped; without playback only the timer
// is affected.
void ApplicationLifecycle::stopOutput()
{
    engine_.invalidateTimer();
    if (engine_.isPlaybackRunning())
        engine_.stopStackPlayback();
}

// Splits on the output mode. Stacks mode keeps the senders running and only marks the connection
// as kept alive; mixer mode stops the output and releases the senders now. That mark decides what
// entering the background and the next activation have to do.
void ApplicationLifecycle::willResignActive()
{
    OutputState& output = engine_.state();
    const bool stacksMode = output.appDataOutputMode == OutputState::kStacksMode;
    // A running mixer crossfade is stopped and given 0.03 seconds to settle before the output is
    // torn down. The sleep blocks the calling thread.
    if (output.inTransitionMode && !stacksMode) {
        engine_.stopCrossfade();
        clock_.sleepFor(secondsToDuration(kTransitionSettleSeconds));
    }
    UserDefaults::standard().setBool(kFlowCoverOpenKey, state_.inCoverFlowMode);
    midi_.mapStore().updateSelectedMIDIMap();
    if (stacksMode) {
        network_.setArtNetNodeInBackgroundMode(true);
        // Only ever set here, not cleared, so an earlier true value survives when nothing is
        // playing.
        if (engine_.isPlaybackRunning())
            output.wasPlayingBeforeSleep = true;
        state_.keepConnectionAlive = true;
    } else {
        network_.setArtNetNodeInBackgroundMode(false);
        stopOutput();
        // An empty result leaves the earlier answer standing, so the next activation still knows
        // whether a sender had been running.
        if (const std::optional<bool> wasConnected = network_.stopAndReleaseSenders())
            state_.wasConnectedBeforeSleep = *wasConnected;
        state_.keepConnectionAlive = false;
    }
    state_.isAsleep = true;
    owner_.unsubscribeOSCInput();
}

void ApplicationLifecycle::didEnterBackground()
{
    enterBackground();
    autosaveInBackground();
}

// Kept apart from the autosave so that quitting can use it without writing the show twice.
void ApplicationLifecycle::enterBackground()
{
    fileServer_->turnOffSharing();
    coverFlowScreen_->tearDownExternalScreen();
    // True only after resigning in stacks mode, whose senders were left running. They stop here,
    // and with the kept-alive mark cleared the next activation goes through the Wi-Fi check. In
    // mixer mode resigning has already done this.
    if (state_.isAsleep && state_.keepConnectionAlive) {
        stopOutput();
        network_.stopAndReleaseSenders();
        state_.wasConnectedBeforeSleep = true;
        state_.keepConnectionAlive = false;
    }
    owner_.releaseOSCInputService();
}

void ApplicationLifecycle::willEnterForeground()
{
    cuePages_->updateButtonStatusForCueScenes();
}

// Ends the inputs and the senders, then writes what must last. Observers and the quiet timer go
// before the final autosave, so no change can schedule another one behind it.
void ApplicationLifecycle::willTerminate()
{
    UserDefaults& settings = UserDefaults::standard();
    midi_.shutDownAccessory();
    owner_.releaseOSCInputService();
    settings.setBool(kFlowCoverOpenKey, state_.inCoverFlowMode);
    settings.removeObjectForKey(kPresetModelsKey);
    settings.removeObjectForKey(kPresetMfgrsKey);
    network_.stopAndReleaseSenders();
    NotificationCenter::defaultCenter().removeObserver(this);
    if (quietTimer_)
        quietTimer_->invalidate();
    // The background autosave was taken earlier; this one must be the file that stays.
    projects_.waitForBackgroundAutosaves();
    // Quitting before the autosave found at launch was loaded writes nothing, so that file is
    // still there next time.
    if (mayAutosave())
        projects_.autosave();
    // The MIDI map is stored before the settings are synchronized, so anything it puts into them
    // is included.
    midi_.mapStore().updateSelectedMIDIMap();
    settings.synchronize();
    terminated_ = true;
}

void ApplicationLifecycle::quit()
{
    // Makes a second request harmless, for instance a termination signal after the window was
    // closed.
    if (terminated_)
        return;
    // Must come before entering the background: it sets the asleep and kept-alive states by which
    // that step knows that stacks mode senders are still to be stopped.
    willResignActive();
    // Terminating writes the autosave at once; a background one before it would archive the
    // show twice.
    enterBackground();
    willTerminate();
}

void ApplicationLifecycle::joinWaitThread()
{
    // Raised before joining, as the thread might otherwise go on polling for up to 10 seconds
    // while the caller is blocked.
    stopWaiting_ = true;
    if (waitThread_.joinable())
        waitThread_.join();
}

// Ties the notifications to two reactions: changes of the show are noted in the project store and
// start the quiet spell, while a moved playback position only starts the quiet spell. Each name is
// removed before it is added, so repeating the call does not double the reactions.
void ApplicationLifecycle::observeShowChanges()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    for (const QLatin1String name : kShowChangeNotifications) {
        center.removeObserver(this, name);
        center.addObserver(
            name, nullptr, [this](const Notification&) { showDidChange(); }, this);
    }
    center.removeObserver(this, kPlaybackPositionNotification);
    center.addObserver(
        kPlaybackPositionNotification, nullptr, [this](const Notification&) { autosaveOnceQuiet(); }, this);
}

void ApplicationLifecycle::showDidChange()
{
    projects_.noteShowChanged();
    autosaveOnceQuiet();
}

// Called for every fader step, so it only notes the time; the timer then runs once per quiet spell.
void ApplicationLifecycle::autosaveOnceQuiet()
{
    lastShowChange_ = clock_.now();
    // Only the first change since the last autosave starts the timer; later ones just move the
    // time that the timer will look at.
    if (!showChangedSinceAutosave_) {
        showChangedSinceAutosave_ = true;
        scheduleQuietCheck(secondsToDuration(kQuietSecondsBeforeAutosave));
    }
}

void ApplicationLifecycle::scheduleQuietCheck(Clock::Duration delay)
{
    // Leaves at most one check pending.
    if (quietTimer_)
        quietTimer_->invalidate();
    quietTimer_
        = Timer::scheduledTimer(std::chrono::duration<double>(delay).count(), false, [this] { autosaveWhenQuiet(); });
}

void ApplicationLifecycle::autosaveWhenQuiet()
{
    if (!showChangedSinceAutosave_)
        return;
    const Clock::Duration quiet = clock_.now() - lastShowChange_;
    const Clock::Duration needed = secondsToDuration(kQuietSecondsBeforeAutosave);
    // A change during the wait extends it by what is missing. With changes at 0 and 2 seconds, the
    // check at 3 finds 1 second of quiet and waits 2 more; at 5 the full 3 have passed and the
    // show is saved.
    if (quiet < needed) {
        scheduleQuietCheck(needed - quiet);
        return;
    }
    autosaveInBackground();
}

bool ApplicationLifecycle::mayAutosave() const
{
    if (autosavesHeld_)
        Log::info("Autosave skipped: the autosave found at launch is not opened");
    return !autosavesHeld_;
}

void ApplicationLifecycle::autosaveInBackground()
{
    // Cleared before the hold is looked at, so the next change starts a new quiet spell even when
    // this autosave is skipped.
    showChangedSinceAutosave_ = false;
    if (mayAutosave())
        projects_.autosaveInBackground();
}
