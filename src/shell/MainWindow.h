#pragma once

#include "core/screens/AlertScreen.h"
#include "core/screens/MainWindowScreen.h"
#include "mixer/MixerView.h"
#include "platform/uikit/AlertView.h"

#include <QLatin1String>
#include <QPointer>
#include <QSize>

#include <map>
#include <memory>

class AudioToolPresenter;
class MasterControlViewController;
class MasterViewController;
class StatusPopovers;
class OstrellaAppDelegate;
class View;

// The console's main window as launch builds it: the root view holds the master toolbar
// (window width × 44) above the master control view, whose centre pane shows the mixer over
// the show's tracks. It stands in for the main window's screens with the application
// controller and shows its alerts; the toolbar's items, the lists and the cue pages join it
// as they are built. The locked-cue question is asked once at a time: while it is up, the
// fader moves that keep arriving ask nothing more.
class MainWindow : public MainWindowScreen, public AlertScreen, public AlertViewDelegate {
public:
    static constexpr QSize kWindowSize {1024, 768};
    static constexpr int kToolbarHeight = 44;
    // The mixer leaves this much of the centre pane's height free at its bottom.
    static constexpr int kMixerHeightInset = 18;
    static constexpr QLatin1String kMasterControlsTitle {"Ostrella iPad"};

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
    View* masterToolbar() const { return masterToolbar_; }
    MixerView* mixerView() const { return mixerView_; }
    // The status, input monitor and settings popovers and their toolbar buttons.
    StatusPopovers& statusPopovers() { return *statusPopovers_; }
    AudioToolPresenter* audioTool() const { return audioTool_.get(); }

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
    bool appInActive() const override;
    QString trackTitle() const override { return trackTitle_; }
    void setTrackTitle(const QString& title) override { trackTitle_ = title; }
    void showMIDILearnMode(const QString& title, bool trackDetailShown) override;
    void hideMIDILearnMode(Toolbar toolbar, bool trackDetailShown) override;
    void dismissMIDILearnActionSheet() override;
    void setMasterLevelTitle(const QString& title) override;
    void setMasterLevelSliderValue(float level) override;
    int selectedSegmentIndex() const override;
    bool segmentedControlAcceptsInteraction() const override { return true; }
    void showSelectedSegment(int segment) override;
    void showMasterView() override;
    bool trackTitleButtonAcceptsInteraction() const override;
    void showOutputEnabled(bool enabled) override;
    void activateiPodControls() override;
    void deactivateiPodControls() override;

    void present(Alert alert) override;
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    void alertViewDidDismissWithButtonIndex(AlertView* alert, int buttonIndex) override;

private:
    std::unique_ptr<View> window_;
    std::unique_ptr<MasterControlViewController> controlsMasterView_;
    std::unique_ptr<MasterViewController> masterViewController_;
    View* masterToolbar_ = nullptr;
    QPointer<MixerView> mixerView_;
    OstrellaAppDelegate* controller_ = nullptr;
    // The answers of the alerts on screen.
    std::map<AlertView*, std::function<void(int)>> answers_;
    std::weak_ptr<AlertView> lockedCueAlert_;
    QString trackTitle_;
    std::unique_ptr<StatusPopovers> statusPopovers_;
    // The audio tool and the tap pad.
    std::unique_ptr<AudioToolPresenter> audioTool_;
};
