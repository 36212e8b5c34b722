#include "core/OstrellaAppDelegate.h"

#include "audio/AudioController.h"
#include "core/ApplicationLifecycle.h"
#include "core/CoverFlowCommands.h"
#include "core/CueCommands.h"
#include "core/GestureCommands.h"
#include "core/LoggedAlerts.h"
#include "core/OutputController.h"
#include "core/ProjectStore.h"
#include "core/SettingsDefaults.h"
#include "core/ShowConfirmations.h"
#include "core/TrackListCommands.h"
#include "net/NetNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/QNMIDIManager.h"
#include "platform/security/PasswordStore.h"
#include "remote/CommandDispatcher.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearnAssignments.h"
#include "remote/MIDIMapStore.h"
#include "remote/OSCClient.h"
#include "remote/OSCInputController.h"
#include "remote/RemoteNotifications.h"
#include "remote/RemoteScreens.h"
#include "screens/CuePagesScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <array>
#include <cmath>
#include <mutex>

namespace {

// Hands the track a notification carries to the content bookkeeping; other objects are
// ignored.
void forwardTrack(ShowData& show, const Notification& notification, void (CueContentSync::*work)(const TrackPtr&))
{
    const TrackPtr* track = notification.objectAs<TrackPtr>();
    if (track && *track)
        (show.contentSync().*work)(*track);
}

template <class Screen> Screen* orHeadless(Screen* registered, std::type_identity_t<Screen>& headless)
{
    return registered ? registered : &headless;
}

using StackItemPtr = std::shared_ptr<QTXOstrellaCueStackItem>;

// The object a notification carries, when it is a T.
template <class T> T objectOf(const Notification& notification)
{
    const T* object = notification.objectAs<T>();
    return object ? *object : T{};
}

// Answers a notification by doing nothing: the handlers the console keeps empty, and the
// crossfade between two cues, which nothing posts.
void ignore(OstrellaAppDelegate&, const Notification&)
{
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
    // A row binds a name straight to the component that does the work, or to a handler of the
    // controller's own (handle<>); `ignore` answers by doing nothing.
    using Sync = CueContentSync;
    static const std::array<Subscription, 122> subscriptions{{
        {NotificationName::ReloadMasterView, handle<&D::reloadMasterViewController>},
        {NotificationName::WillRotateUIAnimated, handle<&D::willRotateUIAnimated>},
        {NotificationName::UnlockCurrentEditableCue, handle<&D::unlockCurrentEditableCue>},
        {NotificationName::ArtNetPollDidReply, [](D& d, const Notification& n) { d.network_.artNetPollDidReply(n); }},
        {NotificationName::MasterNodeEnabledDidChange,
            [](D& d, const Notification&) { d.network_.nodeEnabledDidChange(); }},
        {NotificationName::sACNEnabledDidChange, [](D& d, const Notification&) { d.network_.sACNEnabledDidChange(); }},
        {NotificationName::PassthroughEnabledDidChange,
            [](D& d, const Notification&) { d.network_.passthroughEnabledDidChange(); }},
        {NotificationName::sACNOutUniverseDidChange,
            [](D& d, const Notification&) { d.network_.sACNOutPortAddressDidChange(); }},
        {NotificationName::sACNOutUniversePriorityDidChange,
            [](D& d, const Notification&) { d.network_.sACNOutPortPriorityDidChange(); }},
        {NotificationName::ArtNetSubnetDidChange, [](D& d, const Notification&) { d.network_.subnetDidChange(); }},
        {NotificationName::ArtNetInPortAddressDidChange,
            [](D& d, const Notification&) { d.network_.inPortAddressDidChange(); }},
        {NotificationName::ArtNetPortAddressDidChange,
            [](D& d, const Notification&) { d.network_.outPortAddressDidChange(); }},
        {NotificationName::UpdateCueScenePageControl, handle<&D::updateCueScenePageControl>},
        {NotificationName::MarkColorDataDirty,
            [](D& d, const Notification&) { d.show_.cueContent().markCueDataDirty(); }},
        {NotificationName::MarkCueDataDirty,
            [](D& d, const Notification&) { d.show_.cueContent().markCueDataDirty(); }},
        {NotificationName::MarkSelectedEditableCueDirty, handle<&D::markSelectedEditableCueDirty>},
        {NotificationName::FPSDidChange, [](D& d, const Notification&) { d.network_.fpsDidChange(); }},
        {NotificationName::ArtNetNodeNameDidChange, [](D& d, const Notification&) { d.network_.nodeNameDidChange(); }},
        {NotificationName::OutputDataDidChange, [](D& d, const Notification&) { d.output_->outputDataDidChange(); }},
        {NotificationName::OutputDataDidChangeFromFader,
            [](D& d, const Notification&) { d.output_->outputDataDidChangeFromFader(); }},
        {NotificationName::ArtNetDMXInputDataChange,
            [](D& d, const Notification& n) { d.artNet_.input().inputDataDidUpdate(n); }},
        {NotificationName::MasterNodeInputEnabledDidChange,
            [](D& d, const Notification&) { d.network_.nodeInputEnabledDidChange(); }},
        {NotificationName::MasterNodeOutputEnabledDidChange,
            [](D& d, const Notification&) { d.network_.nodeOutputEnabledDidChange(); }},
        {NotificationName::LoadItemsFromFile,
            [](D& d, const Notification& n) { d.loadItemsFromFile(objectOf<QString>(n)); }},
        {NotificationName::LoadOtherDocumentFromFile, handle<&D::loadOtherDocumentFromFile>},
        {NotificationName::SaveItemsToFile,
            [](D& d, const Notification& n) { d.saveItemsToFile(objectOf<QString>(n)); }},
        {NotificationName::PowerSavingChoiceDidChange,
            [](D& d, const Notification&) { d.network_.changeSavePowerSettings(); }},
        {NotificationName::FileServerModeDidStart, [](D& d, const Notification&) { d.network_.turnFileServerOn(); }},
        {NotificationName::DMXValueDisplayChange, handle<&D::valueDisplayChange>},
        {NotificationName::MixerViewDoesNeedUpdate,
            [](D& d, const Notification&) { d.screens_.mixer->updateTrackInfo(); }},
        {NotificationName::FileServerModeDidEnd, [](D& d, const Notification&) { d.network_.turnFileServerOff(); }},
        {NotificationName::UnFreezeCueData, handle<&D::unfreezeCueData>},
        {NotificationName::FreezeCueData, handle<&D::freezeCueData>},
        {NotificationName::BuildCueSceneForTracks, handle<&D::buildCueSceneForTracks>},
        {NotificationName::BuildCueSceneForTracksWithDefaultName,
            [](D& d, const Notification&) { d.addCueFromTracksWithNextAvailableName(); }},
        {NotificationName::BuildCueSceneFromInput,
            [](D& d, const Notification& n) { d.artNet_.input().buildCueSceneForRecordedInput(&n); }},
        {NotificationName::ReRecordInputForCue, handle<&D::reRecordInputForCue>},
        {NotificationName::CreateTransitionFromCues, ignore},
        {NotificationName::OpenStartColorPicker, handle<&D::openStartColorPicker>},
        {NotificationName::OpenEndColorPicker, handle<&D::openEndColorPicker>},
        {NotificationName::StartCueStackPlayback,
            [](D& d, const Notification&) { d.engine_.startStackPlayback(d.show_.playbackStacks); }},
        {NotificationName::StopCueStackPlayback, handle<&D::stopStackPlayback>},
        {NotificationName::ForwardInCueStack,
            [](D& d, const Notification&) { d.engine_.forwardInCueStack(d.show_.playbackStacks); }},
        {NotificationName::BackwardInCueStack,
            [](D& d, const Notification&) { d.engine_.backwardInCueStack(d.show_.playbackStacks); }},
        {NotificationName::ResetCueStackPlayback,
            [](D& d, const Notification&) { d.engine_.resetPositionInCueStack(d.show_.playbackStacks); }},
        {NotificationName::ResetAllCueStacksPlayback,
            [](D& d, const Notification&) { d.engine_.resetAllCueStacksPlayback(d.show_.playbackStacks); }},
        {NotificationName::CueStackPlaybackSelectionIndexChange, handle<&D::changeCueStackSelectionIndex>},
        {NotificationName::PlayStackSelectionIndexChange, handle<&D::changePlayStackSelectionIndex>},
        {NotificationName::UpdateMultiStackImageCache, handle<&D::stackItemsDidChange>},
        {NotificationName::PlaybackLoopModeChange,
            [](D& d, const Notification&) { d.engine_.loopModeDidChange(d.show_.playbackStacks); }},
        {NotificationName::OpenCoverFlow, handle<&D::enterFlowCoverMode>},
        {NotificationName::UpdateCoverFlow, handle<&D::updateCoverFlow>},
        {NotificationName::StartPlaybackProgressUpdateTimer,
            [](D& d, const Notification&) { d.output_->startProgressTimer(); }},
        {NotificationName::StopPlaybackProgressUpdateTimer,
            [](D& d, const Notification&) { d.output_->stopProgressTimer(); }},
        {NotificationName::StartTransitionProgressUpdateTimer,
            [](D& d, const Notification&) { d.output_->startTransitionProgressTimer(); }},
        {NotificationName::StopTransitionProgressUpdateTimer,
            [](D& d, const Notification&) { d.output_->stopTransitionProgressTimer(); }},
        {NotificationName::ReplaceCueInStackItems, handle<&D::replaceCueInStackItems>},
        {NotificationName::UpdateChannelCount, handle<&D::updateChannelCount>},
        {NotificationName::MixEditTrackPower, handle<&D::mixerEditTrackPower>},
        {NotificationName::MixEditTrackXPower, handle<&D::mixerEditTrackXPower>},
        {NotificationName::MixEditTrackYPower, handle<&D::mixerEditTrackYPower>},
        {NotificationName::ViewGroupDoubleTap, handle<&D::groupDidDoubleTap>},
        {NotificationName::OpenSoundControl, handle<&D::openSoundControl>},
        {NotificationName::OpenFocusControl, handle<&D::openFocusControl>},
        {NotificationName::ViewCueSceneDetail, handle<&D::viewCueSceneDetail>},
        {NotificationName::CuePopUpDidMove, ignore},
        {NotificationName::MainWindowDidRotate, ignore},
        {NotificationName::DeleteFromMixer, handle<&D::deleteFromMixer>},
        {NotificationName::DeleteFromCueScenes, handle<&D::deleteFromCueScenes>},
        {NotificationName::LoadCueSceneFromOutputController,
            [](D& d, const Notification& n) {
                d.output_->loadCueScene(objectOf<CuePtr>(n));
                d.coverFlow_->followLoadedCue(objectOf<CuePtr>(n), false);
            }},
        {NotificationName::SoloTrack, [](D& d, const Notification& n) { d.output_->soloTrack(objectOf<TrackPtr>(n)); }},
        {NotificationName::UnSoloTrack,
            [](D& d, const Notification& n) { d.output_->unSoloTrack(objectOf<TrackPtr>(n)); }},
        {NotificationName::TrackDidBlackout, ignore},
        {NotificationName::AddTrackLevelforXY,
            [](D& d, const Notification& n) { forwardTrack(d.show_, n, &Sync::addTrackLevelforXY); }},
        {NotificationName::AddTrackLevelforPower,
            [](D& d, const Notification& n) { forwardTrack(d.show_, n, &Sync::addTrackLevelforPower); }},
        {NotificationName::InsertTrackLevelforXY,
            [](D& d, const Notification& n) { forwardTrack(d.show_, n, &Sync::insertTrackLevelforXY); }},
        {NotificationName::InsertTrackLevelforPower,
            [](D& d, const Notification& n) { forwardTrack(d.show_, n, &Sync::insertTrackLevelforPower); }},
        {NotificationName::RemoveTrackLevelforXY,
            [](D& d, const Notification& n) { forwardTrack(d.show_, n, &Sync::removeTrackLevelforXY); }},
        {NotificationName::DeleteTrackLevelforXY,
            [](D& d, const Notification& n) { forwardTrack(d.show_, n, &Sync::deleteTrackLevelforXY); }},
        {NotificationName::DeleteTrackLevelforPower,
            [](D& d, const Notification& n) { forwardTrack(d.show_, n, &Sync::deleteTrackLevelforPower); }},
        {NotificationName::RemoveTrackColorData,
            [](D& d, const Notification& n) { forwardTrack(d.show_, n, &Sync::removeTrackColorData); }},
        {NotificationName::AddTrackColorData,
            [](D& d, const Notification& n) { forwardTrack(d.show_, n, &Sync::addTrackColorData); }},
        {NotificationName::InsertTrackColorData,
            [](D& d, const Notification& n) { forwardTrack(d.show_, n, &Sync::insertTrackColorData); }},
        {NotificationName::FaderRangeRemappingTookPlace, handle<&D::faderRangeRemappingTookPlace>},
        {NotificationName::GestureSwipeLeft, handle<&D::gestureSwipeLeft>},
        {NotificationName::GestureSwipeRight, handle<&D::gestureSwipeRight>},
        {NotificationName::GestureSwipeUp, handle<&D::gestureSwipeUp>},
        {NotificationName::GestureSwipeDown, handle<&D::gestureSwipeDown>},
        {NotificationName::GestureDoubleTap, handle<&D::gestureDoubleTap>},
        {NotificationName::GesturePinchedIn, [](D& d, const Notification&) { d.gestures_->pinchIn(); }},
        {NotificationName::GesturePinchedOut, handle<&D::gesturePinchOut>},
        {NotificationName::VideoOutPrefDidChange, handle<&D::externalScreenDidUpdate>},
        {NotificationName::AddNewCuesFromPastedStack,
            [](D& d, const Notification& n) { d.clipboard_->addNewCuesFromPastedStack(objectOf<StackPtr>(n)); }},
        {NotificationName::AddNewCuesFromPastedCue,
            [](D& d, const Notification& n) { d.clipboard_->addNewCueFromPastedCue(objectOf<StackItemPtr>(n)); }},
        {NotificationName::FixturePresetNeedsReading, handle<&D::loadFixtureFromFile>},
        {NotificationName::DMXGridChanneltypeChange, handle<&D::channelTypeDialogue>},
        {NotificationName::TrackDetailsViewNeedReresh, handle<&D::trackDetailsViewNeedReresh>},
        {NotificationName::FixturePresetAdded, handle<&D::removeSaveFixturePopUp>},
        {NotificationName::MixerDoubleTapTrack, handle<&D::mixerTrackDoubleTapped>},
        {NotificationName::LoadVizDataFromFile, handle<&D::loadVizDataFromFile>},
        {NotificationName::WYSIWYGContentsDidChange, handle<&D::WYSIWYGContentsDidChange>},
        {MIDIMapStore::kSelectedMapDidChangeNotification,
            [](D& d, const Notification&) { d.midi_->mapStore().loadSelectedMIDIMap(); }},
        {MIDILearnAssignments::kUpdateSelectedMapNotification,
            [](D& d, const Notification&) { d.midi_->mapStore().updateSelectedMIDIMap(); }},
        {NotificationName::CreateNewMIDIMap, handle<&D::createNewMIDIMap>},
        {NotificationName::GlobalMIDILearnDidEnable, handle<&D::globalMIDILearnDidEnable>},
        {NotificationName::SingleMIDILearnDidEnable, handle<&D::singleMIDILearnDidEnable>},
        {NotificationName::StackPlaybackMIDILearnDidEnable, handle<&D::stackPlaybackMIDILearnDidEnable>},
        {NotificationName::MIDIMapNeedsReset,
            [](D& d, const Notification&) { d.midi_->mapStore().resetDefaultMIDIMap(); }},
        {NotificationName::InputControlLearnPopupShouldOpen, handle<&D::popupInputControlLearnView>},
        {NotificationName::InputControlLearnPopupShouldOpenInDetailView, handle<&D::popupInputControlLearnDetailView>},
        {NotificationName::InputControlEndColorLearnPopupShouldOpenInDetailView,
            handle<&D::popupInputControlLearnEndColorDetailView>},
        {NotificationName::InputControlStartColorLearnPopupShouldOpenInDetailView,
            handle<&D::popupInputControlLearnStartColorDetailView>},
        {NotificationName::InputControlXYComboLearnPopupShouldOpenInDetailView,
            handle<&D::popupInputControlLearnXYComboDetailView>},
        {NotificationName::InputControlExtrasLearnPopupShouldOpenInDetailView,
            handle<&D::popupInputControlLearnExtrasDetailView>},
        {QNMIDIManager::kSetupChangeNotification, [](D& d, const Notification&) { d.midi_->midiSetupChanged(); }},
        {NotificationName::MidiSourceDidChange, [](D& d, const Notification&) { d.midi_->midiSourceDidChange(); }},
        {NotificationName::iPodControlsPrefDidChange, handle<&D::iPodControlsPrefDidChange>},
        {NotificationName::iPodRemoteControlReceived, handle<&D::remoteControlReceived>},
        {NotificationName::MIDIMapChannelDependentChange,
            [](D& d, const Notification&) { d.midi_->midiMapChannelDependentDidChange(); }},
        {NotificationName::StacksPopUpBPM, handle<&D::popUpBPM>},
        {NotificationName::OSCOutputModeDidChange, ignore},
        {NotificationName::TVOutSafeModePrefDidChange, handle<&D::tvOutSafeModePrefDidChange>},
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
    , network_(*this, engine_, artNet_, state_, PasswordStore::standard(),
          {ScreenLink(screens_.status), ScreenLink(screens_.networkStatus), ScreenLink(screens_.inputMonitor)})
{
    initialize();
    registerScreens(Screens());
    show_.setViews(showScreens_);
    RemoteControlOwner& remote = *this;
    midi_ = std::make_unique<MIDIInputController>(show_, engine_, remote, remoteScreens());
    runCreationSequence();
    output_ = std::make_unique<OutputController>(show_, state_.selection, engine_, ScreenLink(screens_.mixer),
        ScreenLink(screens_.mainWindow), ScreenLink(screens_.alerts), ScreenLink(screens_.cuePages));
    cueCommands_ = std::make_unique<CueCommands>(show_, state_.selection, engine_, *output_,
        CueCommands::Screens{ScreenLink(screens_.cuePages), ScreenLink(screens_.mainWindow), ScreenLink(screens_.mixer),
            ScreenLink(screens_.trackDetail), ScreenLink(screens_.alerts)});
    trackList_ = std::make_unique<TrackListCommands>(show_, state_.selection,
        TrackListCommands::Screens{ScreenLink(screens_.mixer), ScreenLink(screens_.mainWindow),
            ScreenLink(screens_.cuePages), ScreenLink(screens_.trackList)});
    coverFlow_ = std::make_unique<CoverFlowCommands>(show_, state_, engine_,
        CoverFlowCommands::Screens{
            ScreenLink(screens_.coverFlow), ScreenLink(screens_.cuePages), ScreenLink(screens_.mainWindow)});
    confirmations_ = std::make_unique<ShowConfirmations>(show_, state_.selection, engine_, *output_, *coverFlow_,
        ShowConfirmations::Screens{ScreenLink(screens_.mixer), ScreenLink(screens_.cuePages),
            ScreenLink(screens_.mainWindow), ScreenLink(screens_.alerts), ScreenLink(screens_.trackList),
            ScreenLink(screens_.trackDetail), ScreenLink(screens_.stackPlay)});
    gestures_ = std::make_unique<GestureCommands>(show_, state_.selection, engine_, *output_, *coverFlow_, remote,
        GestureCommands::Screens{ScreenLink(screens_.gesturePad), ScreenLink(screens_.stackPlay),
            ScreenLink(screens_.coverFlow), ScreenLink(screens_.trackDetail), ScreenLink(screens_.mainWindow)});
    projects_ = std::make_unique<ProjectStore>(show_, state_.selection, engine_, *coverFlow_,
        ProjectStore::Screens{ScreenLink(screens_.mixer), ScreenLink(screens_.cuePages),
            ScreenLink(screens_.mainWindow), ScreenLink(screens_.alerts), ScreenLink(screens_.stackPlay),
            ScreenLink(screens_.trackList), ScreenLink(screens_.trackDetail), ScreenLink(screens_.status)});
    lifecycle_ = makeLifecycle();
    ShowClipboardOwner& clipboardOwner = *this;
    clipboard_ = std::make_unique<ShowClipboard>(clipboardOwner, show_, state_.selection, engine_,
        ShowClipboard::Commands{*output_, *cueCommands_, *coverFlow_},
        ShowClipboard::Screens{
            ScreenLink(screens_.mixer), ScreenLink(screens_.cuePages), ScreenLink(screens_.mainWindow)});
    commands_ = std::make_unique<CommandDispatcher>(show_, engine_, remote, remoteScreens());
    osc_ = std::make_unique<OSCInputController>(show_, engine_, remote, remoteScreens());
    subscribeAtCreation();
}

std::unique_ptr<ApplicationLifecycle> OstrellaAppDelegate::makeLifecycle(
    Clock& clock, std::function<int()> reachability)
{
    ApplicationLifecycleOwner& owner = *this;
    return std::make_unique<ApplicationLifecycle>(owner,
        ApplicationLifecycle::Components{*projects_, engine_, state_, *output_, *coverFlow_, network_, *midi_},
        ApplicationLifecycle::Screens{ScreenLink(screens_.mainWindow), ScreenLink(screens_.cuePages),
            ScreenLink(screens_.coverFlow), ScreenLink(screens_.fileServer)},
        clock, std::move(reachability));
}

RemoteScreens OstrellaAppDelegate::remoteScreens() const
{
    return {ScreenLink(screens_.mainWindow), ScreenLink(screens_.mixer), ScreenLink(screens_.cuePages),
        ScreenLink(screens_.trackDetail), ScreenLink(screens_.coverFlow), ScreenLink(screens_.focusControl),
        ScreenLink(screens_.stackPlay), ScreenLink(screens_.midiStatus), ScreenLink(screens_.status),
        ScreenLink(screens_.midiLearnHost)};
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
    midi_->mapStore().createSaveDefaultMIDIMap();
    OutputState& output = engine_.state();
    output.outputEnabled = settings.boolForKey(SettingsKey::MasterOutputEnabled);
    state_.idleTimerDisabled = settings.boolForKey(SettingsKey::DisableIdleTimer);
    state_.wasConnectedBeforeSleep
        = settings.boolForKey(SettingsKey::NodeEnabled) || settings.boolForKey(SettingsKey::sACNEnabled);
    output.frameRate = SenderActivation::frameRateFromSetting(settings.integerForKey(SettingsKey::FPSPref));
}

void OstrellaAppDelegate::subscribeAtCreation()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    for (const Subscription& subscription : creationSubscriptions()) {
        const Handler handler = subscription.handler;
        center.addObserver(
            subscription.name, nullptr, [this, handler](const Notification& n) { handler(*this, n); }, this);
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
    screens_.audioTool = orHeadless(screens.audioTool, headless_);
    screens_.fileServer = orHeadless(screens.fileServer, headless_);
    screens_.documents = orHeadless(screens.documents, headless_);
    screens_.cuePictures = orHeadless(screens.cuePictures, headless_);
    screens_.midiStatus = orHeadless(screens.midiStatus, headless_);
    screens_.stackPlay = orHeadless(screens.stackPlay, headless_);
    screens_.midiLearnHost = orHeadless(screens.midiLearnHost, headless_);
    screens_.trackList = orHeadless(screens.trackList, headless_);
    screens_.valueEditor = orHeadless(screens.valueEditor, headless_);
    screens_.gesturePad = orHeadless(screens.gesturePad, headless_);
    engine_.setObserver(screens_.playback);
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

void OstrellaAppDelegate::createCueFromInput()
{
    artNet_.input().buildCueSceneForRecordedInput(nullptr);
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
    output_->loadCue(cue, false);
    const int lastPage = cuePages.numberOfTotalPages();
    mainWindow.setCuePageControlNumberOfPages(lastPage);
    mainWindow.setCuePageControlCurrentPage(lastPage);
    cuePages.setCurrentPage(lastPage);
}

void OstrellaAppDelegate::unlockCurrentEditableCue(const Notification&)
{
    const CuePtr& editable = show_.lastSelectedEditableCue;
    if (!editable || !editable->isLocked())
        return;
    editable->setIsLocked(false);
    // The overlay and the panel would otherwise keep refusing fader moves.
    screens_.mixer->setShowsLockedView(false);
    if (screens_.trackDetail->isShowing())
        screens_.trackDetail->setIsLocked(false);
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

void OstrellaAppDelegate::replaceCueInStackItems(const Notification& notification)
{
    if (const CuePtr* cue = cueOf(notification))
        show_.replaceCueInStackItems(*cue);
}
