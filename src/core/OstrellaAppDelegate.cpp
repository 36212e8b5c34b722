#include "core/OstrellaAppDelegate.h"

#include "core/ApplicationLifecycle.h"
#include "core/LoggedAlerts.h"
#include "show/FirstRunInstaller.h"
#include "core/ProjectStore.h"

#include "show/NotificationNames.h"
#include "core/OutputController.h"
#include "core/SettingsDefaults.h"
#include "show/SettingsKeys.h"
#include "core/screens/CuePagesScreen.h"
#include "core/screens/MainWindowScreen.h"
#include "core/screens/MixerScreen.h"
#include "remote/RemoteScreens.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/QNMIDIManager.h"
#include "platform/security/PasswordStore.h"
#include "remote/CommandDispatcher.h"
#include "remote/MIDIInputController.h"
#include "remote/OSCInputController.h"
#include "remote/MIDILearnAssignments.h"
#include "remote/MIDIMapStore.h"
#include "remote/OSCClient.h"

#include <array>
#include <cmath>
#include <mutex>

namespace {

// Hands the track a notification carries to the content bookkeeping; other objects are
// ignored.
void forwardTrack(CueContentSync& sync, const Notification& notification, void (CueContentSync::*work)(const TrackPtr&))
{
    const TrackPtr* track = notification.objectAs<TrackPtr>();
    if (track && *track)
        (sync.*work)(*track);
}

template <class Screen>
Screen* orHeadless(Screen* registered, std::type_identity_t<Screen>& headless)
{
    return registered ? registered : &headless;
}

const CuePtr* cueOf(const Notification& notification)
{
    const CuePtr* cue = notification.objectAs<CuePtr>();
    return cue && *cue ? cue : nullptr;
}
} // namespace

