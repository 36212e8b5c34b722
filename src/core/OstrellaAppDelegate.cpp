/*
 * Builds the console's components in the order they depend on each other, ties notification topics
 * to them through one table, and adds new cues to the show. A posted topic runs its row's handler,
 * which passes the work to a component or to a method here. Recording from the tracks ends in
 * addCueScene, which places the cue, refreshes the pages and may load it. The components share
 * show_, state_ and engine_ and are given links to the fields of screens_, which registerScreens
 * fills. Subscribing comes last in construction, because handlers use the components without
 * testing them.
 */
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
#include "remote/TrackDetailFollow.h"
#include "screens/CuePagesScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/TrackDetailScreen.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <array>
#include <cmath>
#include <mutex>

namespace {

// Hands the track a notification carries to the content bookkeeping; a null track is ignored.
template <void (CueContentSync::*work)(const TrackPtr&)>
void forwardTrack(OstrellaAppDelegate& controller, const TrackPtr& track)
{
    // The method is a template argument, so each instantiation is a plain function that fits a
    // table row. Being outside the class, it goes through show(), where the lambdas in the table
    // use the members directly.
    if (track)
        (controller.show().contentSync().*work)(track);
}

using StackItemPtr = std::shared_ptr<QTXOstrellaCueStackItem>;

// Answers a notification by doing nothing: the handlers the console keeps empty.
void ignore(OstrellaAppDelegate&)
{
}
} // namespace

