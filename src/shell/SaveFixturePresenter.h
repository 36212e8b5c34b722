#pragma once

#include <QSize>

#include <memory>

class BarButtonItem;
class KVDMXFixturePreset;
class MainWindow;
class NavigationController;
class OstrellaAppDelegate;
class OutputChannelsSaveViewSubController;
class Toolbar;

// The two ways to save a fixture file: the track detail toolbar's "Save..." saves the shown
// track, the group toolbar's save item every track of the group the mixer shows. Each opens
// a new save panel in the window's popover; tapping either while a popover shows closes it.
class SaveFixturePresenter {
public:
    static constexpr QSize kPopoverSize{320, 300};

    SaveFixturePresenter(MainWindow& window, OstrellaAppDelegate& controller);
    ~SaveFixturePresenter();

    void openSaveTrackFixture();
    void saveGroupAsFixture();
    OutputChannelsSaveViewSubController* saveFixtureViewController() const { return panel_.get(); }

private:
    // False when a popover was showing: the tap only closed it.
    bool closeShownPopover();
    void present(std::shared_ptr<KVDMXFixturePreset> preset, const QString& proposedName, Toolbar& toolbar,
        BarButtonItem* button);

    MainWindow& window_;
    OstrellaAppDelegate& controller_;
    std::shared_ptr<OutputChannelsSaveViewSubController> panel_;
    std::shared_ptr<NavigationController> saveFixtureNavController_;
};