std::span<const OstrellaAppDelegate::Subscription> OstrellaAppDelegate::creationSubscriptions()
{
    using D = OstrellaAppDelegate;
    static const std::array<Subscription, 121> subscriptions{{
        {NotificationName::ReloadMasterView, &D::reloadMasterViewController},
        {NotificationName::WillRotateUIAnimated, &D::willRotateUIAnimated},
        {NotificationName::UnlockCurrentEditableCue, &D::unlockCurrentEditableCue},
        {NotificationName::ArtNetPollDidReply, &D::artNetPollDidReply},
        {NotificationName::MasterNodeEnabledDidChange, &D::nodeEnabledDidChange},
        {NotificationName::sACNEnabledDidChange, &D::sACNEnabledDidChange},
        {NotificationName::PassthroughEnabledDidChange, &D::passthroughEnabledDidChange},
        {NotificationName::sACNOutUniverseDidChange, &D::sACNOutPortAddressDidChange},
        {NotificationName::sACNOutUniversePriorityDidChange, &D::sACNOutPortPriorityDidChange},
        {NotificationName::ArtNetSubnetDidChange, &D::subnetDidChange},
        {NotificationName::ArtNetInPortAddressDidChange, &D::inPortAddressDidChange},
        {NotificationName::ArtNetPortAddressDidChange, &D::outPortAddressDidChange},
        {NotificationName::UpdateCueScenePageControl, &D::updateCueScenePageControl},
        {NotificationName::MarkColorDataDirty, &D::markColorDataDirty},
        {NotificationName::MarkCueDataDirty, &D::markCueDataDirty},
        {NotificationName::MarkSelectedEditableCueDirty, &D::markSelectedEditableCueDirty},
        {NotificationName::FPSDidChange, &D::fpsDidChange},
        {NotificationName::ArtNetNodeNameDidChange, &D::nodeNameDidChange},
        {NotificationName::OutputDataDidChange, &D::outputDataDidChange},
        {NotificationName::OutputDataDidChangeFromFader, &D::outputDataDidChangeFromFader},
        {NotificationName::ArtNetDMXInputDataChange, &D::inputDataDidUpdate},
        {NotificationName::MasterNodeInputEnabledDidChange, &D::nodeInputEnabledDidChange},
        {NotificationName::MasterNodeOutputEnabledDidChange, &D::nodeOutputEnabledDidChange},
        {NotificationName::LoadItemsFromFile, &D::loadItemsFromFile},
        {NotificationName::LoadOtherDocumentFromFile, &D::loadOtherDocumentFromFile},
        {NotificationName::SaveItemsToFile, &D::saveItemsToFile},
        {NotificationName::PowerSavingChoiceDidChange, &D::changeSavePowerSettings},
        {NotificationName::FileServerModeDidStart, &D::turnFileServerOn},
        {NotificationName::DMXValueDisplayChange, &D::valueDisplayChange},
        {NotificationName::MixerViewDoesNeedUpdate, &D::mixerViewDoesNeedUpdate},
        {NotificationName::FileServerModeDidEnd, &D::turnFileServerOff},
        {NotificationName::UnFreezeCueData, &D::unfreezeCueData},
        {NotificationName::FreezeCueData, &D::freezeCueData},
        {NotificationName::BuildCueSceneForTracks, &D::buildCueSceneForTracks},
        {NotificationName::BuildCueSceneForTracksWithDefaultName, &D::buildCueSceneForTracksWithDefaultName},
        {NotificationName::BuildCueSceneFromInput, &D::buildCueSceneForRecordedInput},
        {NotificationName::ReRecordInputForCue, &D::reRecordInputForCue},
        {NotificationName::CreateTransitionFromCues, &D::createTransitionFromCues},
        {NotificationName::OpenStartColorPicker, &D::openStartColorPicker},
        {NotificationName::OpenEndColorPicker, &D::openEndColorPicker},
        {NotificationName::StartCueStackPlayback, &D::startStackPlayback},
        {NotificationName::StopCueStackPlayback, &D::stopStackPlayback},
        {NotificationName::ForwardInCueStack, &D::forwardInCueStack},
        {NotificationName::BackwardInCueStack, &D::backwardInCueStack},
        {NotificationName::ResetCueStackPlayback, &D::resetPositionInCueStack},
        {NotificationName::ResetAllCueStacksPlayback, &D::resetAllCueStacksPlayback},
        {NotificationName::CueStackPlaybackSelectionIndexChange, &D::changeCueStackSelectionIndex},
        {NotificationName::PlayStackSelectionIndexChange, &D::changePlayStackSelectionIndex},
        {NotificationName::PlaybackLoopModeChange, &D::loopModeDidChange},
        {NotificationName::OpenCoverFlow, &D::enterFlowCoverMode},
        {NotificationName::UpdateCoverFlow, &D::updateCoverFlow},
        {NotificationName::StartPlaybackProgressUpdateTimer, &D::startProgressTimer},
        {NotificationName::StopPlaybackProgressUpdateTimer, &D::stopProgressTimer},
        {NotificationName::StartTransitionProgressUpdateTimer, &D::startTransitionProgressTimer},
        {NotificationName::StopTransitionProgressUpdateTimer, &D::stopTransitionProgressTimer},
        {NotificationName::ReplaceCueInStackItems, &D::replaceCueInStackItems},
        {NotificationName::UpdateChannelCount, &D::updateChannelCount},
        {NotificationName::MixEditTrackPower, &D::mixerEditTrackPower},
        {NotificationName::MixEditTrackXPower, &D::mixerEditTrackXPower},
        {NotificationName::MixEditTrackYPower, &D::mixerEditTrackYPower},
        {NotificationName::ViewGroupDoubleTap, &D::groupDidDoubleTap},
        {NotificationName::OpenSoundControl, &D::openSoundControl},
        {NotificationName::OpenFocusControl, &D::openFocusControl},
        {NotificationName::ViewCueSceneDetail, &D::viewCueSceneDetail},
        {NotificationName::CuePopUpDidMove, &D::moveCuePopUpToCorrectLocation},
        {NotificationName::MainWindowDidRotate, &D::movePopUpToCorrectLocation},
        {NotificationName::DeleteFromMixer, &D::deleteFromMixer},
        {NotificationName::DeleteFromCueScenes, &D::deleteFromCueScenes},
        {NotificationName::LoadCueSceneFromOutputController, &D::loadCueScene},
        {NotificationName::SoloTrack, &D::soloTrack},
        {NotificationName::UnSoloTrack, &D::unSoloTrack},
        {NotificationName::TrackDidBlackout, &D::blackoutTrack},
        {NotificationName::AddTrackLevelforXY, &D::addTrackLevelforXY},
        {NotificationName::AddTrackLevelforPower, &D::addTrackLevelforPower},
        {NotificationName::InsertTrackLevelforXY, &D::insertTrackLevelforXY},
        {NotificationName::InsertTrackLevelforPower, &D::insertTrackLevelforPower},
        {NotificationName::RemoveTrackLevelforXY, &D::removeTrackLevelforXY},
        {NotificationName::DeleteTrackLevelforXY, &D::deleteTrackLevelforXY},
        {NotificationName::DeleteTrackLevelforPower, &D::deleteTrackLevelforPower},
        {NotificationName::RemoveTrackColorData, &D::removeTrackColorData},
        {NotificationName::AddTrackColorData, &D::addTrackColorData},
        {NotificationName::InsertTrackColorData, &D::insertTrackColorData},
        {NotificationName::FaderRangeRemappingTookPlace, &D::faderRangeRemappingTookPlace},
        {NotificationName::GestureSwipeLeft, &D::gestureSwipeLeft},
        {NotificationName::GestureSwipeRight, &D::gestureSwipeRight},
        {NotificationName::GestureSwipeUp, &D::gestureSwipeUp},
        {NotificationName::GestureSwipeDown, &D::gestureSwipeDown},
        {NotificationName::GestureDoubleTap, &D::gestureDoubleTap},
        {NotificationName::GesturePinchedIn, &D::gesturePinchIn},
        {NotificationName::GesturePinchedOut, &D::gesturePinchOut},
        {NotificationName::VideoOutPrefDidChange, &D::externalScreenDidUpdate},
        {NotificationName::AddNewCuesFromPastedStack, &D::addNewCuesFromPastedStack},
        {NotificationName::AddNewCuesFromPastedCue, &D::addNewCueFromPastedCue},
        {NotificationName::FixturePresetNeedsReading, &D::loadFixtureFromFile},
        {NotificationName::DMXGridChanneltypeChange, &D::channelTypeDialogue},
        {NotificationName::TrackDetailsViewNeedReresh, &D::trackDetailsViewNeedReresh},
        {NotificationName::FixturePresetAdded, &D::removeSaveFixturePopUp},
        {NotificationName::MixerDoubleTapTrack, &D::mixerTrackDoubleTapped},
        {NotificationName::LoadVizDataFromFile, &D::loadVizDataFromFile},
        {NotificationName::WYSIWYGContentsDidChange, &D::WYSIWYGContentsDidChange},
        {MIDIMapStore::selectedMapDidChangeNotification, &D::selectedMIDIMapDidChange},
        {MIDILearnAssignments::updateSelectedMapNotification, &D::updateSelectedMIDIMap},
        {NotificationName::CreateNewMIDIMap, &D::createNewMIDIMap},
        {NotificationName::GlobalMIDILearnDidEnable, &D::globalMIDILearnDidEnable},
        {NotificationName::SingleMIDILearnDidEnable, &D::singleMIDILearnDidEnable},
        {NotificationName::StackPlaybackMIDILearnDidEnable, &D::stackPlaybackMIDILearnDidEnable},
        {NotificationName::MIDIMapNeedsReset, &D::resetDefaultMIDIMap},
        {NotificationName::InputControlLearnPopupShouldOpen, &D::popupInputControlLearnView},
        {NotificationName::InputControlLearnPopupShouldOpenInDetailView, &D::popupInputControlLearnDetailView},
        {NotificationName::InputControlEndColorLearnPopupShouldOpenInDetailView, &D::popupInputControlLearnEndColorDetailView},
        {NotificationName::InputControlStartColorLearnPopupShouldOpenInDetailView, &D::popupInputControlLearnStartColorDetailView},
        {NotificationName::InputControlXYComboLearnPopupShouldOpenInDetailView, &D::popupInputControlLearnXYComboDetailView},
        {NotificationName::InputControlExtrasLearnPopupShouldOpenInDetailView, &D::popupInputControlLearnExtrasDetailView},
        {QNMIDIManager::setupChangeNotification, &D::midiSetupChanged},
        {NotificationName::MidiSourceDidChange, &D::midiSourceDidChange},
        {NotificationName::iPodControlsPrefDidChange, &D::iPodControlsPrefDidChange},
        {NotificationName::iPodRemoteControlReceived, &D::remoteControlReceived},
        {NotificationName::MIDIMapChannelDependentChange, &D::midiMapChannelDependentDidChange},
        {NotificationName::StacksPopUpBPM, &D::popUpBPM},
        {NotificationName::OSCOutputModeDidChange, &D::oscOutputModeDidChange},
        {NotificationName::TVOutSafeModePrefDidChange, &D::tvOutSafeModePrefDidChange},
    }};
    return subscriptions;
}