// Needs no instance: a row is given the delegate as its first argument when a notification
// arrives, so the same rows serve whichever delegate subscribes.
std::span<const OstrellaAppDelegate::Subscription> OstrellaAppDelegate::creationSubscriptions()
{
    using D = OstrellaAppDelegate;
    // A row binds a topic straight to the component that does the work, or to a handler of the
    // controller's own. The work takes the topic's payload, nothing, or the whole Notification
    // where a component reads the envelope itself; `ignore` answers by doing nothing.
    using Sync = CueContentSync;
    // Built on the first call and kept to the end of the program, which the returned span relies
    // on. The count has to change with the rows: one row too many does not compile, and a spare
    // element would be walked by subscribeAtCreation like any other.
    static const std::array<Subscription, 121> subscriptions{{
        {NotificationName::ReloadMasterView, &D::reloadMasterViewController},
        {NotificationName::WillRotateUIAnimated, &D::willRotateUIAnimated},
        {NotificationName::UnlockCurrentEditableCue, &D::unlockCurrentEditableCue},
        {NotificationName::ArtNetPollDidReply,
            [](D& d, const ArtNetNodeEntryList& nodes) { d.network_.artNetPollDidReply(nodes); }},
        {NotificationName::MasterNodeEnabledDidChange, [](D& d) { d.network_.nodeEnabledDidChange(); }},
        {NotificationName::sACNEnabledDidChange, [](D& d) { d.network_.sACNEnabledDidChange(); }},
        {NotificationName::PassthroughEnabledDidChange, [](D& d) { d.network_.passthroughEnabledDidChange(); }},
        {NotificationName::sACNOutUniverseDidChange, [](D& d) { d.network_.sACNOutPortAddressDidChange(); }},
        {NotificationName::sACNOutUniversePriorityDidChange, [](D& d) { d.network_.sACNOutPortPriorityDidChange(); }},
        {NotificationName::ArtNetSubnetDidChange, [](D& d) { d.network_.subnetDidChange(); }},
        {NotificationName::ArtNetInPortAddressDidChange, [](D& d) { d.network_.inPortAddressDidChange(); }},
        {NotificationName::ArtNetPortAddressDidChange, [](D& d) { d.network_.outPortAddressDidChange(); }},
        {NotificationName::UpdateCueScenePageControl, &D::updateCueScenePageControl},
        {NotificationName::MarkColorDataDirty, [](D& d) { d.show_.cueContent().markCueDataDirty(); }},
        {NotificationName::MarkCueDataDirty, [](D& d) { d.show_.cueContent().markCueDataDirty(); }},
        {NotificationName::MarkSelectedEditableCueDirty, &D::markSelectedEditableCueDirty},
        {NotificationName::FPSDidChange, [](D& d) { d.network_.fpsDidChange(); }},
        {NotificationName::ArtNetNodeNameDidChange, [](D& d) { d.network_.nodeNameDidChange(); }},
        {NotificationName::OutputDataDidChange, [](D& d) { d.output_->outputDataDidChange(); }},
        {NotificationName::OutputDataDidChangeFromFader, [](D& d) { d.output_->outputDataDidChangeFromFader(); }},
        {NotificationName::ArtNetDMXInputDataChange, [](D& d) { d.artNet_.input().inputDataDidUpdate(); }},
        {NotificationName::MasterNodeInputEnabledDidChange, [](D& d) { d.network_.nodeInputEnabledDidChange(); }},
        {NotificationName::MasterNodeOutputEnabledDidChange, [](D& d) { d.network_.nodeOutputEnabledDidChange(); }},
        {NotificationName::LoadItemsFromFile, &D::loadItemsFromFile},
        {NotificationName::LoadOtherDocumentFromFile, &D::loadOtherDocumentFromFile},
        {NotificationName::SaveItemsToFile, &D::saveItemsToFile},
        {NotificationName::PowerSavingChoiceDidChange, [](D& d) { d.network_.changeSavePowerSettings(); }},
        {NotificationName::FileServerModeDidStart, [](D& d) { d.network_.turnFileServerOn(); }},
        {NotificationName::DMXValueDisplayChange, &D::valueDisplayChange},
        {NotificationName::MixerViewDoesNeedUpdate, [](D& d) { d.screens_.mixer->updateTrackInfo(); }},
        {NotificationName::FileServerModeDidEnd, [](D& d) { d.network_.turnFileServerOff(); }},
        {NotificationName::UnFreezeCueData, &D::unfreezeCueData},
        {NotificationName::FreezeCueData, &D::freezeCueData},
        {NotificationName::BuildCueSceneForTracks, &D::buildCueSceneForTracks},
        {NotificationName::BuildCueSceneForTracksWithDefaultName, &D::addCueFromTracksWithNextAvailableName},
        {NotificationName::BuildCueSceneFromInput, &D::createCueFromInput},
        {NotificationName::ReRecordInputForCue, &D::reRecordInputForCue},
        {NotificationName::OpenStartColorPicker, &D::openStartColorPicker},
        {NotificationName::OpenEndColorPicker, &D::openEndColorPicker},
        {NotificationName::StartCueStackPlayback, [](D& d) { d.engine_.startStackPlayback(d.show_.playbackStacks); }},
        {NotificationName::StopCueStackPlayback, &D::stopStackPlayback},
        {NotificationName::ForwardInCueStack, [](D& d) { d.engine_.forwardInCueStack(d.show_.playbackStacks); }},
        {NotificationName::BackwardInCueStack, [](D& d) { d.engine_.backwardInCueStack(d.show_.playbackStacks); }},
        {NotificationName::ResetCueStackPlayback,
            [](D& d) { d.engine_.resetPositionInCueStack(d.show_.playbackStacks); }},
        {NotificationName::ResetAllCueStacksPlayback,
            [](D& d) { d.engine_.resetAllCueStacksPlayback(d.show_.playbackStacks); }},
        {NotificationName::CueStackPlaybackSelectionIndexChange, &D::changeCueStackSelectionIndex},
        {NotificationName::PlayStackSelectionIndexChange, &D::changePlayStackSelectionIndex},
        {NotificationName::UpdateMultiStackImageCache, &D::stackItemsDidChange},
        {NotificationName::PlaybackLoopModeChange, [](D& d) { d.engine_.loopModeDidChange(d.show_.playbackStacks); }},
        {NotificationName::OpenCoverFlow, &D::enterFlowCoverMode},
        {NotificationName::UpdateCoverFlow, &D::updateCoverFlow},
        {NotificationName::CueOrderDidChange, [](D& d) { d.coverFlow_->resetCoverFlow(); }},
        {NotificationName::StartPlaybackProgressUpdateTimer, [](D& d) { d.output_->startProgressTimer(); }},
        {NotificationName::StopPlaybackProgressUpdateTimer, [](D& d) { d.output_->stopProgressTimer(); }},
        {NotificationName::StartTransitionProgressUpdateTimer, [](D& d) { d.output_->startTransitionProgressTimer(); }},
        {NotificationName::StopTransitionProgressUpdateTimer, [](D& d) { d.output_->stopTransitionProgressTimer(); }},
        {NotificationName::ReplaceCueInStackItems, &D::replaceCueInStackItems},
        {NotificationName::UpdateChannelCount, &D::updateChannelCount},
        {NotificationName::MixEditTrackPower, &D::mixerEditTrackPower},
        {NotificationName::MixEditTrackXPower, &D::mixerEditTrackXPower},
        {NotificationName::MixEditTrackYPower, &D::mixerEditTrackYPower},
        {NotificationName::ViewGroupDoubleTap, &D::groupDidDoubleTap},
        {NotificationName::OpenSoundControl, &D::openSoundControl},
        {NotificationName::OpenFocusControl, &D::openFocusControl},
        {NotificationName::ViewCueSceneDetail, &D::viewCueSceneDetail},
        {NotificationName::MainWindowDidRotate, ignore},
        {NotificationName::DeleteFromMixer, &D::deleteFromMixer},
        {NotificationName::DeleteFromCueScenes, &D::deleteFromCueScenes},
        {NotificationName::LoadCueSceneFromOutputController, &D::loadCueSceneFromOutputController},
        {NotificationName::SoloTrack, [](D& d, const TrackPtr& track) { d.output_->soloTrack(track); }},
        {NotificationName::UnSoloTrack, [](D& d, const TrackPtr& track) { d.output_->unSoloTrack(track); }},
        {NotificationName::TrackDidBlackout, ignore},
        {NotificationName::AddTrackLevelforXY, forwardTrack<&Sync::addTrackLevelforXY>},
        {NotificationName::AddTrackLevelforPower, forwardTrack<&Sync::addTrackLevelforPower>},
        {NotificationName::InsertTrackLevelforXY, forwardTrack<&Sync::insertTrackLevelforXY>},
        {NotificationName::InsertTrackLevelforPower, forwardTrack<&Sync::insertTrackLevelforPower>},
        {NotificationName::RemoveTrackLevelforXY, forwardTrack<&Sync::removeTrackLevelforXY>},
        {NotificationName::DeleteTrackLevelforXY, forwardTrack<&Sync::deleteTrackLevelforXY>},
        {NotificationName::DeleteTrackLevelforPower, forwardTrack<&Sync::deleteTrackLevelforPower>},
        {NotificationName::RemoveTrackColorData, forwardTrack<&Sync::removeTrackColorData>},
        {NotificationName::AddTrackColorData, forwardTrack<&Sync::addTrackColorData>},
        {NotificationName::InsertTrackColorData, forwardTrack<&Sync::insertTrackColorData>},
        {NotificationName::FaderRangeRemappingTookPlace, &D::faderRangeRemappingTookPlace},
        {NotificationName::GestureSwipeLeft, &D::gestureSwipeLeft},
        {NotificationName::GestureSwipeRight, &D::gestureSwipeRight},
        {NotificationName::GestureSwipeUp, &D::gestureSwipeUp},
        {NotificationName::GestureSwipeDown, &D::gestureSwipeDown},
        {NotificationName::GestureDoubleTap, &D::gestureDoubleTap},
        {NotificationName::GesturePinchedIn, [](D& d) { d.gestures_->pinchIn(); }},
        {NotificationName::GesturePinchedOut, &D::gesturePinchOut},
        {NotificationName::VideoOutPrefDidChange, &D::externalScreenDidUpdate},
        {NotificationName::AddNewCuesFromPastedStack,
            [](D& d, const StackPtr& stack) { d.clipboard_->addNewCuesFromPastedStack(stack); }},
        {NotificationName::AddNewCuesFromPastedCue,
            [](D& d, const StackItemPtr& item) { d.clipboard_->addNewCueFromPastedCue(item); }},
        {NotificationName::FixturePresetNeedsReading, &D::loadFixtureFromFile},
        {NotificationName::DMXGridChanneltypeChange, &D::channelTypeDialogue},
        {NotificationName::TrackDetailsViewNeedReresh, &D::trackDetailsViewNeedReresh},
        {NotificationName::FixturePresetAdded, &D::removeSaveFixturePopUp},
        {NotificationName::MixerDoubleTapTrack, &D::mixerTrackDoubleTapped},
        {NotificationName::LoadVizDataFromFile, &D::loadVizDataFromFile},
        {NotificationName::WYSIWYGContentsDidChange, &D::WYSIWYGContentsDidChange},
        {MIDIMapStore::kSelectedMapDidChangeNotification, [](D& d) { d.midi_->mapStore().loadSelectedMIDIMap(); }},
        {MIDILearnAssignments::kUpdateSelectedMapNotification,
            [](D& d) { d.midi_->mapStore().updateSelectedMIDIMap(); }},
        {NotificationName::CreateNewMIDIMap, &D::createNewMIDIMap},
        {NotificationName::GlobalMIDILearnDidEnable, &D::globalMIDILearnDidEnable},
        {NotificationName::SingleMIDILearnDidEnable, &D::singleMIDILearnDidEnable},
        {NotificationName::StackPlaybackMIDILearnDidEnable, &D::stackPlaybackMIDILearnDidEnable},
        {NotificationName::MIDIMapNeedsReset, [](D& d) { d.midi_->mapStore().resetDefaultMIDIMap(); }},
        {NotificationName::InputControlLearnPopupShouldOpen, &D::popupInputControlLearnView},
        {NotificationName::InputControlLearnPopupShouldOpenInDetailView, &D::popupInputControlLearnDetailView},
        {NotificationName::InputControlEndColorLearnPopupShouldOpenInDetailView,
            &D::popupInputControlLearnEndColorDetailView},
        {NotificationName::InputControlStartColorLearnPopupShouldOpenInDetailView,
            &D::popupInputControlLearnStartColorDetailView},
        {NotificationName::InputControlXYComboLearnPopupShouldOpenInDetailView,
            &D::popupInputControlLearnXYComboDetailView},
        {NotificationName::InputControlExtrasLearnPopupShouldOpenInDetailView,
            &D::popupInputControlLearnExtrasDetailView},
        {QNMIDIManager::kSetupChangeNotification, [](D& d) { d.midi_->midiSetupChanged(); }},
        {NotificationName::MidiSourceDidChange, [](D& d) { d.midi_->midiSourceDidChange(); }},
        {NotificationName::iPodControlsPrefDidChange, &D::iPodControlsPrefDidChange},
        {NotificationName::iPodRemoteControlReceived, &D::remoteControlReceived},
        {NotificationName::MIDIMapChannelDependentChange, [](D& d) { d.midi_->midiMapChannelDependentDidChange(); }},
        {NotificationName::StacksPopUpBPM, &D::popUpBPM},
        {NotificationName::OSCOutputModeDidChange, ignore},
        {NotificationName::TVOutSafeModePrefDidChange, &D::tvOutSafeModePrefDidChange},
    }};
    return subscriptions;
}

