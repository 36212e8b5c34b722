#pragma once

#include "screens/AudioToolScreen.h"
#include "screens/CoverFlowScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/CuePicturesScreen.h"
#include "screens/DMXInputMonitor.h"
#include "screens/DocumentsScreen.h"
#include "screens/FileServerScreen.h"
#include "screens/FocusControlScreen.h"
#include "screens/GesturePadScreen.h"
#include "screens/MIDILearnPanelHost.h"
#include "screens/MIDIStatusScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/NetworkStatusWindow.h"
#include "screens/StackPlayScreen.h"
#include "screens/StatusScreen.h"
#include "screens/TrackDetailScreen.h"
#include "screens/TrackListScreen.h"
#include "screens/ValueEditorScreen.h"

// The do-nothing screen of each interface: every call does nothing and every question is answered
// as by a screen that is not shown and holds nothing. A slot of Screens nobody fills holds one;
// the headless main window and the tests' fakes derive from one and override only what they need.

// No audio tool and no tap pad: neither opens.
class NoAudioToolScreen : public AudioToolScreen {
public:
    void presentAudioTool(QObject*) override {}
    void presentTapTempo(QObject*) override {}
};

// No cover flow: none is shown or built, and the external display shows nothing of the console.
class NoCoverFlowScreen : public CoverFlowScreen {
public:
    bool isShown() const override { return false; }
    void setSelectedCueIndex(int) override {}
    void animateToIndex(int, bool) override {}
    void scrollWithOffset(float, bool) override {}
    void unlockCoverFlow() override {}
    void setBlackoutLabelHidden(bool) override {}
    bool hasCoverFlow() const override { return false; }
    bool isTVStyle() const override { return false; }
    bool hasExternalView() const override { return false; }
    void openFullScreen(const Start&, std::function<void()>) override {}
    void closeFullScreen(std::function<void()>) override {}
    void removeCoverFlow() override {}
    void setMainControlsHidden(bool) override {}
    void buildExternalCoverFlow(const Start&) override {}
    void setCueName(const QString&) override {}
    int middleIndex() const override { return -1; }
    void reloadImageAtIndex(int) override {}
    void resetCache() override {}
    void updateExternalScreen() override {}
    void tvOutSafeModeChanged() override {}
    void tearDownExternalScreen() override {}
};

// Cue pages that show nothing: no buttons and no pages.
class NoCuePagesScreen : public CuePagesScreen {
public:
    void setItems(const CueList&) override {}
    void addItem(const CuePtr&) override {}
    void deleteItem(const CuePtr&, bool) override {}
    void setSelectedCue(const CuePtr&) override {}
    void setLastSelectedEditableCue(const CuePtr&) override {}
    int numberOfTotalPages() const override { return 0; }
    double contentOffsetX() const override { return 0; }
    double contentWidth() const override { return 0; }
    void setCurrentPage(int) override {}
    void loadScrollViewWithPage(int) override {}
    void scrollToPage(int, bool) override {}
    void scrollToPageOfItem(const CuePtr&, bool) override {}
    void setIsInEditMode(bool) override {}
    void setIsInLearnInputControlMode(bool) override {}
    int pageOfItem(const CuePtr&) const override { return 0; }
    void highlightLastSelectedEditableCue() override {}
    void updateButtonStatusForCueScenes() override {}
    void reloadCurrentPages() override {}
    void unloadAllPages() override {}
    void updateCueInfoForCue(const CuePtr&) override {}
};

// No cue detail popover opens and no thumbnails are written.
class NoCuePicturesScreen : public CuePicturesScreen {
public:
    void presentCueDetail(const CuePtr&) override {}
    void saveImagesFromImage(const CuePtr&) override {}
};

// No input monitor: no grid, and no channel detail loaded.
class NoDMXInputMonitor : public DMXInputMonitor {
public:
    void setUniverseChannels(const std::shared_ptr<DMXChannelList>&) override {}
    bool channelViewLoaded() const override { return false; }
    void setGridContent(const std::shared_ptr<DMXChannelList>&) override {}
    void updateChannelDetail() override {}
    void hideInputDetails() override {}
};

// No modal screens: nothing opens, and a handed-over file's panel is never answered.
class NoDocumentsScreen : public DocumentsScreen {
public:
    void dismissModalScreen(bool) override {}
    void presentDocumentViewer(const QString&) override {}
    void presentExternalFilePanel(const HandedOverFile&, ExternalFileAnswers) override {}
};

// No file sharing panel, so no file server to stop.
class NoFileServerScreen : public FileServerScreen {
public:
    void turnOffSharing() override {}
};

// No focus control pad: none opens.
class NoFocusControlScreen : public FocusControlScreen {
public:
    void presentFocusControl(QObject*) override {}
    void update() override {}
};

// No gesture pad is open.
class NoGesturePadScreen : public GesturePadScreen {
public:
    void setGestureCommandName(const QString&) override {}
    void setCueInfo(const QString&, const CuePtr&, const QString&) override {}
};