void OstrellaAppDelegate::initialize()
{
    static std::once_flag once;
    std::call_once(once, SettingsDefaults::registerInStandardStore);
}

OstrellaAppDelegate::OstrellaAppDelegate()
    : headless_(engine_.state(), [this] { return inMIDILearnMode(); })
    , showScreens_(show_, ScreenLink(screens_.mixer), ScreenLink(screens_.mainWindow))
    , artNet_(engine_.senders(), FirstRunInstaller::current().version, state_.dmxInputData, state_.inputChannels,
          {[this] { return show_.nextAvailableCueName(); }, [this](const CuePtr& cue) { addCueScene(cue); }})
    , network_(*this, engine_, artNet_, state_, PasswordStore::standard())
    , projects_(std::make_unique<ProjectStore>(*this, ScreenLink(screens_.mixer), ScreenLink(screens_.cuePages),
          ScreenLink(screens_.mainWindow), ScreenLink(screens_.alerts)))
    , lifecycle_(std::make_unique<ApplicationLifecycle>(*this, *projects_))
    , clipboard_(std::make_unique<ShowClipboard>(
          *this, ScreenLink(screens_.mixer), ScreenLink(screens_.cuePages), ScreenLink(screens_.mainWindow)))
{
    initialize();
    registerScreens(Screens());
    show_.setViews(showScreens_);
    RemoteControlOwner& remote = *this;
    midi_ = std::make_unique<MIDIInputController>(show_, engine_, remote, remoteScreens());
    runCreationSequence();
    output_ = std::make_unique<OutputController>(show_, state_.selection, engine_, ScreenLink(screens_.mixer),
        ScreenLink(screens_.mainWindow), ScreenLink(screens_.alerts));
    commands_ = std::make_unique<CommandDispatcher>(show_, engine_, remote, remoteScreens());
    osc_ = std::make_unique<OSCInputController>(show_, engine_, remote, remoteScreens());
    subscribeAtCreation();
}