void OstrellaAppDelegate::initialize()
{
    // However many delegates a process makes, the defaults are registered once. If two threads
    // arrive together, call_once makes the second wait until the registration is done.
    static std::once_flag once;
    std::call_once(once, SettingsDefaults::registerInStandardStore);
}

// Members are initialised in the order of their declaration, not of this list, so engine_, show_
// and state_ have to be declared before the members built from them, and artNet_ before network_.
// The lambdas capture only `this` and look up the cue name or the learn mode when they are called.
OstrellaAppDelegate::OstrellaAppDelegate()
    : headlessWindow_(engine_.state(), [this] { return inMIDILearnMode(); })
    , showScreens_(show_, ScreenLink(screens_.mixer), ScreenLink(screens_.mainWindow))
    , artNet_(engine_.senders(), FirstRunInstaller::current().version, state_.dmxInputData, state_.inputChannels,
          {[this] { return show_.nextAvailableCueName(); }, [this](const CuePtr& cue) { addCueScene(cue); }})
    , network_(*this, engine_, artNet_, state_, PasswordStore::standard(),
          {ScreenLink(screens_.status), ScreenLink(screens_.networkStatus), ScreenLink(screens_.inputMonitor)})
{
    // The registered defaults have to be in place before runCreationSequence reads the settings.
    initialize();
    // Even an empty set fills two fields: the main window becomes the headless one and the alerts
    // go to the log. The links made below can therefore be handed out before real screens are
    // registered.
    registerScreens(Screens());
    show_.setViews(showScreens_);
    // make_unique converts its arguments outside this class, where a base that is not public could
    // not be reached. Binding the reference here does the conversion inside it; `clipboardOwner`
    // below and `owner` in makeLifecycle work the same way.
    RemoteControlOwner& remote = *this;
    // Has to exist before runCreationSequence, which goes straight to its map store.
    midi_ = std::make_unique<MIDIInputController>(show_, engine_, remote, remoteScreens());
    runCreationSequence();
    // output_ and then coverFlow_ come ahead of the command objects, which are given references to
    // them. Moving one of those further up would dereference a unique_ptr that is still null.
    output_ = std::make_unique<OutputController>(show_, state_.selection, engine_, ScreenLink(screens_.mixer),
        ScreenLink(screens_.mainWindow), ScreenLink(screens_.alerts), ScreenLink(screens_.cuePages));
    coverFlow_ = std::make_unique<CoverFlowCommands>(show_, state_, engine_,
        CoverFlowCommands::Screens{
            ScreenLink(screens_.coverFlow), ScreenLink(screens_.cuePages), ScreenLink(screens_.mainWindow)});
    cueCommands_ = std::make_unique<CueCommands>(show_, state_.selection, engine_, *output_, *coverFlow_,
        CueCommands::Screens{ScreenLink(screens_.cuePages), ScreenLink(screens_.mainWindow), ScreenLink(screens_.mixer),
            ScreenLink(screens_.trackDetail), ScreenLink(screens_.alerts)});
    trackList_ = std::make_unique<TrackListCommands>(show_, state_.selection,
        TrackListCommands::Screens{ScreenLink(screens_.mixer), ScreenLink(screens_.mainWindow),
            ScreenLink(screens_.cuePages), ScreenLink(screens_.trackList)});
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
    // Can only follow projects_, output_, coverFlow_ and midi_, all of which makeLifecycle
    // dereferences.
    lifecycle_ = makeLifecycle();
    ShowClipboardOwner& clipboardOwner = *this;
    // Takes cueCommands_ besides output_ and coverFlow_, so it has to stay below all three.
    clipboard_ = std::make_unique<ShowClipboard>(clipboardOwner, show_, state_.selection, engine_,
        ShowClipboard::Commands{*output_, *cueCommands_, *coverFlow_},
        ShowClipboard::Screens{
            ScreenLink(screens_.mixer), ScreenLink(screens_.cuePages), ScreenLink(screens_.mainWindow)});
    // The dispatcher and the OSC input are given the same show, engine, owner and set of screens
    // as midi_ above.
    commands_ = std::make_unique<CommandDispatcher>(show_, engine_, remote, remoteScreens());
    osc_ = std::make_unique<OSCInputController>(show_, engine_, remote, remoteScreens());
    // Kept last because rows dereference output_, coverFlow_, gestures_, clipboard_ and midi_
    // without a test. A notification posted while the delegate is still being built finds none of
    // its handlers registered yet.
    subscribeAtCreation();
}

