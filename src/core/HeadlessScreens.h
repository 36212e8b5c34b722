/*
 * Lets one object serve as all the screen interfaces at once, through empty methods and fixed
 * answers. Setters drop what they are given, so nothing set can be read back: after setTrackTitle,
 * trackTitle still gives an empty text. Two answers are live instead: the selected segment comes
 * from the output state, and the title button asks the MIDI learn function. In C++ one method
 * overrides its namesakes of the same signature in all bases, so a single body can serve several
 * interfaces.
 */
#pragma once

#include "net/DMXInputMonitor.h"
#include "net/NetworkStatusWindow.h"
#include "net/StatusScreen.h"
#include "screens/AudioToolScreen.h"
#include "screens/CoverFlowScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/CuePicturesScreen.h"
#include "screens/DocumentsScreen.h"
#include "screens/FileServerScreen.h"
#include "screens/FocusControlScreen.h"
#include "screens/GesturePadScreen.h"
#include "screens/MIDILearnPanelHost.h"
#include "screens/MIDIStatusScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/StackPlayScreen.h"
#include "screens/TrackDetailScreen.h"
#include "screens/TrackListScreen.h"
#include "screens/ValueEditorScreen.h"

#include <functional>

// A declaration is enough here, because the class holds only a reference; selectedSegmentIndex,
// which reads a field of it, is defined in the .cpp file.
struct OutputState;