// Nowhere for a learn panel to open: none is made.
class NoMIDILearnPanelHost : public MIDILearnPanelHost {
public:
    bool isLearnPopoverVisible() const override { return false; }
    MIDILearnPanelScreen* presentLearnPopover(QObject*, Anchor, int) override { return nullptr; }
    MIDILearnPanelScreen* presentLearnSheet(QObject*, int) override { return nullptr; }
    void dismissLearnSheet(int) override {}
};

// No MIDI status sub-screen to show the last message.
class NoMIDIStatusScreen : public MIDIStatusScreen {
public:
    void setInputText(const QString&) override {}
};

// A main window that is not there: it shows nothing, has nothing selected or open, and none of
// its controls takes touches.
class NoMainWindowScreen : public MainWindowScreen {
public:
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
    void showMIDILearnMode(const QString&, bool) override {}
    void hideMIDILearnMode(Toolbar, bool) override {}
    void dismissMIDILearnActionSheet() override {}
    void setMasterLevelTitle(const QString&) override {}
    void setMasterLevelSliderValue(float) override {}
    int selectedSegmentIndex() const override { return 0; }
    bool segmentedControlAcceptsInteraction() const override { return false; }
    void showSelectedSegment(int) override {}
    void layoutOutputModeSwitch(double) override {}
    void showMasterView() override {}
    void reloadMasterView() override {}
    void forceInterfaceOrientation() override {}
    bool trackTitleButtonAcceptsInteraction() const override { return false; }
    void showOutputEnabled(bool) override {}
    void activateiPodControls() override {}
    void deactivateiPodControls() override {}
    void showOutputModeChange(int) override {}
    void showRestoredOutputMode(int) override {}
    void showBusyMessage(const QString&, bool) override {}
    void hideBusyMessage() override {}
};

// A mixer that shows nothing: no columns, no width and no scrolling.
class NoMixerScreen : public MixerScreen {
public:
    void setItems(const TrackItemList&) override {}
    void addItem(const TrackItem&, bool) override {}
    void addItemForGroup(const TrackItem&, const GroupPtr&, bool) override {}
    void reloadTracksFromVisibleRangeForced(bool) override {}
    void regenerateLabels() override {}
    void deleteItem(const TrackPtr&, bool) override {}
    void updateTrackInfoForTrack(const TrackPtr&) override {}
    void setShowsLockedView(bool) override {}
    void setShowsGetStartedView(bool) override {}
    void updateTrackInfo() override {}
    void setIsInEditMode(bool) override {}
    void setIsInLearnInputControlMode(bool) override {}
    double contentWidth() const override { return 0; }
    double frameWidth() const override { return 0; }
    void setContentOffsetX(double) override {}
};

// No status icon, input button or message bezel.
class NoNetworkStatusWindow : public NetworkStatusWindow {
public:
    void setStatusImage(const QString&) override {}
    void setInputButtonEnabled(bool) override {}
    void hideMessageBezel() override {}
    void removeMessageBezel() override {}
    void showWiFiWarning(const QString&, const QString&) override {}
};

// No stack play screen: its buttons are pressed in vain.
class NoStackPlayScreen : public StackPlayScreen {
public:
    void dismissPopovers() override {}
    void setCurrentLoopMode() override {}
    void playCueOnceAction() override {}
    void playLoopAction() override {}
    void playLoopMultiStackAction() override {}
    void playMultiStackAction() override {}
    void playAllOnceAction() override {}
    void shuffle() override {}
    void forwardAction() override {}
    void backwardAction() override {}
    void resetPlaybackAction() override {}
    void doubleBackwardAction() override {}
};

// No status screen to show the network's state.
class NoStatusScreen : public StatusScreen {
public:
    void update() override {}
    void setIsConnected(bool) override {}
    void setIpAddress(const QString&) override {}
    void updateUI() override {}
    void setOutputNotice(const QString&) override {}
    void setSaveNotice(const QString&) override {}
    void setArtnetNodes(const std::vector<std::shared_ptr<ArtNetNodeEntry>>&) override {}
};

// A track detail panel that is not shown and shows no track.
class NoTrackDetailScreen : public TrackDetailScreen {
public:
    bool isShowing() const override { return false; }
    QString representedItemName() const override { return {}; }
    TrackPtr representedItem() const override { return nullptr; }
    void updateTrackInfo() override {}
    void setIsLocked(bool) override {}
    void setIsInLearnInputControlMode(bool) override {}
    void loadDetailViewForTrack(const TrackPtr&, bool) override {}
    void trackDetailsViewNeedReresh() override {}
};

// No list of tracks and groups: no group opens in the mixer.
class NoTrackListScreen : public TrackListScreen {
public:
    void openGroup(const GroupPtr&) override {}
    bool showsGroupInMixer() const override { return false; }
    void finishEditListView() override {}
    void leaveGroupAtOnce() override {}
};

// No value keypad or colour chooser opens.
class NoValueEditorScreen : public ValueEditorScreen {
public:
    void openKeypad(QObject*, Value) override {}
    void openColorPicker(QObject*, ColorEnd) override {}
    void reloadControlsPopups() override {}
};
