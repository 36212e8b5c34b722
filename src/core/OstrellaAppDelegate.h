#pragma once

#include "core/ControllerState.h"
#include "core/HeadlessScreens.h"
#include "core/ShowClipboard.h"
#include "core/ShowScreens.h"
#include "core/screens/Screens.h"
#include "show/ShowData.h"
#include "engine/OutputEngine.h"
#include "net/ArtNetNetwork.h"
#include "net/SenderActivation.h"
#include "platform/foundation/Notification.h"
#include "remote/RemoteControlOwner.h"

#include <QLatin1String>
#include <QUrl>

#include <memory>

#include <span>

class ApplicationLifecycle;
class CommandDispatcher;
class OSCClient;
class OSCInputController;
class MIDIInputController;
class QTXOSCMessage;
class OutputController;
class ProjectStore;
struct RemoteScreens;

// The application controller: owns the show and the output engine, registers the settings
// defaults and answers the notification bus. The rest of the program talks to it; the work
// of each subsystem lives in that subsystem's component, which the controller owns and
// forwards to. It runs without screens: they register at launch (registerScreens).
class OstrellaAppDelegate : private SenderActivationOwner, private RemoteControlOwner {
public:
    using Handler = void (OstrellaAppDelegate::*)(const Notification&);
    struct Subscription {
        QLatin1String name;
        Handler handler;
    };

    // The names the controller subscribes to at creation, each with its handler, in order.
    static std::span<const Subscription> creationSubscriptions();
    // Registers the settings defaults; runs once per process, before the first controller.
    static void initialize();

    OstrellaAppDelegate();
    ~OstrellaAppDelegate() override;
    OstrellaAppDelegate(const OstrellaAppDelegate&) = delete;
    OstrellaAppDelegate& operator=(const OstrellaAppDelegate&) = delete;

    ShowData& show() { return show_; }
    OutputEngine& engine() { return engine_; }
    // The output, cue and stack commands that need the show (mode, master level, blackout,
    // solo, cue recall and stepping).
    OutputController& output() { return *output_; }
    ControllerState& state() { return state_; }
    // The Art-Net node (artnetMasterNode), the nodes that answered its poll (artnetNodeList)
    // and the DMX input.
    ArtNetNetwork& artNet() { return artNet_; }
    // The senders' activation, the network status and the output settings (sACNMasterNode,
    // localWiFiConnectionStatus).
    SenderActivation& network() { return network_; }
    // The learned maps, the MIDI sources and what each message does.
    MIDIInputController& midi() { return *midi_; }
    void registerScreens(const Screens& screens);
    // The screens registered, a do-nothing one in each slot left empty.
    const Screens& screens() const { return screens_; }
    ProjectStore& projects() { return *projects_; }
    ApplicationLifecycle& lifecycle() { return *lifecycle_; }
    ShowClipboard& clipboard() { return *clipboard_; }

    // The application's life (ApplicationLifecycle), called on the main thread.
    bool didFinishLaunchingWithOptions(const QUrl& launchUrl = {});
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationWillTerminate();

    // Project files and first-run installs (ProjectStore, FirstRunInstaller).
    void autosave();
    void loadAutosave();
    void copyExampleProjects();
    void copyFactoryFixtures();

    // What the application's life asks of the subsystems. Each body lives in the file named
    // for its subsystem; an empty one is work still to come.
    // OstrellaAppDelegateNetwork.cpp: starts the Art-Net node, the sACN sender and the OSC
    // input as the settings say.
    void activateArtNet();
    void startReachabilityMonitoring();
    // Acts on a connected Art-Net node only.
    void setArtNetNodeInBackgroundMode(bool inBackground);
    // Stops and releases the Art-Net node and the sACN sender; returns whether one of them
    // was connected, nothing when there was neither.
    std::optional<bool> stopAndReleaseSenders();
    // OstrellaAppDelegateEngine.cpp.
    void stopOutputTimer() override;
    // OstrellaAppDelegateRemote.cpp.
    void startMIDI();
    void reloadSelectedMIDIMap();
    void saveSelectedMIDIMap();
    void shutDownMIDIAccessory();
    void subscribeOSCInput();
    void unsubscribeOSCInput();
    void releaseOSCInputService() override;
    // OstrellaAppDelegateScreens.cpp: audio input and file sharing come with their screens.
    void startAudio();
    void turnOffFileSharing();
    void checkAndCopyProjectsFromRootFolder();
    // Takes the cue out of the cue list and its button off the cue pages.
    void removeItemFromCueSceneMasterView(const CuePtr& cue);
    // Rebuilds the cover flow of cue pictures on the external display.
    void resetCoverFlow();

