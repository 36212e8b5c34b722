#pragma once

#include "cues/CoverFlowHost.h"
#include "mixer/MixerView.h"
#include "mixer/TrackListHost.h"
#include "net/NetworkStatusWindow.h"
#include "patch/TrackDetailHost.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Slider.h"
#include "screens/AlertScreen.h"
#include "screens/MainWindowScreen.h"
#include "shell/AboutOverlayView.h"
#include "shell/MasterToolbar.h"
#include "shell/ShowEditing.h"
#include "shell/ToolbarPopovers.h"

#include <QLatin1String>
#include <QPointer>
#include <QSize>

#include <map>
#include <memory>

class AudioToolPresenter;
class CueDetailPresenter;
class CombinedPlaybackObserver;
class CuePagesGrid;
class DocumentsPresenter;
class CuePlaybackObserver;
class FileTransferPanel;
class FocusControlPresenter;
class TrackListPresenter;
class TrackSheets;
class RenamePopover;
class LeftPaneOptions;
class SensorAccelerometer;
class BusyLoadingView;
class GroupToolbar;
class MasterControlViewController;
class EditMenuView;
class MasterEditMenu;
class MixerTrackDetailFactory;
class PatchChannelMapHost;
class MultiStackPlayViewController;
class MasterPlayViewController;
class MasterViewController;
class MessageBezels;
class StatusPopovers;
class OstrellaAppDelegate;
class OutputItemViewSubController;
class TrackDetailPresenter;
class AddMenuPresenter;
class SaveFixturePresenter;
class TrackValueEditorPresenter;
class MainMenuPresenter;
class GesturePadPresenter;
class CoverFlowPresenter;
class PopoverHost;
class MIDILearnPanelPresenter;
class View;

