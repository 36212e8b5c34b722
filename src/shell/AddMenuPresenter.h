#pragma once

#include "patch/NewTrackPatch.h"

#include <memory>

class ControlsAddMenuTableView;
class FixtureBrowserPresenter;
class MainWindow;
class NavigationController;
class OpenVizDataViewController;
class OstrellaAppDelegate;

// The toolbar's Add button: opens the add menu and carries out its rows. A new track goes
// into the group the mixer shows, or to the end of the show, auto-patched after the highest
// channel in use when the setting asks for it; the mixer, the cues and the output follow.
class AddMenuPresenter {
public:
    AddMenuPresenter(MainWindow& window, OstrellaAppDelegate& controller);
    ~AddMenuPresenter();

    void masterAddAction();
    void addTrack(NewTrackPatch::Kind kind);

    ControlsAddMenuTableView* addMenu() const { return addMenu_.get(); }
    NavigationController* addMenuNavController() const { return addMenuNavController_.get(); }
    OpenVizDataViewController* vizDataPicker() const { return vizDataPicker_.get(); }

private:
    void chooseRow(int section, int row);
    void chooseTrackRow(int row);
    void chooseGroupRow(int row);
    void chooseCueRow(int row);
    void revealCues();
    void openVizDataPicker();

    MainWindow& window_;
    OstrellaAppDelegate& controller_;
    std::shared_ptr<ControlsAddMenuTableView> addMenu_;
    std::shared_ptr<NavigationController> addMenuNavController_;
    std::shared_ptr<OpenVizDataViewController> vizDataPicker_;
    std::unique_ptr<FixtureBrowserPresenter> fixtureBrowser_;
};