RemoteScreens OstrellaAppDelegate::remoteScreens() const
{
    return {ScreenLink(screens_.mainWindow), ScreenLink(screens_.mixer), ScreenLink(screens_.cuePages),
        ScreenLink(screens_.trackDetail), ScreenLink(screens_.coverFlow), ScreenLink(screens_.focusControl),
        ScreenLink(screens_.stackPlay), ScreenLink(screens_.midiStatus), ScreenLink(screens_.status)};
}

OstrellaAppDelegate::~OstrellaAppDelegate()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Fields not set here start at the values they are declared with (ShowData, ControllerState,
// the engine's OutputState, the MIDI input's own). Creation makes no window, timer, thread,
// sender or MIDI connection.
void OstrellaAppDelegate::runCreationSequence()
{
    UserDefaults& settings = UserDefaults::standard();
    settings.removeObjectForKey(SettingsKey::OSCOutputHostName);
    createSaveDefaultMIDIMap();
    OutputState& output = engine_.state();
    output.outputEnabled = settings.boolForKey(SettingsKey::MasterOutputEnabled);
    state_.idleTimerDisabled = settings.boolForKey(SettingsKey::DisableIdleTimer);
    state_.wasConnectedBeforeSleep =
        settings.boolForKey(SettingsKey::NodeEnabled) || settings.boolForKey(SettingsKey::sACNEnabled);
    output.frameRate = SenderActivation::frameRateFromSetting(settings.integerForKey(SettingsKey::FPSPref));
}

void OstrellaAppDelegate::subscribeAtCreation()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    for (const Subscription& subscription : creationSubscriptions()) {
        const Handler handler = subscription.handler;
        center.addObserver(
            subscription.name, nullptr, [this, handler](const Notification& n) { (this->*handler)(n); }, this);
    }
}

