#include "core/ApplicationLifecycle.h"

#include "core/CoverFlowCommands.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "core/ProjectStore.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ReachabilityMonitor.h"
#include "remote/MIDIMapStore.h"
#include "screens/CoverFlowScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/MainWindowScreen.h"
#include "show/FirstRunInstaller.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"
#include "show/ProjectFile.h"
#include "show/SettingsKeys.h"

#include <QFileInfo>

#include <utility>

namespace {
const QString kFlowCoverOpenKey = QStringLiteral("FlowCoverOpen");
const QString kPresetModelsKey = QStringLiteral("PresetModels");
const QString kPresetMfgrsKey = QStringLiteral("PresetMfgrs");
const QString kLoadingKey = QStringLiteral("Loading");
const QString kConnectingKey = QStringLiteral("Connecting");
// Posted whenever the show's content or its output changes; observed for the post alone,
// whatever it carries.
const QLatin1String kShowChangeNotifications[] = {NotificationName::OutputDataDidChange.name,
    NotificationName::OutputDataDidChangeFromFader.name, NotificationName::MarkCueDataDirty.name,
    NotificationName::MarkSelectedEditableCueDirty.name, NotificationName::MarkColorDataDirty.name};
// The files another application may hand over at launch.
const QStringList kHandedOverExtensions{QString(ProjectFile::kFileExtension),
    QString::fromLatin1(KVDMXFixturePreset::kFileExtension), QStringLiteral("pdf")};
} // namespace

ApplicationLifecycle::ApplicationLifecycle(
    OstrellaAppDelegate& controller, ProjectStore& projects, Clock& clock, std::function<int()> reachability)
    : controller_(controller)
    , projects_(projects)
    , clock_(clock)
    , reachability_(reachability ? std::move(reachability) : [] {
        return ReachabilityMonitor::reachabilityForLocalWiFi().currentReachabilityStatus();
    })
{
}

ApplicationLifecycle::~ApplicationLifecycle()
{
    alive_->store(false);
    NotificationCenter::defaultCenter().removeObserver(this);
    joinWaitThread();
    for (const auto& timer : {pendingTimer_, senderStartTimer_, quietTimer_}) {
        if (timer)
            timer->invalidate();
    }
}

bool ApplicationLifecycle::didFinishLaunching(const QUrl& launchUrl)
{
    UserDefaults& settings = UserDefaults::standard();
    OutputState& output = controller_.engine().state();
    if (settings.hasValue(SettingsKey::MasterDMXOutputLevel)) {
        controller_.engine().setMasterDMXOutputLevel(settings.floatForKey(SettingsKey::MasterDMXOutputLevel));
    } else {
        controller_.engine().setMasterDMXOutputLevel(1.0f);
        settings.setFloat(SettingsKey::MasterDMXOutputLevel, 1.0f);
    }
    controller_.screens().mainWindow->setMasterLevelTitle(OutputEngine::masterLevelTitle(output.mMasterDMXOutputLevel));
    controller_.state().midiShowControlEnabled = true;
    controller_.screens().coverFlow->updateExternalScreen();

    if (QFileInfo::exists(ProjectStore::autosavePath())) {
        shouldOpenAutosaveItem_ = true;
        autosavesHeld_ = true;
        output.outputChanged = true;
    }
    FirstRunInstaller::installIfNeeded();
    restoreOutputMode();

    bool handedOver = false;
    if (launchUrl.isLocalFile()) {
        const QFileInfo file(launchUrl.toLocalFile());
        handedOver = file.isFile() && kHandedOverExtensions.contains(file.suffix());
        output.outputChanged = true;
    }
    controller_.checkAndCopyProjectsFromRootFolder();
    controller_.startReachabilityMonitoring();
    if (settings.stringForKey(MIDIMapStore::selectedMapKey).value_or(QString()).isEmpty())
        settings.setString(MIDIMapStore::selectedMapKey, MIDIMapStore::defaultMapName);
    controller_.startMIDI();
    controller_.startAudio();
    observeShowChanges();
    return handedOver;
}