    // Flattened track index.
    int indexOfTrackObject(const TrackPtr& track) const { return show_.indexOfTrackObject(track); }
    TrackPtr trackObjectAtIndex(int index) const { return show_.trackObjectAtIndex(index); }
    int totalNumberOfTracks() const { return show_.totalNumberOfTracks(); }
    int totalNumberOfGroups() const { return show_.totalNumberOfGroups(); }
    int numberOfCurrentTracks() const { return show_.numberOfCurrentTracks(); }

    // Cue per-track content.
    void updateLevelDataForCue(const CuePtr& cue) { show_.cueContent().updateLevelDataForCue(cue); }
    void updateTrackDataForCue(const CuePtr& cue) { show_.cueContent().updateTrackDataForCue(cue); }
    void updateTrackLevelsForCue(const CuePtr& cue, bool force) { show_.cueContent().updateTrackLevelsForCue(cue, force); }
    void updateDataForAllCueScenes() { show_.cueContent().updateDataForAllCueScenes(); }
    void loadCueSceneWithoutOutput(const CuePtr& cue) { show_.cueContent().loadCueSceneWithoutOutput(cue); }

    // Cue content kept in step with track edits.
    void addMixerContentForTrack(const TrackPtr& track) { show_.contentSync().addMixerContentForTrack(track); }
    void addAndShiftMixerContentRight(const TrackPtr& track) { show_.contentSync().addAndShiftMixerContentRight(track); }
    void addTrackToCues(const TrackItem& item) { show_.contentSync().addTrackToCues(item); }
    void deleteAndShiftMixerContentLeft(const TrackPtr& track) { show_.contentSync().deleteAndShiftMixerContentLeft(track); }
    void removeItemFromMixerView(const TrackPtr& track);
    void moveTrackTableContent(const TrackPtr& track, int from, int to) { show_.contentSync().moveTrackTableContent(track, from, to); }
    void tableViewMoveRowAtIndexPath(int fromRow, int toRow);

    // The edit menu (ShowClipboard).
    void copy() { clipboard_->copy(); }
    void cut(ShowClipboard::Sender sender) { clipboard_->cut(sender); }
    void paste() { clipboard_->paste(); }
    bool canPerformAction(ShowClipboard::Action action) const { return clipboard_->canPerformAction(action); }

    // Cue creation and naming.
    void addCueFromTracksWithNextAvailableName();
    void addCueFromTracksWithNextAvaiableName() { addCueFromTracksWithNextAvailableName(); }
    void addCueScene(const CuePtr& cue);

    // Handlers of the show data (OstrellaAppDelegate.cpp).
    void unlockCurrentEditableCue(const Notification& notification);
    void markColorDataDirty(const Notification& notification);
    void markCueDataDirty(const Notification& notification);
    void markSelectedEditableCueDirty(const Notification& notification);
    void buildCueSceneForTracks(const Notification& notification);
    void buildCueSceneForTracksWithDefaultName(const Notification& notification);
    void replaceCueInStackItems(const Notification& notification);
    void addTrackLevelforXY(const Notification& notification);
    void addTrackLevelforPower(const Notification& notification);
    void insertTrackLevelforXY(const Notification& notification);
    void insertTrackLevelforPower(const Notification& notification);
    void removeTrackLevelforXY(const Notification& notification);
    void deleteTrackLevelforXY(const Notification& notification);
    void deleteTrackLevelforPower(const Notification& notification);
    void removeTrackColorData(const Notification& notification);
    void addTrackColorData(const Notification& notification);
    void insertTrackColorData(const Notification& notification);