void OstrellaAppDelegate::registerScreens(const Screens& screens)
{
    screens_.mixer = orHeadless(screens.mixer, headless_);
    screens_.cuePages = orHeadless(screens.cuePages, headless_);
    screens_.mainWindow = orHeadless(screens.mainWindow, headless_);
    screens_.alerts = &LoggedAlerts::presenterFor(screens.alerts);
    screens_.playback = screens.playback;
    screens_.status = orHeadless(screens.status, headless_);
    screens_.networkStatus = orHeadless(screens.networkStatus, headless_);
    screens_.inputMonitor = orHeadless(screens.inputMonitor, headless_);
    screens_.trackDetail = orHeadless(screens.trackDetail, headless_);
    screens_.coverFlow = orHeadless(screens.coverFlow, headless_);
    screens_.focusControl = orHeadless(screens.focusControl, headless_);
    screens_.midiStatus = orHeadless(screens.midiStatus, headless_);
    screens_.stackPlay = orHeadless(screens.stackPlay, headless_);
    engine_.setObserver(screens_.playback);
    network_.setScreens(screens_.status, screens_.networkStatus, screens_.inputMonitor);
    artNet_.input().setMonitor(screens_.inputMonitor);
}

void OstrellaAppDelegate::removeItemFromMixerView(const TrackPtr& track)
{
    show_.contentSync().removeItemFromMixerView(track);
    state_.selection.itemToDelete = nullptr;
}

void OstrellaAppDelegate::tableViewMoveRowAtIndexPath(int fromRow, int toRow)
{
    show_.contentSync().tableViewMoveRowAtIndexPath(fromRow, toRow, state_.selection.currentSelectedGroup);
}

void OstrellaAppDelegate::addCueFromTracksWithNextAvailableName()
{
    NotificationCenter::defaultCenter().post(NotificationName::BuildCueSceneForTracks, show_.nextAvailableCueName());
}

void OstrellaAppDelegate::addCueScene(const CuePtr& cue)
{
    if (!cue)
        return;
    CuePagesScreen& cuePages = *screens_.cuePages;
    MainWindowScreen& mainWindow = *screens_.mainWindow;
    if (show_.placeCueScene(cue)) {
        NotificationCenter::defaultCenter().post(NotificationName::ReplaceCueInStackItems, cue);
        cuePages.setItems(show_.cueScenes);
    } else {
        cuePages.addItem(cue);
    }
    state_.selection.loadedCueName = QString();
    mainWindow.setCuePageControlNumberOfPages(cuePages.numberOfTotalPages());
    const double width = cuePages.contentWidth();
    const int page = width > 0 ? int(std::floor((cuePages.contentOffsetX() - width / 2) / width)) + 1 : 0;
    mainWindow.setCuePageControlCurrentPage(page);
    cuePages.setCurrentPage(page);
    for (int loaded = page - 1; loaded <= page + 1; ++loaded)
        cuePages.loadScrollViewWithPage(loaded);
    show_.views().showContentChanged(true);

    if (!UserDefaults::standard().boolForKey(SettingsKey::AutoSelectNewCues) && show_.cueScenes.size() > 1)
        return;
    cue->setIsActive(true);
    loadCue(cue, false);
    const int lastPage = cuePages.numberOfTotalPages();
    mainWindow.setCuePageControlNumberOfPages(lastPage);
    mainWindow.setCuePageControlCurrentPage(lastPage);
    cuePages.setCurrentPage(lastPage);
}