// Only builds the object; the constructor is what stores it in lifecycle_. The clock and the
// reachability function are parameters, so a caller can pass its own, while the constructor leaves
// both to their defaults. The components it dereferences must already exist.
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

// Makes the one set of links that midi_, commands_ and osc_ are each given. The values are matched
// to RemoteScreens by position, so the order here has to follow that type.
RemoteScreens OstrellaAppDelegate::remoteScreens() const
{
    return {ScreenLink(screens_.mainWindow), ScreenLink(screens_.mixer), ScreenLink(screens_.cuePages),
        ScreenLink(screens_.trackDetail), ScreenLink(screens_.coverFlow), ScreenLink(screens_.focusControl),
        ScreenLink(screens_.stackPlay), ScreenLink(screens_.midiStatus), ScreenLink(screens_.status),
        ScreenLink(screens_.midiLearnHost)};
}

OstrellaAppDelegate::~OstrellaAppDelegate()
{
    // The handlers captured `this` and must not outlive it. subscribeAtCreation passed `this` as
    // the observer of each row, which is what lets one call take them all back.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Fields not set here start at the values they are declared with (ShowData, ControllerState,
// the engine's OutputState, the MIDI input's own). Creation makes no window, timer, thread,
// sender or MIDI connection.
void OstrellaAppDelegate::runCreationSequence()
{
    UserDefaults& settings = UserDefaults::standard();
    // A host name stored by an earlier run is dropped at each start, so it does not carry over.
    settings.removeObjectForKey(SettingsKey::OSCOutputHostName);
    midi_->mapStore().createSaveDefaultMIDIMap();
    OutputState& output = engine_.state();
    output.outputEnabled = settings.boolForKey(SettingsKey::MasterOutputEnabled);
    state_.idleTimerDisabled = settings.boolForKey(SettingsKey::DisableIdleTimer);
    // Comes from the settings and not from a live connection: at the start, either of the two
    // being enabled is enough to make it true.
    state_.wasConnectedBeforeSleep
        = settings.boolForKey(SettingsKey::NodeEnabled) || settings.boolForKey(SettingsKey::sACNEnabled);
    // The stored integer is not taken as the rate itself; frameRateFromSetting turns the
    // preference into the rate the engine gets.
    output.frameRate = SenderActivation::frameRateFromSetting(settings.integerForKey(SettingsKey::FPSPref));
}

// The lambda passes the whole Notification on, and the row's handler turns it into the arguments
// that its function takes.
void OstrellaAppDelegate::subscribeAtCreation()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The table is static: each observer keeps a reference to its row.
    for (const Subscription& subscription : creationSubscriptions())
        center.addObserver(
            subscription.name, nullptr,
            [this, &subscription](const Notification& n) { subscription.handler(*this, n); }, this);
}

