#pragma once

#include "core/ApplicationLifecycle.h"
#include "core/ControllerState.h"
#include "core/HeadlessMainWindow.h"
#include "core/ShowClipboard.h"
#include "core/ShowScreens.h"
#include "engine/OutputEngine.h"
#include "net/ArtNetNetwork.h"
#include "net/SenderActivation.h"
#include "platform/foundation/LifetimeGuard.h"
#include "platform/foundation/TopicSubscription.h"
#include "remote/RemoteControlOwner.h"
#include "screens/Screens.h"
#include "show/ShowData.h"

#include <QStringList>
#include <QUrl>

#include <memory>
#include <span>

class AudioController;
class CueCommands;
class CueDetailScreen;
class CoverFlowCommands;
class GestureCommands;
class KVDMXFixturePreset;
class CommandDispatcher;
class OSCClient;
class OSCInputController;
class MIDIInputController;
class QTXOSCMessage;
class OutputController;
class ProjectStore;
class QObject;
class ShowConfirmations;
class TrackListCommands;
struct MIDILearnRequest;
struct RemoteControlEvent;
struct RemoteScreens;

// The application controller: owns the show and the output engine, registers the settings
// defaults and answers the notification bus. The rest of the program talks to it; the work
// of each subsystem lives in that subsystem's component, which the controller owns and
// forwards to. It runs without screens: they register at launch (registerScreens).
class OstrellaAppDelegate : private SenderActivationOwner,
                            private RemoteControlOwner,
                            private ApplicationLifecycleOwner,
                            private ShowClipboardOwner {
public:
    // A topic and the work its posts set off, which takes the topic's payload.
    using Subscription = TopicSubscription<OstrellaAppDelegate>;

    // The topics the controller subscribes to at creation, each with its handler, in order.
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
    // A lifecycle on this controller and its components, with the clock and the network status
    // given; the controller's own runs on the steady clock and the local Wi-Fi monitor.
    std::unique_ptr<ApplicationLifecycle> makeLifecycle(
        Clock& clock = Clock::steady(), std::function<int()> reachability = {});
    // The audio input, from the end of launch on (startAudio); none before.
    AudioController* audio() const { return masterAudioController_.get(); }
    // Locking, naming, deleting, freezing and importing cues for the cue screens.
    CueCommands& cueCommands() { return *cueCommands_; }
    TrackListCommands& trackList() { return *trackList_; }
    // The reset, clear and new-project questions and their answers.
    ShowConfirmations& confirmations() { return *confirmations_; }
    // What the gesture pad's gestures do.
    GestureCommands& gestures() { return *gestures_; }
    // The cover flow's data source, its full-screen mode and the external display's share.
    CoverFlowCommands& coverFlow() { return *coverFlow_; }

    // What the application's life (lifecycle()) asks of the controller. Each body lives in the
    // file named for its subsystem.
    // OstrellaAppDelegateNetwork.cpp.
    void startReachabilityMonitoring() override;
    // OstrellaAppDelegateEngine.cpp.
    void stopOutputTimer() override;
    // OstrellaAppDelegateRemote.cpp.
    void subscribeOSCInput() override;
    void unsubscribeOSCInput() override;
    void releaseOSCInputService() override;
    // Filled by their screens (OstrellaAppDelegateScreens.cpp).
    void startAudio() override;
    // OstrellaAppDelegateFiles.cpp: a file handed over by another application (or named on
    // the command line); false for a URL that is no file URL.
    bool handleOpenURL(const QUrl& url);
    // The project save and open screens' requests; each closes the modal screen.
    void saveItemsToFile(const QString& path);
    void loadItemsFromFile(const QString& path);

    // Deletes a track: its cue content, its mixer column and its place in the list or group.
    void removeItemFromMixerView(const TrackPtr& track) override;
    // Moves a row of the track table shown: the tracks and groups, or the selected group's.
    void tableViewMoveRowAtIndexPath(int fromRow, int toRow);
    // Records the live tracks as a new cue under the next free default name.
    void addCueFromTracksWithNextAvailableName();
    // Records the DMX input frame as a new cue.
    void createCueFromInput();

    // MIDI input (MIDIInputController): one message from a source or the accessory, and
    // learn mode.
    void midiReceived(const QByteArray& message);
    void enterMIDILearnMode() override;
    // The text of the message learned by the control of the open learn panel.
    QString midiLearnMessageDescription() const;
    // OSC: the input service's client, and its messages, interpreted while the application is
    // active.
    OSCClient* oscMasterClient() const { return oscMasterClient_.get(); }
    void processOSCMessageWork(const QTXOSCMessage& message);

    // Opens the track detail panel again on the stored track, when it was open on one that
    // still exists.
    void reopenTrackDetail() override;

private:
    // The cues of a visualiser report join the show: picked reports and reloaded projects
    // name them differently.
    void importVisualiserReport(const QString& reportPath, bool picked);
    // Imports every project whose report was uploaded anew, behind the busy overlay.
    void reloadVizProjects();

    void runCreationSequence();
    void subscribeAtCreation();
    RemoteScreens remoteScreens() const;
    void addCueScene(const CuePtr& cue);

    // Handlers with work of the controller's own; the subscription table binds the others
    // straight to the component that does the work.
    void unlockCurrentEditableCue();
    void markSelectedEditableCueDirty();
    void buildCueSceneForTracks(const QString& name);
    void replaceCueInStackItems(const CuePtr& cue);
    void reRecordInputForCue(const Notification& notification);
    void stopStackPlayback();
    void changeCueStackSelectionIndex();
    void changePlayStackSelectionIndex();
    void stackItemsDidChange();
    void createNewMIDIMap(const QString& path);
    void iPodControlsPrefDidChange();
    void remoteControlReceived(const RemoteControlEvent& event);
    void oscEnabledDidChange();
    void valueDisplayChange();
    void faderRangeRemappingTookPlace();
    void deleteFromMixer(const TrackPtr& track);
    // The answer to the confirmation of a track deletion asked from the mixer.
    void answerTrackDeletion(int buttonIndex);
    void setMixerAndCuePagesEditMode(bool editing);
    // Fixture files opened from the library (OstrellaAppDelegateFixtures.cpp).
    void loadFixtureIntoShownTrack(const KVDMXFixturePreset& preset, const QString& path);
    void addFixtureAsGroup(const KVDMXFixturePreset& preset, const QString& path);
    void reportUnreadableFixture(const QString& path);

    // Handlers that answer through a screen (OstrellaAppDelegateScreens.cpp). The notifications
    // whose handler does nothing are the `ignore` rows of the subscription table.
    void reloadMasterViewController();
    void willRotateUIAnimated(float duration);
    void updateCueScenePageControl();
    void loadOtherDocumentFromFile(const QString& path);
    void unfreezeCueData(CueDetailScreen* screen);
    void freezeCueData(CueDetailScreen* screen);
    void openStartColorPicker(QObject* sender);
    void openEndColorPicker(QObject* sender);
    void updateCoverFlow(const CuePtr& cue);
    void updateChannelCount();
    void mixerEditTrackPower(QObject* sender);
    void mixerEditTrackXPower(QObject* sender);
    void mixerEditTrackYPower(QObject* sender);
    void groupDidDoubleTap(const TrackPtr& track);
    void openSoundControl(QObject* sender);
    void openFocusControl(QObject* sender);
    void viewCueSceneDetail(const CuePtr& cue);
    void loadCueSceneFromOutputController(const CuePtr& cue);
    void deleteFromCueScenes(const CuePtr& cue);
    void gestureSwipeLeft();
    void gestureSwipeRight();
    void gestureSwipeUp();
    void gestureSwipeDown();
    void gestureDoubleTap();
    void gesturePinchOut();
    void externalScreenDidUpdate();
    void loadFixtureFromFile(const QString& path);
    void channelTypeDialogue(int channel);
    void trackDetailsViewNeedReresh();
    void removeSaveFixturePopUp();
    void mixerTrackDoubleTapped(const TrackPtr& track);
    void loadVizDataFromFile(const QString& reportPath);
    void WYSIWYGContentsDidChange();
    void globalMIDILearnDidEnable(const MIDILearnRequest& request);
    void singleMIDILearnDidEnable(const MIDILearnRequest& request);
    void stackPlaybackMIDILearnDidEnable(const MIDILearnRequest& request);
    void popupInputControlLearnView(const MIDILearnRequest& request);
    void popupInputControlLearnDetailView(const MIDILearnRequest& request);
    void popupInputControlLearnEndColorDetailView(const MIDILearnRequest& request);
    void popupInputControlLearnStartColorDetailView(const MIDILearnRequest& request);
    void popupInputControlLearnXYComboDetailView(const MIDILearnRequest& request);
    void popupInputControlLearnExtrasDetailView(const MIDILearnRequest& request);
    void popUpBPM(QObject* sender);
    void tvOutSafeModePrefDidChange();
    void reloadControlsPopups() override;
    void enterFlowCoverMode() override;
    void exitFlowCoverMode() override;

    // What remote control asks of the controller.
    void doMIDIaction(int code) override;
    void blackoutAction() override;
    void setMasterDMXOutputLevel(float level) override;
    void trackValuesDidChange() override;
    bool inCoverFlowMode() const override { return state_.inCoverFlowMode; }
    CuePtr selectedCue() const override { return state_.selection.selectedCue; }
    void changeOutputMode(int mode) override;
    void enableAll() override;
    void disableAll() override;
    void loadFirstCueScene() override;
    void loadNextCueScene() override;
    void loadPreviousCueScene() override;
    void endMIDILearnMode() override;
    bool inMIDILearnMode() const override;

    // What the senders' activation asks of the controller.
    void resetOutputTimer() override;
    void resumeStackPlayback() override;
    void stopStackPlayScreen() override;
    void restartOSCInputService() override;
    void presentAlert(const QString& title, const QString& message, const QString& button) override;
    void reachabilityChanged();

    ShowData show_;
    OutputEngine engine_;
    ControllerState state_;
    // What stands in for the main window while none is registered.
    HeadlessMainWindow headlessWindow_;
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
    std::unique_ptr<CueCommands> cueCommands_;
    std::unique_ptr<TrackListCommands> trackList_;
    std::unique_ptr<ShowConfirmations> confirmations_;
    std::unique_ptr<GestureCommands> gestures_;
    std::unique_ptr<CoverFlowCommands> coverFlow_;
    std::unique_ptr<MIDIInputController> midi_;
    std::unique_ptr<CommandDispatcher> commands_;
    std::unique_ptr<OSCInputController> osc_;
    std::unique_ptr<AudioController> masterAudioController_;
    QStringList vizProjectsToReload_;
    // Answers that come later (an alert answered headless, on a later pass of the main loop)
    // do nothing once the controller is gone.
    LifetimeGuard lifetime_;
};