    // Handlers whose work belongs to a subsystem's component: each body lives in the file
    // named for that subsystem and forwards to the component once it exists.
    // OstrellaAppDelegateProject.cpp: project files and the clipboard.
    void loadItemsFromFile(const Notification& notification);
    void saveItemsToFile(const Notification& notification);
    void addNewCuesFromPastedStack(const Notification& notification);
    void addNewCueFromPastedCue(const Notification& notification);
    // OstrellaAppDelegateEngine.cpp: output, cue loading, crossfades and stack playback.
    void outputDataDidChange(const Notification& notification);
    void outputDataDidChangeFromFader(const Notification& notification);
    void createTransitionFromCues(const Notification& notification);
    void startStackPlayback(const Notification& notification);
    void stopStackPlayback(const Notification& notification);
    void forwardInCueStack(const Notification& notification);
    void backwardInCueStack(const Notification& notification);
    void resetPositionInCueStack(const Notification& notification);
    void resetAllCueStacksPlayback(const Notification& notification);
    void changeCueStackSelectionIndex(const Notification& notification);
    void changePlayStackSelectionIndex(const Notification& notification);
    void loopModeDidChange(const Notification& notification);
    void startProgressTimer(const Notification& notification);
    void stopProgressTimer(const Notification& notification);
    void startTransitionProgressTimer(const Notification& notification);
    void stopTransitionProgressTimer(const Notification& notification);
    void loadCueScene(const Notification& notification);
    void soloTrack(const Notification& notification);
    void unSoloTrack(const Notification& notification);
    void gesturePinchIn(const Notification& notification);
    void loadCue(const CuePtr& cue, bool shouldFade);
    // OstrellaAppDelegateNetwork.cpp: Art-Net and sACN senders, DMX input.
    void artNetPollDidReply(const Notification& notification);
    void nodeEnabledDidChange(const Notification& notification);
    void sACNEnabledDidChange(const Notification& notification);
    void passthroughEnabledDidChange(const Notification& notification);
    void sACNOutPortAddressDidChange(const Notification& notification);
    void sACNOutPortPriorityDidChange(const Notification& notification);
    void subnetDidChange(const Notification& notification);
    void inPortAddressDidChange(const Notification& notification);
    void outPortAddressDidChange(const Notification& notification);
    void fpsDidChange(const Notification& notification);
    void nodeNameDidChange(const Notification& notification);
    void inputDataDidUpdate(const Notification& notification);
    void nodeInputEnabledDidChange(const Notification& notification);
    void nodeOutputEnabledDidChange(const Notification& notification);
    void changeSavePowerSettings(const Notification& notification);
    void turnFileServerOn(const Notification& notification);
    void turnFileServerOff(const Notification& notification);
    void buildCueSceneForRecordedInput(const Notification& notification);
    void reRecordInputForCue(const Notification& notification);
    // OstrellaAppDelegateRemote.cpp: MIDI and OSC.
    void selectedMIDIMapDidChange(const Notification& notification);
    void updateSelectedMIDIMap(const Notification& notification);
    void createNewMIDIMap(const Notification& notification);
    void globalMIDILearnDidEnable(const Notification& notification);
    void singleMIDILearnDidEnable(const Notification& notification);
    void stackPlaybackMIDILearnDidEnable(const Notification& notification);
    void resetDefaultMIDIMap(const Notification& notification);
    void popupInputControlLearnView(const Notification& notification);
    void popupInputControlLearnDetailView(const Notification& notification);
    void popupInputControlLearnEndColorDetailView(const Notification& notification);
    void popupInputControlLearnStartColorDetailView(const Notification& notification);
    void popupInputControlLearnXYComboDetailView(const Notification& notification);
    void popupInputControlLearnExtrasDetailView(const Notification& notification);
    void midiSetupChanged(const Notification& notification);
    void midiSourceDidChange(const Notification& notification);
    void iPodControlsPrefDidChange(const Notification& notification);
    void remoteControlReceived(const Notification& notification);
    void midiMapChannelDependentDidChange(const Notification& notification);
    void oscOutputModeDidChange(const Notification& notification);
    void createSaveDefaultMIDIMap();
    // MIDI input (MIDIInputController): one message from a source or the accessory, and
    // learn mode.
    void midiReceived(const QByteArray& message);
    void enterMIDILearnMode() override;
    void endMIDILearnMode() override;
    bool inMIDILearnMode() const override;
    // The text of the message learned by the control of the open learn panel.
    QString midiLearnMessageDescription() const;
    // What remote control asks of the controller.
    void doMIDIaction(int code) override;
    void blackoutAction() override;
    void setMasterDMXOutputLevel(float level) override;
    void reloadControlsPopups() override;
    CuePtr selectedCue() const override { return state_.selection.selectedCue; }
    void jumpToLastSelectedEditableCue() override;
    bool inCoverFlowMode() const override { return state_.inCoverFlowMode; }
    void changeOutputMode(int mode) override;
    void enableAll() override;
    void disableAll() override;
    void loadFirstCueScene() override;
    void loadNextCueScene() override;
    void loadPreviousCueScene() override;
    void enterFlowCoverMode() override;
    void exitFlowCoverMode() override;
    // OSC: the messages of the input service, interpreted while the application is active,
    // and its switch.
    OSCInputController& osc() { return *osc_; }
    OSCClient* oscMasterClient() const { return oscMasterClient_.get(); }
    void processOSCMessageWork(const QTXOSCMessage& message);
    void oscEnabledDidChange(const Notification& notification);
    // OstrellaAppDelegateScreens.cpp: handlers that act on the screens.
    void reloadMasterViewController(const Notification& notification);
    void willRotateUIAnimated(const Notification& notification);
    void updateCueScenePageControl(const Notification& notification);
    void loadOtherDocumentFromFile(const Notification& notification);
    void valueDisplayChange(const Notification& notification);
    void mixerViewDoesNeedUpdate(const Notification& notification);
    void unfreezeCueData(const Notification& notification);
    void freezeCueData(const Notification& notification);
    void openStartColorPicker(const Notification& notification);
    void openEndColorPicker(const Notification& notification);
    void enterFlowCoverMode(const Notification& notification);
    void updateCoverFlow(const Notification& notification);
    void updateChannelCount(const Notification& notification);
    void mixerEditTrackPower(const Notification& notification);
    void mixerEditTrackXPower(const Notification& notification);
    void mixerEditTrackYPower(const Notification& notification);
    void groupDidDoubleTap(const Notification& notification);
    void openSoundControl(const Notification& notification);
    void openFocusControl(const Notification& notification);
    void viewCueSceneDetail(const Notification& notification);
    void moveCuePopUpToCorrectLocation(const Notification& notification);
    void movePopUpToCorrectLocation(const Notification& notification);
    void deleteFromMixer(const Notification& notification);
    void deleteFromCueScenes(const Notification& notification);
    void blackoutTrack(const Notification& notification);
    void faderRangeRemappingTookPlace(const Notification& notification);
    void gestureSwipeLeft(const Notification& notification);
    void gestureSwipeRight(const Notification& notification);
    void gestureSwipeUp(const Notification& notification);
    void gestureSwipeDown(const Notification& notification);
    void gestureDoubleTap(const Notification& notification);
    void gesturePinchOut(const Notification& notification);
    void externalScreenDidUpdate(const Notification& notification);
    void loadFixtureFromFile(const Notification& notification);
    void channelTypeDialogue(const Notification& notification);
    void trackDetailsViewNeedReresh(const Notification& notification);
    void removeSaveFixturePopUp(const Notification& notification);
    void mixerTrackDoubleTapped(const Notification& notification);
    void loadVizDataFromFile(const Notification& notification);
    void WYSIWYGContentsDidChange(const Notification& notification);
    void popUpBPM(const Notification& notification);
    void tvOutSafeModePrefDidChange(const Notification& notification);

private:
    void runCreationSequence();
    RemoteScreens remoteScreens() const;
    void subscribeAtCreation();