// Works on a delegate that is already built: the fields of screens_ are assigned in place and no
// component is made again, so the components depend on their links to those fields. The fallbacks
// keep mainWindow and alerts from being null when none is passed in.
void OstrellaAppDelegate::registerScreens(const Screens& screens)
{
    screens_ = screens;
    screens_.mainWindow = screens.mainWindow ? screens.mainWindow : &headlessWindow_;
    screens_.alerts = &LoggedAlerts::presenterFor(screens.alerts);
    // The observer and the monitor are handed over directly and not through a link, so both have
    // to be set again at each registration.
    engine_.setObserver(screens_.playback);
    artNet_.input().setMonitor(&*screens_.inputMonitor);
}

void OstrellaAppDelegate::removeItemFromMixerView(const TrackPtr& track)
{
    show_.contentSync().removeItemFromMixerView(track);
    // Cleared whichever track was removed, so the selection does not go on holding a track that
    // has left the mixer.
    state_.selection.itemToDelete = nullptr;
}

void OstrellaAppDelegate::tableViewMoveRowAtIndexPath(int fromRow, int toRow)
{
    // The selected group goes along with the row numbers, which alone do not say which list they
    // count in.
    show_.contentSync().tableViewMoveRowAtIndexPath(fromRow, toRow, state_.selection.currentSelectedGroup);
}