void OstrellaAppDelegate::unlockCurrentEditableCue(const Notification&)
{
    if (show_.lastSelectedEditableCue)
        show_.lastSelectedEditableCue->setIsLocked(false);
}

void OstrellaAppDelegate::markColorDataDirty(const Notification&)
{
    show_.cueContent().markCueDataDirty();
}

void OstrellaAppDelegate::markCueDataDirty(const Notification&)
{
    show_.cueContent().markCueDataDirty();
}

void OstrellaAppDelegate::markSelectedEditableCueDirty(const Notification&)
{
    if (show_.lastSelectedEditableCue)
        show_.lastSelectedEditableCue->setIsDirty(true);
}

void OstrellaAppDelegate::buildCueSceneForTracks(const Notification& notification)
{
    if (const QString* name = notification.objectAs<QString>())
        addCueScene(show_.cueContent().recordCueFromTracks(*name));
}

void OstrellaAppDelegate::buildCueSceneForTracksWithDefaultName(const Notification&)
{
    addCueFromTracksWithNextAvailableName();
}

void OstrellaAppDelegate::replaceCueInStackItems(const Notification& notification)
{
    if (const CuePtr* cue = cueOf(notification))
        show_.replaceCueInStackItems(*cue);
}

void OstrellaAppDelegate::addTrackLevelforXY(const Notification& notification)
{
    forwardTrack(show_.contentSync(), notification, &CueContentSync::addTrackLevelforXY);
}

void OstrellaAppDelegate::addTrackLevelforPower(const Notification& notification)
{
    forwardTrack(show_.contentSync(), notification, &CueContentSync::addTrackLevelforPower);
}

void OstrellaAppDelegate::insertTrackLevelforXY(const Notification& notification)
{
    forwardTrack(show_.contentSync(), notification, &CueContentSync::insertTrackLevelforXY);
}

void OstrellaAppDelegate::insertTrackLevelforPower(const Notification& notification)
{
    forwardTrack(show_.contentSync(), notification, &CueContentSync::insertTrackLevelforPower);
}

void OstrellaAppDelegate::removeTrackLevelforXY(const Notification& notification)
{
    forwardTrack(show_.contentSync(), notification, &CueContentSync::removeTrackLevelforXY);
}

void OstrellaAppDelegate::deleteTrackLevelforXY(const Notification& notification)
{
    forwardTrack(show_.contentSync(), notification, &CueContentSync::deleteTrackLevelforXY);
}

void OstrellaAppDelegate::deleteTrackLevelforPower(const Notification& notification)
{
    forwardTrack(show_.contentSync(), notification, &CueContentSync::deleteTrackLevelforPower);
}

void OstrellaAppDelegate::removeTrackColorData(const Notification& notification)
{
    forwardTrack(show_.contentSync(), notification, &CueContentSync::removeTrackColorData);
}

void OstrellaAppDelegate::addTrackColorData(const Notification& notification)
{
    forwardTrack(show_.contentSync(), notification, &CueContentSync::addTrackColorData);
}

void OstrellaAppDelegate::insertTrackColorData(const Notification& notification)
{
    forwardTrack(show_.contentSync(), notification, &CueContentSync::insertTrackColorData);
}
