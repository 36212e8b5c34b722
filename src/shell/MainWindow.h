#pragma once

#include "cues/CoverFlowHost.h"
#include "mixer/MixerView.h"
#include "mixer/TrackListHost.h"
#include "patch/TrackDetailHost.h"
#include "platform/uikit/AlertView.h"
#include "screens/AlertScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/NetworkStatusWindow.h"
#include "shell/AboutOverlayView.h"
#include "shell/MasterToolbar.h"
#include "shell/ToolbarPresenter.h"

#include <QLatin1String>
#include <QPointer>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class BusyLoadingView;
class CuePagesGrid;
class DocumentsPresenter;
class EditMenuView;
class FileTransferPanel;
class GroupToolbar;
class MIDILearnPanelHost;
class MasterControlViewController;
class MasterPlayViewController;
class MasterViewController;
class MessageBezels;
class PopoverHost;
class TrackDetailPresenter;
class TrackListPresenter;
class TrackSheets;
class View;

// The console's main window as launch builds it: the root view holds the master toolbar
// (window width × 44) above the master control view, whose centre pane shows the mixer over
// the show's tracks. It stands in for the main window's screens with the application
// controller: the toolbar with its item sets, the kept popover, the message bezels, the busy
// overlay, the network status icon, and the alerts; the presenters the console builds over its
// parts join it afterwards. The locked-cue question is asked once at a time: while it is up, the fader
// moves that keep arriving ask nothing more.
class MainWindow : private MainWindowScreen,
                   private AlertScreen,
                   private AlertViewDelegate,
                   private NetworkStatusWindow,
                   private CoverFlowHost,
                   private TrackListHost,
                   private TrackDetailHost,
                   private ToolbarPresenter::Host {
public:
    // What the window stands in for with the controller and the presenters.
    struct Hosts {
        MainWindowScreen& screen;
        AlertScreen& alerts;
        NetworkStatusWindow& networkStatus;
        CoverFlowHost& coverFlow;
        TrackListHost& trackList;
        TrackDetailHost& trackDetail;
        ToolbarPresenter::Host& toolbar;
    };
    // The presenters the window's own screens and toolbar actions forward to.
    struct Presenters {
        TrackListPresenter& trackList;
        TrackDetailPresenter& trackDetail;
        TrackSheets& trackSheets;
        DocumentsPresenter& documents;
        FileTransferPanel& fileTransfer;
        MasterPlayViewController& stackPlay;
        ToolbarPresenter& toolbar;
        MIDILearnPanelHost& learnPanels;
    };

    // Builds the window at its design size, not yet shown.
    MainWindow();
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Gives the mixer and the cue pages the show, before the presenters are built.
    void attach(ShowData& show);
    // Joins the presenters built over the window, with the reading of MIDI learn: the learn
    // panels switch it too and tell the window nothing.
    void join(Presenters presenters, std::function<bool()> inMIDILearnMode);
    // Closes the popovers and bezels, before the presenters go.
    void detach();
    void show();

    View* window() const { return window_.get(); }
    MasterViewController& masterViewController() { return *masterViewController_; }
    MasterControlViewController& controlsMasterView() { return *controlsMasterView_; }
    MasterToolbar* masterToolbar() const { return masterToolbar_; }
    GroupToolbar* groupToolbar() const { return groupToolbar_; }
    MixerView* mixerView() const { return mixerView_; }
    CuePagesGrid* cuePagesGrid() const;
    PopoverHost& popovers() { return *popovers_; }
    MessageBezels& bezels() { return *bezels_; }
    BusyLoadingView* busyView() const { return busyView_; }
    AboutOverlayView* aboutView() const { return aboutView_; }
    // Where the edit menu of long presses shows.
    EditMenuView* editMenuView() const { return editMenuView_; }

    // The toolbar's own operations: edit mode in and out.
    void masterEditAction() override;
    void masterEndEditAction() override;
    // The cues button: closes an open popover, else opens the cue view toggles.
    void openMixerViewToggleActions() override;
    void showCueButtons();
    void maximizeCuesViewToggle();
    // The stack lists, side by side in the centre pane in place of the mixer while shown.
    void showStackLists(bool shown);
    // The about overlay: fades in over the root view; the first touch outside its version
    // line fades it out and removes it.
    void showAboutView();
    void hideAboutView();

private:
    // The console joins the window's screens and hosts to its presenters and registers them.
    friend class Console;

    static constexpr QSize kWindowSize{1024, 768};
    static constexpr int kToolbarHeight = 44;
    // The mixer leaves this much of the centre pane's height free at its bottom.
    static constexpr int kMixerHeightInset = 18;
    static constexpr int kMixerRestoreInset = 24;
    static constexpr QLatin1String kMasterControlsTitle{"Ostrella iPad"};
    static constexpr int kBusyViewSize = 96;
    static constexpr double kBusyFadeSeconds = 0.25;
    // The selector takes touches again once the mode change's animation has run.
    static constexpr double kModeChangeSeconds = 0.3;
    static constexpr double kLearnModeSeconds = 0.33;
    static constexpr double kAboutFadeSeconds = 0.3;

    // What the controller asks of the main window.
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

    // The network status icon, input button and message bezels.
    void setStatusImage(const QString& imageName) override;
    void setInputButtonEnabled(bool enabled) override;
    void hideMessageBezel() override;
    void removeMessageBezel() override;
    void showWiFiWarning(const QString& message, const QString& iconImageName) override;

    void present(Alert alert) override;
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    void alertViewDidDismissWithButtonIndex(AlertView* alert, int buttonIndex) override;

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

    Hosts hosts();
    void placeStackPlayScreen();
    void fadeStackPlayScreen(bool in);
    void setCuesAndMixerEditMode(bool editing);
    // The mixer back in the centre pane after the cue pages stop filling the window.
    void restoreMixer();

    std::unique_ptr<View> window_;
    std::unique_ptr<MasterControlViewController> controlsMasterView_;
    std::unique_ptr<MasterViewController> masterViewController_;
    MasterToolbar* masterToolbar_ = nullptr;
    GroupToolbar* groupToolbar_ = nullptr;
    QPointer<MixerView> mixerView_;
    QPointer<CuePagesGrid> cuePagesGrid_;
    std::unique_ptr<PopoverHost> popovers_;
    std::unique_ptr<MessageBezels> bezels_;
    BusyLoadingView* busyView_ = nullptr;
    QPointer<AboutOverlayView> aboutView_;
    EditMenuView* editMenuView_ = nullptr;
    // Joined once the presenters are built; the window's screens forward to them.
    std::optional<Presenters> presenters_;
    // The answers of the alerts on screen.
    std::map<AlertView*, std::function<void(int)>> answers_;
    std::weak_ptr<AlertView> lockedCueAlert_;
    QString trackTitle_;
    // Whether the output mode the controller last told is the stacks mode.
    bool stacksMode_ = false;
    std::function<bool()> inMIDILearnMode_;
};