void OstrellaAppDelegate::addCueFromTracksWithNextAvailableName()
{
    // Goes through the notification and not a direct call: the table's row for this topic runs
    // buildCueSceneForTracks with the name, as it does for a name posted from elsewhere.
    NotificationCenter::defaultCenter().post(NotificationName::BuildCueSceneForTracks, show_.nextAvailableCueName());
}

void OstrellaAppDelegate::createCueFromInput()
{
    // The constructor gave artNet_ two callbacks, one that asks for the next free cue name and one
    // that hands a cue to addCueScene.
    artNet_.input().buildCueSceneForRecordedInput();
}

// Places a cue in the show, brings the pages and the page control up to date and announces the
// change. It then loads the cue if the setting asks for new cues to be selected or if the show has
// no other. A null cue changes nothing.
void OstrellaAppDelegate::addCueScene(const CuePtr& cue)
{
    if (!cue)
        return;
    CuePagesScreen& cuePages = *screens_.cuePages;
    MainWindowScreen& mainWindow = *screens_.mainWindow;
    // True means that the cue took the place of one already in the list: the notification has the
    // stacks swap it in their items, and the pages are given the whole list again. Otherwise it is
    // new, and one added item is enough.
    if (show_.placeCueScene(cue)) {
        NotificationCenter::defaultCenter().post(NotificationName::ReplaceCueInStackItems, cue);
        cuePages.setItems(show_.cueScenes);
    } else {
        cuePages.addItem(cue);
    }
    state_.selection.loadedCueName = QString();
    mainWindow.setCuePageControlNumberOfPages(cuePages.numberOfTotalPages());
    const double width = cuePages.contentWidth();
    // Rounds the scroll position to the nearest page, counted from 0. With a width of 320 and
    // offset 0, (0 - 160) / 320 is -0.5, floor gives -1 and adding 1 gives page 0; a bare int cast
    // would cut -0.5 to 0 and end on page 1. Offset 479 still gives page 1, and 480, half way,
    // gives page 2. A width of 0 skips the division.
    const int page = width > 0 ? int(std::floor((cuePages.contentOffsetX() - width / 2) / width)) + 1 : 0;
    mainWindow.setCuePageControlCurrentPage(page);
    cuePages.setCurrentPage(page);
    // The neighbours are loaded along with the page itself. On page 0 the loop starts at -1, so
    // loadScrollViewWithPage has to accept numbers outside the range of pages.
    for (int loaded = page - 1; loaded <= page + 1; ++loaded)
        cuePages.loadScrollViewWithPage(loaded);
    show_.views().showContentChanged(true);
    // Posted ahead of the early return below, so the change is announced whether or not the cue is
    // then loaded.
    NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);

    // With the setting off, a second or later cue is only added. A cue that is alone in the show
    // passes this test and is loaded even then.
    if (!UserDefaults::standard().boolForKey(SettingsKey::AutoSelectNewCues) && show_.cueScenes.size() > 1)
        return;
    // CueRecall reads an inactive recalled cue as a request to fade to black, so the flag is set
    // before the load.
    cue->setIsActive(true);
    output_->loadCue(cue, false);
    const int lastPage = cuePages.numberOfTotalPages();
    mainWindow.setCuePageControlNumberOfPages(lastPage);
    mainWindow.setCuePageControlCurrentPage(lastPage);
    cuePages.setCurrentPage(lastPage);
}