// The console's main window as launch builds it: the root view holds the master toolbar
// (window width × 44) above the master control view, whose centre pane shows the mixer over
// the show's tracks. It stands in for the main window's screens with the application
// controller: the toolbar with its item sets, the kept popover, the message bezels, the busy
// overlay, the network status icon, and the alerts; the lists and the cue pages join it as
// they are built. The locked-cue question is asked once at a time: while it is up, the fader
// moves that keep arriving ask nothing more.
class MainWindow : public MainWindowScreen,
                   public AlertScreen,
                   public AlertViewDelegate,
                   public NetworkStatusWindow,
                   public CoverFlowHost,
                   public TrackListHost,
                   public TrackDetailHost {
public:
    static constexpr QSize kWindowSize{1024, 768};
    static constexpr int kToolbarHeight = 44;
    // The mixer leaves this much of the centre pane's height free at its bottom.
    static constexpr int kMixerHeightInset = 18;
    static constexpr int kMixerRestoreInset = 24;
    static constexpr QLatin1String kMasterControlsTitle{"Ostrella iPad"};
    static constexpr QLatin1String kMasterLevelTitle{"Master Level"};
    static constexpr QSize kMasterLevelSize{320, 100};
    static constexpr QRect kMasterLevelSliderFrame{15, 18, 290, 27};
    static constexpr int kBusyViewSize = 96;
    static constexpr double kBusyFadeSeconds = 0.25;
    // The selector takes touches again once the mode change's animation has run.
    static constexpr double kModeChangeSeconds = 0.3;
    static constexpr double kLearnModeSeconds = 0.33;
    static constexpr double kAboutFadeSeconds = 0.3;

    // Builds the window at its design size, not yet shown.
    MainWindow();
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Gives the mixer the show's track list and registers the screens with the controller,
    // until the window goes.
    void attach(OstrellaAppDelegate& controller);
    void show();

    View* window() const { return window_.get(); }
    MasterViewController& masterViewController() { return *masterViewController_; }
    MasterControlViewController& controlsMasterView() { return *controlsMasterView_; }
    MasterToolbar* masterToolbar() const { return masterToolbar_; }
    MixerView* mixerView() const { return mixerView_; }
    // The status, input monitor and settings popovers and their toolbar buttons.
    StatusPopovers& statusPopovers() { return *statusPopovers_; }
    AudioToolPresenter* audioTool() const { return audioTool_.get(); }
    // Made by attach().
    TrackDetailPresenter* trackDetail() const { return trackDetail_.get(); }
    // The track controls on the left of the open track detail panel, or null.
    OutputItemViewSubController* trackDetailControls() const;
    AddMenuPresenter* addMenu() const { return addMenu_.get(); }
    // The track and group save-as-fixture buttons; made by attach().
    SaveFixturePresenter* saveFixture() const { return saveFixture_.get(); }
    // The X/Y focus pad opened from a mixer column; made by attach().
    FocusControlPresenter* focusControl() const { return focusControl_.get(); }
    // The list of tracks and groups; made by attach().
    TrackListPresenter* trackList() const { return trackList_.get(); }
    TrackSheets* trackSheets() const { return trackSheets_.get(); }
    RenamePopover* renamePopover() const { return renamePopover_.get(); }
    LeftPaneOptions* leftPane() const { return leftPane_.get(); }
    CueDetailPresenter* cueDetail() const { return cueDetail_.get(); }
    // The master button's main menu; made by attach().
    MainMenuPresenter* mainMenu() const { return mainMenu_.get(); }
    // The full-screen gesture pad, opened from the main menu; made by attach().
    GesturePadPresenter* gesturePad() const { return gesturePad_.get(); }
    CoverFlowPresenter* coverFlow() const { return coverFlow_.get(); }
    // The stack lists, side by side in the centre pane in place of the mixer while shown;
    // made by attach().
    MultiStackPlayViewController* stackLists() const;
    MasterPlayViewController* stackPlay() const { return stackPlay_.get(); }
    void showStackLists(bool shown);
    CuePagesGrid* cuePagesGrid() const;
    GroupToolbar* groupToolbar() const { return groupToolbar_; }
    PopoverHost& popovers() { return *popovers_; }
    MIDILearnPanelPresenter& learnPanels() { return *learnPanels_; }
    MessageBezels& bezels() { return *bezels_; }
    BusyLoadingView* busyView() const { return busyView_; }
    Slider* masterDMXOutputLevelSlider() const { return masterDMXOutputLevelSlider_; }

    // The toolbar's own operations: edit mode in and out, the master level popover.
    void masterEditAction();
    void masterEndEditAction();
    void masterLevelAction();
    // The mixer actions menu, from the toolbar's actions button.
    void tracksActionButton();
    // The cues button: closes an open popover, else opens the cue view toggles.
    void openMixerViewToggleActions();
    void showCueButtons();
    void maximizeCuesViewToggle();
    // The about overlay: fades in over the root view; the first touch outside its version
    // line fades it out and removes it.
    void showAboutView();
    void hideAboutView();
    AboutOverlayView* aboutView() const { return aboutView_; }

    void setCuePageControlNumberOfPages(int pages) override;
    void setCuePageControlCurrentPage(int page) override;
    void setEditButtonEnabled(bool enabled) override;
    void showMasterToolbar() override;
    void setCoverFlowButtonEnabled(bool enabled) override;
    TrackItem currentSelectedItemForEdit() const override;
    void reloadTrackTables() override;
    void insertTrackTableRow(TrackTable table, int row) override;
    void deleteTrackTableRow(TrackTable table, int row) override;
    void dismissValueEditorPopover() override;
    void dismissPopover() override;
    bool isPresentingModal() const override;
    bool isEditMenuVisible() const override;
    bool appInActive() const override;
    QString trackTitle() const override { return trackTitle_; }
    void setTrackTitle(const QString& title) override;
    void showMIDILearnMode(const QString& title, bool trackDetailShown) override;
    void hideMIDILearnMode(Toolbar toolbar, bool trackDetailShown) override;
    void dismissMIDILearnActionSheet() override;
    void setMasterLevelTitle(const QString& title) override;
    void setMasterLevelSliderValue(float level) override;
    int selectedSegmentIndex() const override;
    bool segmentedControlAcceptsInteraction() const override;
    void showSelectedSegment(int segment) override;
    void layoutOutputModeSwitch(double duration) override;
    void reloadMasterView() override;
    void forceInterfaceOrientation() override;
    void showMasterView() override;
    bool trackTitleButtonAcceptsInteraction() const override;
    void showOutputEnabled(bool enabled) override;
    void activateiPodControls() override;
    void deactivateiPodControls() override;
    void showOutputModeChange(int mode) override;
    void showRestoredOutputMode(int mode) override;
    void showBusyMessage(const QString& message, bool fadeIn) override;
    void hideBusyMessage() override;

    void setStatusImage(const QString& imageName) override;
    void setInputButtonEnabled(bool enabled) override;
    void hideMessageBezel() override;
    void removeMessageBezel() override;
    void showWiFiWarning(const QString& message, const QString& iconImageName) override;

    // The edit menu of long presses (made by attach()).
    MasterEditMenu* editMenu() const { return editMenu_.get(); }
    EditMenuView* editMenuView() const { return editMenuView_; }

    // The "File Transfer" panel (created by attach()).
    FileTransferPanel* fileTransfer() const { return fileTransfer_.get(); }
    // The modal screens over the window (made by attach()) and their entry points.
    DocumentsPresenter* documents() const { return documents_.get(); }
    void presentSaveProject();
    void presentOpenProject();
    void presentOtherDocuments();
    void openUserManual();
    // The value keypad and colour chooser of the mixer columns (created by attach()).
    TrackValueEditorPresenter* valueEditor() const { return valueEditor_.get(); }

    void present(Alert alert) override;
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    void alertViewDidDismissWithButtonIndex(AlertView* alert, int buttonIndex) override;

private:
    // What the cover flow, the track list and the track detail panel ask of the window.
    View* coverFlowParent() override;
    void holdCoverFlow(RotatingScreen* coverFlow) override;
    void setMainControlsAlpha(double alpha) override;
    QWidget* listButton() const override;
    void enterEditMode() override { masterEditAction(); }
    void endEditMode() override { masterEndEditAction(); }
    void setGroupTitle(const QString& title) override;
    void slideGroupToolbar(bool in, double seconds) override;
    void presentAddSheet() override;
    void placeTrackDetail(View* panel) override;
    View* mainControls() override;
    void holdTrackDetail(RotatingScreen* panel, RotatingScreen* channels) override;
    void showTrackDetailItems() override;
    bool showsTrackDetailItems() const override;
    SegmentedControl* trackArrows() const override;
    Button* trackDetailActionButton() const override;
    void fadeTrackTitle(Animation& animation, bool shown) override;
    // The parts handed to the presenters that open popovers from the toolbars or add to the show.
    ToolbarPopovers toolbarPopovers();
    static ShowEditing showEditing(OstrellaAppDelegate& controller);

    void wireToolbar();
    void placeStackPlayScreen();
    void fadeStackPlayScreen(bool in);
    void followMIDIConnections();
    void setCuesAndMixerEditMode(bool editing);
    // The mixer back in the centre pane after the cue pages stop filling the window.
    void restoreMixer();

    std::unique_ptr<View> window_;
    std::unique_ptr<MasterControlViewController> controlsMasterView_;
    std::unique_ptr<MasterViewController> masterViewController_;
    MasterToolbar* masterToolbar_ = nullptr;
    GroupToolbar* groupToolbar_ = nullptr;
    QPointer<MixerView> mixerView_;
    std::unique_ptr<MasterPlayViewController> stackPlay_;
    QPointer<CuePagesGrid> cuePagesGrid_;
    std::unique_ptr<CuePlaybackObserver> cuePlaybackObserver_;
    std::unique_ptr<CombinedPlaybackObserver> playbackObserver_;
    std::unique_ptr<PopoverHost> popovers_;
    std::unique_ptr<MessageBezels> bezels_;
    BusyLoadingView* busyView_ = nullptr;
    QPointer<Slider> masterDMXOutputLevelSlider_;
    QPointer<AboutOverlayView> aboutView_;
    OstrellaAppDelegate* controller_ = nullptr;
    // The answers of the alerts on screen.
    std::map<AlertView*, std::function<void(int)>> answers_;
    std::weak_ptr<AlertView> lockedCueAlert_;
    QString trackTitle_;
    std::unique_ptr<StatusPopovers> statusPopovers_;
    // The audio tool and the tap pad.
    std::unique_ptr<AudioToolPresenter> audioTool_;
    std::unique_ptr<PatchChannelMapHost> channelMap_;
    std::unique_ptr<MixerTrackDetailFactory> trackDetailFactory_;
    std::unique_ptr<TrackDetailPresenter> trackDetail_;
    std::unique_ptr<AddMenuPresenter> addMenu_;
    std::unique_ptr<SaveFixturePresenter> saveFixture_;
    std::unique_ptr<CueDetailPresenter> cueDetail_;
    std::unique_ptr<MainMenuPresenter> mainMenu_;
    std::unique_ptr<GesturePadPresenter> gesturePad_;
    std::unique_ptr<FileTransferPanel> fileTransfer_;
    std::unique_ptr<MIDILearnPanelPresenter> learnPanels_;
    std::unique_ptr<DocumentsPresenter> documents_;
    std::unique_ptr<SensorAccelerometer> accelerometer_;
    std::unique_ptr<FocusControlPresenter> focusControl_;
    std::unique_ptr<TrackListPresenter> trackList_;
    std::unique_ptr<TrackSheets> trackSheets_;
    std::unique_ptr<RenamePopover> renamePopover_;
    std::unique_ptr<LeftPaneOptions> leftPane_;
    std::unique_ptr<TrackValueEditorPresenter> valueEditor_;
    EditMenuView* editMenuView_ = nullptr;
    std::unique_ptr<MasterEditMenu> editMenu_;
    std::unique_ptr<CoverFlowPresenter> coverFlow_;
};