void ApplicationLifecycle::restoreOutputMode()
{
    UserDefaults& settings = UserDefaults::standard();
    if (!settings.hasValue(SettingsKey::SelectedOutputMode))
        return;
    const int mode = settings.integerForKey(SettingsKey::SelectedOutputMode) != 0 ? OutputState::kStacksMode
                                                                                  : OutputState::kMixerMode;
    controller_.engine().state().appDataOutputMode = mode;
    controller_.screens().mainWindow->showRestoredOutputMode(mode);
    if (mode == OutputState::kMixerMode)
        controller_.state().idleTimerDisabled = settings.boolForKey(SettingsKey::DisableIdleTimer);
}

void ApplicationLifecycle::showBusyMessage(const QString& key, bool fadeIn)
{
    controller_.state().localWiFiConnectionStatus = reachability_();
    const QString message = LocalizedStrings::localizedString(key);
    Log::info(message);
    controller_.screens().mainWindow->showBusyMessage(message, fadeIn);
}

void ApplicationLifecycle::didBecomeActive()
{
    if (shouldOpenAutosaveItem_) {
        showBusyMessage(kLoadingKey, false);
        pendingTimer_ = Timer::scheduledTimer(kAutosaveLoadDelay, false, [this] { loadAutosave(); });
        shouldOpenAutosaveItem_ = false;
        controller_.state().mNumberOfChannels = kDmxChannelCount;
        return;
    }
    openLaunchProject();
    continueBecomingActive(kConnectingKey, true);
}

void ApplicationLifecycle::continueBecomingActive(const QString& overlayMessage, bool showsCrossfadeEnded)
{
    controller_.setArtNetNodeInBackgroundMode(false);
    if (!controller_.state().keepConnectionAlive) {
        showBusyMessage(overlayMessage, true);
        pendingTimer_ = Timer::scheduledTimer(kOverlayFadeSeconds, false, [this] { workingAnimationDidLoad(); });
    }
    controller_.screens().cuePages->updateButtonStatusForCueScenes();
    controller_.state().mNumberOfChannels = kDmxChannelCount;
    controller_.screens().coverFlow->updateExternalScreen();
    if (showsCrossfadeEnded)
        controller_.output().showCrossfadeEnded();
    controller_.reloadSelectedMIDIMap();
    controller_.subscribeOSCInput();
}

void ApplicationLifecycle::loadAutosave()
{
    autosavesHeld_ = QFileInfo::exists(ProjectStore::autosavePath()) && !projects_.openAutosave();
    openLaunchProject();
    restoreOutputMode();
    // The cover flow, when it was open, takes the screen instead.
    if (UserDefaults::standard().boolForKey(kFlowCoverOpenKey))
        controller_.coverFlow().enterFlowCoverMode();
    else
        controller_.reopenTrackDetail();
    continueBecomingActive(kLoadingKey, false);
}

void ApplicationLifecycle::openLaunchProject()
{
    const QString path = std::exchange(launchProject_, QString());
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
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
    if (controller_.state().wasConnectedBeforeSleep && reachability_() != kReachableViaWiFi) {
        joinWaitThread();
        stopWaiting_ = false;
        waitThread_ = std::thread([this] { waitForWiFi(); });
        return;
    }
    finishWiFiCheck(false);
}

void ApplicationLifecycle::waitForWiFi()
{
    const Clock::TimePoint start = clock_.now();
    const Clock::Duration limit = secondsToDuration(kWiFiWaitLimit);
    while (!stopWaiting_ && reachability_() != kReachableViaWiFi && clock_.now() - start <= limit)
        clock_.sleepFor(secondsToDuration(kWiFiPollInterval));
    MainThread::perform(
        [this, alive = alive_] {
            if (*alive)
                resumeStartup();
        },
        false);
}

void ApplicationLifecycle::resumeStartup()
{
    finishWiFiCheck(true);
}

// Without Wi-Fi the Art-Net setting goes off; the operator hears of it only when a sender
// had been running.
void ApplicationLifecycle::finishWiFiCheck(bool afterWait)
{
    ControllerState& state = controller_.state();
    state.localWiFiConnectionStatus = reachability_();
    state.isAsleep = false;
    controller_.screens().mainWindow->hideBusyMessage();
    if (state.localWiFiConnectionStatus == kReachableViaWiFi) {
        senderStartTimer_ = Timer::scheduledTimer(kSenderStartDelay, false, [this] { controller_.activateArtNet(); });
        return;
    }
    controller_.network().showNoWiFiAfterCheck(afterWait);
}