// A pad can still be tapped while the track detail slides in and the cue pages slide out: an
// open detail follows the cue it now edits.
void OstrellaAppDelegate::loadCueSceneFromOutputController(const CuePtr& cue)
{
    // A copy and not a reference: loading can change the field, and the comparison below needs the
    // cue that was edited before.
    const CuePtr edited = show_.lastSelectedEditableCue;
    output_->loadCueScene(cue);
    // The cover flow follows every load, while the track detail below follows only when it is open
    // and the edited cue has become another one.
    coverFlow_->followLoadedCue(cue, false);
    if (show_.lastSelectedEditableCue != edited && screens_.trackDetail->isShowing())
        TrackDetailFollow::followEditableCue(
            *screens_.trackDetail, *screens_.mainWindow, show_.lastSelectedEditableCue, inMIDILearnMode());
}

// Without an edited cue, or with one that is not locked, this does nothing and announces nothing.
// The lock is taken off before the notification is posted, so its observers find the cue already
// open.
void OstrellaAppDelegate::unlockCurrentEditableCue()
{
    const CuePtr& editable = show_.lastSelectedEditableCue;
    if (!editable || !editable->isLocked())
        return;
    editable->setIsLocked(false);
    NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);
    // The overlay and the panel would otherwise keep refusing fader moves.
    screens_.mixer->setShowsLockedView(false);
    if (screens_.trackDetail->isShowing())
        screens_.trackDetail->setIsLocked(false);
}

void OstrellaAppDelegate::markSelectedEditableCueDirty()
{
    // Without an edited cue there is nothing to mark, and the notification passes without effect.
    if (show_.lastSelectedEditableCue)
        show_.lastSelectedEditableCue->setIsDirty(true);
}

void OstrellaAppDelegate::buildCueSceneForTracks(const QString& name)
{
    // The result is passed on untested, since addCueScene itself returns at once on null.
    addCueScene(show_.cueContent().recordCueFromTracks(name));
}

// Answers the notification that addCueScene posts when a cue took another's place; a null cue is
// ignored.
void OstrellaAppDelegate::replaceCueInStackItems(const CuePtr& cue)
{
    if (cue)
        show_.replaceCueInStackItems(cue);
}
