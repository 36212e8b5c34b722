#pragma once

#include "patch/ChannelGridGeometry.h"
#include "patch/PatchedTrackPanel.h"
#include "patch/TrackInfoDetailViewDelegate.h"
#include "screens/TrackDetailScreen.h"
#include "widgets/RotatingScreen.h"

#include <QString>

#include <functional>
#include <memory>

class AlertScreen;
class Button;
class FixtureBrowserPresenter;
struct ControllerState;
class MIDIInputController;
class PopoverHost;
class ShowData;
struct Screens;
class TrackChannelsViewController;
class TrackDetailControls;
class TrackDetailFactory;
class TrackDetailHost;
class TrackInfoDetailView;
class TrackPatchPresenter;
class View;

// Opens, steps, refreshes and leaves the track detail panel for the application controller:
// the panel slides in over the main controls for one track (its controls on the left, its
// channel grid on the right) and the master toolbar shows its track-detail set: the "Controls" button
// that leaves it, the title and the previous/next track arrows. The panel and its parts are
// made on the first opening and kept until the panel is left. The open panel and its track
// are remembered in the settings, so that the panel reopens on the same track.
class TrackDetailPresenter : public TrackDetailScreen, public TrackInfoDetailViewDelegate, public PatchedTrackPanel {
public:
    static constexpr double kSlideSeconds = 0.33;
    static constexpr double kLearnDimmedAlpha = 0.6;

    // The window's parts the panel slides over, steps with and opens popovers from, and the
    // maker of its mixer-side parts.
    struct Parts {
        PopoverHost& popovers;
        AlertScreen& alerts;
        TrackDetailHost& host;
        TrackDetailFactory& factory;
    };
    struct Components {
        ShowData& show;
        ControllerState& state;
        MIDIInputController& midi;
        // The track title, the master toolbar and the main controls' orientation through the
        // main window registered; the mixer the panel returns to.
        const Screens& screens;
    };
    TrackDetailPresenter(Parts window, Components components);
    ~TrackDetailPresenter() override;

    bool isShowing() const override { return showingTrackDetailView_; }
    QString representedItemName() const override;
    TrackPtr representedItem() const override;
    void updateTrackInfo() override;
    void setIsLocked(bool locked) override;
    // The panel's controls show the edited cue's lock.
    bool isLocked() const;
    void setIsInLearnInputControlMode(bool learning) override;
    void loadDetailViewForTrack(const TrackPtr& track, bool animate) override;
    void trackDetailsViewNeedReresh() override;

    // The previous (-1) or next (+1) track.
    void skipToTrack(int step);
    // Slides the panel out and the main controls back in; the panel goes when it is out.
    void showMasterView();
    // After the root view was refilled: a fresh panel in place of the old one, opened on the
    // stored track when that track still exists.
    void rebuildPanel();

    void channelTypeDialogue(int channel) override;

    void openTrackTypePanel(Button* sender) override;
    // Loads a fixture file into the shown track, from the library browser.
    void openFixtureFilePanel(Button* sender) override;
    void clearAllChannels() override;
    void offsetMultiply(Button* sender) override;
    void pageForward(Button* sender) override;
    void pageBack(Button* sender) override;
    void presentActionMenu(Button* sender) override;
    // The track detail screen's action pop-up with its "MIDI Learn" button.
    void presentTrackDetailActionMenu();
    TrackPatchPresenter& patch() { return *patch_; }

    TrackInfoDetailView* trackInfoView() const { return trackInfoView_.get(); }
    TrackChannelsViewController* channelsViewController() const override { return channelsViewController_.get(); }

private:
    // Passes the root view controller's rotation on to a part of the panel.
    class Rotation : public RotatingScreen {
    public:
        explicit Rotation(std::function<void(bool portrait)> rotate)
            : rotate_(std::move(rotate))
        {
        }
        void willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double) override;

    private:
        std::function<void(bool portrait)> rotate_;
    };

    void connectArrows();
    void createPanel(const QRect& frame);
    void showTrackOnPanel(const TrackPtr& track);
    void enableArrows();
    bool inMIDILearnMode() const;
    bool editableCueLocked() const;
    void showMasterToolbar();
    void removeTrackInfoView();

    Parts window_;
    Components components_;
    std::unique_ptr<TrackInfoDetailView> trackInfoView_;
    std::unique_ptr<TrackChannelsViewController> channelsViewController_;
    std::unique_ptr<TrackDetailControls> trackControls_;
    std::unique_ptr<TrackPatchPresenter> patch_;
    std::unique_ptr<FixtureBrowserPresenter> fixtureBrowser_;
    Rotation panelRotation_;
    Rotation channelsRotation_;
    bool showingTrackDetailView_ = false;
    // The grid's first channel while the panel is closed: it reopens on the same page.
    int keptStartChannel_ = ChannelGridGeometry().startChannel;
};
