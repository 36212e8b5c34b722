#pragma once

#include "patch/NewTrackPatch.h"
#include "shell/ShowEditing.h"

#include <memory>

class ControlsAddMenuTableView;
class FixtureBrowserPresenter;
class MasterControlViewController;
class MasterToolbar;
class NavigationController;
class OpenVizDataViewController;
class PopoverHost;

// The toolbar's Add button: opens the add menu and carries out its rows. A new track goes
// into the group the mixer shows, or to the end of the show, auto-patched after the highest
// channel in use when the setting asks for it; the mixer, the cues and the output follow.
class AddMenuPresenter {
public:
    struct Parts {
        PopoverHost& popovers;
        MasterToolbar& toolbar;
        // Shows the cue pages after a cue is added.
        MasterControlViewController& controls;
    };
    AddMenuPresenter(Parts window, ShowEditing components);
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

    Parts window_;
    ShowEditing components_;
    std::shared_ptr<ControlsAddMenuTableView> addMenu_;
    std::shared_ptr<NavigationController> addMenuNavController_;
    std::shared_ptr<OpenVizDataViewController> vizDataPicker_;
    std::unique_ptr<FixtureBrowserPresenter> fixtureBrowser_;
};