void ApplicationLifecycle::stopOutput()
{
    controller_.stopOutputTimer();
    if (controller_.engine().isPlaybackRunning())
        controller_.engine().stopStackPlayback();
}

void ApplicationLifecycle::willResignActive()
{
    OutputState& output = controller_.engine().state();
    ControllerState& state = controller_.state();
    const bool stacksMode = output.appDataOutputMode == OutputState::kStacksMode;
    if (output.inTransitionMode && !stacksMode) {
        controller_.engine().stopCrossfade();
        clock_.sleepFor(secondsToDuration(kTransitionSettleSeconds));
    }
    UserDefaults::standard().setBool(kFlowCoverOpenKey, state.inCoverFlowMode);
    controller_.saveSelectedMIDIMap();
    if (stacksMode) {
        controller_.setArtNetNodeInBackgroundMode(true);
        if (controller_.engine().isPlaybackRunning())
            output.wasPlayingBeforeSleep = true;
        state.keepConnectionAlive = true;
    } else {
        controller_.setArtNetNodeInBackgroundMode(false);
        stopOutput();
        if (const std::optional<bool> wasConnected = controller_.stopAndReleaseSenders())
            state.wasConnectedBeforeSleep = *wasConnected;
        state.keepConnectionAlive = false;
    }
    state.isAsleep = true;
    controller_.unsubscribeOSCInput();
}

void ApplicationLifecycle::didEnterBackground()
{
    enterBackground();
    autosaveInBackground();
}

void ApplicationLifecycle::enterBackground()
{
    ControllerState& state = controller_.state();
    controller_.turnOffFileSharing();
    controller_.screens().coverFlow->tearDownExternalScreen();
    if (state.isAsleep && state.keepConnectionAlive) {
        stopOutput();
        controller_.stopAndReleaseSenders();
        state.wasConnectedBeforeSleep = true;
        state.keepConnectionAlive = false;
    }
    controller_.releaseOSCInputService();
}

void ApplicationLifecycle::willEnterForeground()
{
    controller_.screens().cuePages->updateButtonStatusForCueScenes();
}

void ApplicationLifecycle::willTerminate()
{
    UserDefaults& settings = UserDefaults::standard();
    controller_.shutDownMIDIAccessory();
    controller_.releaseOSCInputService();
    settings.setBool(kFlowCoverOpenKey, controller_.state().inCoverFlowMode);
    settings.removeObjectForKey(kPresetModelsKey);
    settings.removeObjectForKey(kPresetMfgrsKey);
    controller_.stopAndReleaseSenders();
    NotificationCenter::defaultCenter().removeObserver(this);
    if (quietTimer_)
        quietTimer_->invalidate();
    // The background autosave was taken earlier; this one must be the file that stays.
    projects_.waitForBackgroundAutosaves();
    if (mayAutosave())
        projects_.autosave();
    controller_.saveSelectedMIDIMap();
    settings.synchronize();
    terminated_ = true;
}

void ApplicationLifecycle::quit()
{
    if (terminated_)
        return;
    willResignActive();
    // Terminating writes the autosave at once; a background one before it would archive the
    // show twice.
    enterBackground();
    willTerminate();
}

void ApplicationLifecycle::joinWaitThread()
{
    stopWaiting_ = true;
    if (waitThread_.joinable())
        waitThread_.join();
}

void ApplicationLifecycle::observeShowChanges()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    for (const QLatin1String name : kShowChangeNotifications) {
        center.removeObserver(this, name);
        center.addObserver(
            name, nullptr, [this](const Notification&) { showDidChange(); }, this);
    }
}

// Called for every fader step, so it only notes the time; the timer then runs once per quiet spell.
void ApplicationLifecycle::showDidChange()
{
    lastShowChange_ = clock_.now();
    if (!showChangedSinceAutosave_) {
        showChangedSinceAutosave_ = true;
        scheduleQuietCheck(secondsToDuration(kQuietSecondsBeforeAutosave));
    }
}

void ApplicationLifecycle::scheduleQuietCheck(Clock::Duration delay)
{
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
    showChangedSinceAutosave_ = false;
    if (mayAutosave())
        projects_.autosaveInBackground();
}