    // What the senders' activation asks of the controller.
    void resetOutputTimer() override;
    void resumeStackPlayback() override;
    void stopStackPlayScreen() override;
    void restartOSCInputService() override;
    void presentAlert(const QString& title, const QString& message, const QString& button) override;
    void reachabilityChanged(const Notification& notification);
    // The answer to the confirmation of a track deletion asked from the mixer.
    void answerTrackDeletion(int buttonIndex);
    void setMixerAndCuePagesEditMode(bool editing);

    ShowData show_;
    OutputEngine engine_;
    ControllerState state_;
    // What stands in for each screen not registered.
    HeadlessScreens headless_;
    // The registered screens, each slot always holding one; components link to the slots.
    Screens screens_;
    ShowScreens showScreens_;
    ArtNetNetwork artNet_;
    SenderActivation network_;
    std::unique_ptr<OSCClient> oscMasterClient_;
    std::unique_ptr<ProjectStore> projects_;
    std::unique_ptr<ApplicationLifecycle> lifecycle_;
    std::unique_ptr<OutputController> output_;
    std::unique_ptr<ShowClipboard> clipboard_;
    std::unique_ptr<MIDIInputController> midi_;
    std::unique_ptr<CommandDispatcher> commands_;
    std::unique_ptr<OSCInputController> osc_;
    // Answers that come later (an alert answered headless, on a later pass of the main loop)
    // find it expired once the controller is gone.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
};