// Every screen the controller talks to, as a console without screens has it: each call does
// nothing, and each question is answered as by a screen that is not shown and holds nothing.
// The main window's selector shows the output mode and takes touches, and its title button
// takes them while MIDI learn is off, as on the real window.
class HeadlessScreens final : public MixerScreen,
                              public CuePagesScreen,
                              public MainWindowScreen,
                              public TrackDetailScreen,
                              public CoverFlowScreen,
                              public FocusControlScreen,
                              public MIDIStatusScreen,
                              public StackPlayScreen,
                              public StatusScreen,
                              public NetworkStatusWindow,
                              public DMXInputMonitor,
                              public AudioToolScreen,
                              public FileServerScreen,
                              public MIDILearnPanelHost,
                              public DocumentsScreen,
                              public TrackListScreen,
                              public CuePicturesScreen,
                              public ValueEditorScreen,
                              public GesturePadScreen {
public:
    // The state is kept by reference, so it has to outlive the screens. The function must not be
    // empty, because the title button calls it without testing it, and an empty std::function
    // throws when called.
    HeadlessScreens(const OutputState& output, std::function<bool()> inMIDILearnMode);

    // Mixer and cue pages.
    void setItems(const TrackItemList&) override {}
    // The same names take track items for the mixer and cues for the cue pages; the parameter type
    // alone picks the overload.
    void setItems(const CueList&) override {}
    void addItem(const TrackItem&, bool) override {}
    void addItem(const CuePtr&) override {}
    void addItemForGroup(const TrackItem&, const GroupPtr&, bool) override {}
    void reloadTracksFromVisibleRangeForced(bool) override {}
    void regenerateLabels() override {}
    void deleteItem(const TrackPtr&, bool) override {}
    void deleteItem(const CuePtr&, bool) override {}
    void updateTrackInfoForTrack(const TrackPtr&) override {}
    void setShowsLockedView(bool) override {}
    void setShowsGetStartedView(bool) override {}
    void updateTrackInfo() override {}
    void setIsInEditMode(bool) override {}
    void setIsInLearnInputControlMode(bool) override {}
    // Whoever works out a page from the width has to expect 0: OstrellaAppDelegate::addCueScene
    // divides by contentWidth only when it is above 0 and takes page 0 otherwise.
    double contentWidth() const override { return 0; }
    double frameWidth() const override { return 0; }
    void setContentOffsetX(double) override {}
    void setSelectedCue(const CuePtr&) override {}
    void setLastSelectedEditableCue(const CuePtr&) override {}
    // Stays 0 even after addItem, so a page control filled from it is given a count of no pages.
    int numberOfTotalPages() const override { return 0; }
    double contentOffsetX() const override { return 0; }
    void setCurrentPage(int) override {}
    // With page 0, addCueScene asks for the pages -1, 0 and 1 here; none is loaded.
    void loadScrollViewWithPage(int) override {}
    void scrollToPage(int, bool) override {}
    void scrollToPageOfItem(const CuePtr&, bool) override {}
    // Gives 0 for any cue, so the answer does not tell a caller that the cue has no page.
    int pageOfItem(const CuePtr&) const override { return 0; }
    void highlightLastSelectedEditableCue() override {}
    void updateButtonStatusForCueScenes() override {}
    void reloadCurrentPages() override {}
    void unloadAllPages() override {}
    void updateCueInfoForCue(const CuePtr&) override {}

    // Main window.
    TrackItem currentSelectedItemForEdit() const override { return nullptr; }
    void setCuePageControlNumberOfPages(int) override {}
    void setCuePageControlCurrentPage(int) override {}
    void setEditButtonEnabled(bool) override {}
    void showMasterToolbar() override {}
    void setCoverFlowButtonEnabled(bool) override {}
    void reloadTrackTables() override {}
    void insertTrackTableRow(TrackTable, int) override {}
    void deleteTrackTableRow(TrackTable, int) override {}
    void dismissValueEditorPopover() override {}
    void dismissPopover() override {}
    bool isPresentingModal() const override { return false; }
    bool isEditMenuVisible() const override { return false; }
    bool appInActive() const override { return false; }
    QString trackTitle() const override { return {}; }
    void setTrackTitle(const QString&) override {}
    void showOutputModeChange(int) override {}
    void showRestoredOutputMode(int) override {}
    void showBusyMessage(const QString&, bool) override {}
    void hideBusyMessage() override {}
    void showMIDILearnMode(const QString&, bool) override {}
    void hideMIDILearnMode(Toolbar, bool) override {}
    void dismissMIDILearnActionSheet() override {}
    void setMasterLevelTitle(const QString&) override {}
    void setMasterLevelSliderValue(float) override {}
    // Follows output_ by itself, which is why showOutputModeChange and showSelectedSegment can
    // stay empty without the answer going stale.
    int selectedSegmentIndex() const override;
    bool segmentedControlAcceptsInteraction() const override { return true; }
    void showSelectedSegment(int) override {}
    void layoutOutputModeSwitch(double) override {}
    void reloadMasterView() override {}
    void forceInterfaceOrientation() override {}
    void showMasterView() override {}
    // The function is called at each question and its answer is not kept, since learn mode can be
    // switched while this object lives.
    bool trackTitleButtonAcceptsInteraction() const override { return !inMIDILearnMode_(); }
    void showOutputEnabled(bool) override {}
    void activateiPodControls() override {}
    void deactivateiPodControls() override {}

    // Track detail, cover flow, focus control.
    bool isShowing() const override { return false; }
    QString representedItemName() const override { return {}; }
    // Null agrees with isShowing above: a caller that tests either one finds no track to work on.
    TrackPtr representedItem() const override { return nullptr; }
    void setIsLocked(bool) override {}
    void loadDetailViewForTrack(const TrackPtr&, bool) override {}
    void trackDetailsViewNeedReresh() override {}
    // GestureCommands tests this before it touches the blackout label, so with this screen it does
    // not go on to setBlackoutLabelHidden.
    bool isShown() const override { return false; }
    void setSelectedCueIndex(int) override {}
    void animateToIndex(int, bool) override {}
    void scrollWithOffset(float, bool) override {}
    void unlockCoverFlow() override {}
    void setBlackoutLabelHidden(bool) override {}
    bool hasCoverFlow() const override { return false; }
    bool isTVStyle() const override { return false; }
    bool hasExternalView() const override { return false; }
    // The function passed in is dropped without being called, here and in closeFullScreen: no full
    // screen opens or closes, so the caller hears nothing back.
    void openFullScreen(const Start&, std::function<void()>) override {}
    void closeFullScreen(std::function<void()>) override {}
    void removeCoverFlow() override {}
    void setMainControlsHidden(bool) override {}
    void buildExternalCoverFlow(const Start&) override {}
    void setCueName(const QString&) override {}
    void reloadImageAtIndex(int) override {}
    void resetCache() override {}
    void updateExternalScreen() override {}
    void tvOutSafeModeChanged() override {}
    void tearDownExternalScreen() override {}
    void update() override {}
    void presentFocusControl(QObject*) override {}

    // MIDI status.
    void setInputText(const QString&) override {}

    // Stack play screen.
    void dismissPopovers() override {}
    void setCurrentLoopMode() override {}
    void playCueOnceAction() override {}
    void playLoopAction() override {}
    void playLoopMultiStackAction() override {}
    void playMultiStackAction() override {}
    void playAllOnceAction() override {}
    void shuffle() override {}
    // Leaves the selected index alone, so GestureCommands::stepInStack sees no change after a
    // swipe in stack mode and leaves the pad as it is. The same goes for backwardAction.
    void forwardAction() override {}
    void backwardAction() override {}
    void resetPlaybackAction() override {}
    void doubleBackwardAction() override {}

    // Network status and DMX input monitor.
    void setIsConnected(bool) override {}
    void setIpAddress(const QString&) override {}
    void updateUI() override {}
    void setOutputNotice(const QString&) override {}
    void setSaveNotice(const QString&) override {}
    // Takes the list by reference and keeps no pointer from it, so this screen does not prolong
    // the life of the entries.
    void setArtnetNodes(const std::vector<std::shared_ptr<ArtNetNodeEntry>>&) override {}
    void setStatusImage(const QString&) override {}
    void setInputButtonEnabled(bool) override {}
    void hideMessageBezel() override {}
    void removeMessageBezel() override {}
    void showWiFiWarning(const QString&, const QString&) override {}
    void setUniverseChannels(const std::shared_ptr<DMXChannelList>&) override {}
    // Stays false after setGridContent too, as no view is ever made for the content.
    bool channelViewLoaded() const override { return false; }
    void setGridContent(const std::shared_ptr<DMXChannelList>&) override {}
    void updateChannelDetail() override {}
    void hideInputDetails() override {}

    // Audio tool and tap pad.
    void presentAudioTool(QObject*) override {}
    void openKeypad(QObject*, Value) override {}
    void openColorPicker(QObject*, ColorEnd) override {}
    void reloadControlsPopups() override {}
    void presentTapTempo(QObject*) override {}
    // File sharing panel.
    void turnOffSharing() override {}
    // Cue detail and pictures.
    void presentCueDetail(const CuePtr&) override {}
    void saveImagesFromImage(const CuePtr&) override {}

    // MIDI learn panels: none opens.
    bool isLearnPopoverVisible() const override { return false; }
    // Null stands for "no panel", so the caller has to test the pointer before using it;
    // isLearnPopoverVisible agrees by answering false.
    MIDILearnPanelScreen* presentLearnPopover(QObject*, Anchor, int) override { return nullptr; }
    MIDILearnPanelScreen* presentLearnSheet(QObject*, int) override { return nullptr; }
    void dismissLearnSheet(int) override {}
    // Modal screens.
    void dismissModalScreen(bool) override {}
    void presentDocumentViewer(const QString&) override {}
    // The answers are dropped together with the file: there is nobody to choose, so none of them
    // is called.
    void presentExternalFilePanel(const HandedOverFile&, ExternalFileAnswers) override {}
    // Track list.
    void openGroup(const GroupPtr&) override {}
    bool showsGroupInMixer() const override { return false; }
    void finishEditListView() override {}
    void leaveGroupAtOnce() override {}

    // Gesture pad.
    void setGestureCommandName(const QString&) override {}
    // GestureCommands sends the name, the cue and the count here, or dashes and a null cue; the
    // cue is not held.
    void setCueInfo(const QString&, const CuePtr&, const QString&) override {}

private:
    const OutputState& output_;
    std::function<bool()> inMIDILearnMode_;
};
