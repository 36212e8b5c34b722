#pragma once

#include "shell/ToolbarPopovers.h"

#include <QSize>

#include <memory>

class BarButtonItem;
class KVDMXFixturePreset;
struct ControllerState;
class NavigationController;
class OutputChannelsSaveViewSubController;
class Toolbar;
struct Screens;

// The two ways to save a fixture file: the track detail toolbar's "Save..." saves the shown
// track, the group toolbar's save item every track of the group the mixer shows. Each opens
// a new save panel in the window's popover; tapping either while a popover shows closes it.
class SaveFixturePresenter {
public:
    static constexpr QSize kPopoverSize{320, 300};

    // The track detail is reached through the screens registered.
    SaveFixturePresenter(ToolbarPopovers window, const ControllerState& state, const Screens& screens);
    ~SaveFixturePresenter();

    void openSaveTrackFixture();
    void saveGroupAsFixture();
    OutputChannelsSaveViewSubController* saveFixtureViewController() const { return panel_.get(); }

private:
    // False when a popover was showing: the tap only closed it.
    bool closeShownPopover();
    void present(std::shared_ptr<KVDMXFixturePreset> preset, const QString& proposedName, Toolbar& toolbar,
        BarButtonItem* button);

    ToolbarPopovers window_;
    const ControllerState& state_;
    const Screens& screens_;
    std::shared_ptr<OutputChannelsSaveViewSubController> panel_;
    std::shared_ptr<NavigationController> saveFixtureNavController_;
};
