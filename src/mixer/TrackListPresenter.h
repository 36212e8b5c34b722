#pragma once

#include "mixer/TrackTableView.h"
#include "platform/uikit/MainTimer.h"
#include "screens/MainWindowScreen.h"
#include "screens/TrackListScreen.h"

#include <QPointer>
#include <QSize>

#include <memory>

class BarButtonItem;
struct ControllerState;
class MixerView;
class NavigationController;
class PopoverHost;
class ShowData;
class TrackListCommands;
class TrackListHost;
class ViewController;
struct OutputState;
struct Screens;

// The list of tracks and groups in the main window's popover ("Tracks"), opened from the
// toolbar's list button: a table of the top-level entries and, while a group is open, a
// second screen with the group's tracks. Opening a group filters the mixer to it and slides
// the group toolbar in; "All" goes back. Deleting a row goes through the controller.
class TrackListPresenter : public TrackListScreen {
public:
    static constexpr QSize kPopoverSize{320, 370};
    static constexpr QLatin1String kTracksTitle{"Tracks"};
    static constexpr QLatin1String kAllTitle{"All"};
    static constexpr int kGroupToolbarHeight = 44;
    static constexpr double kToolbarSlideSeconds = 0.33;
    static constexpr double kNewProjectSlideSeconds = 0.1;
    static constexpr double kDeselectGroupSeconds = 0.33;
    static constexpr QLatin1String kEditTitle{"Edit"};

    struct Parts {
        TrackListHost& host;
        PopoverHost& popovers;
        MixerView& mixer;
    };
    // The track detail opens through the screens registered.
    TrackListPresenter(Parts window, ShowData& show, ControllerState& state, const OutputState& output,
        TrackListCommands& commands, const Screens& screens);
    ~TrackListPresenter() override;

    // Opens the list from the toolbar button.
    void showListView();
    void openGroup(const GroupPtr& group) override;
    bool showsGroupInMixer() const override { return showingFilteredGroupTracksInMixer_; }
    void finishEditListView() override;
    void leaveGroupAtOnce() override;
    void editListView();
    // The list's own share of entering and leaving edit mode, whoever asked for it.
    void setListEditing(bool editing);
    // Back to every track and group; the group toolbar slides out in the time given.
    void showAllTracksAndGroups(double slideSeconds = kToolbarSlideSeconds);
    bool showsOpenGroup() const;

    // The add sheet; nothing while the output comes from the active cue.
    void addListAction();
    // The group screen's two segments: add (0) and edit (1).
    void groupSegmentAction(int segment);
    // Lets go of the tracks table's selection once a group's list is shown.
    void deselectGroup();

    void reloadTrackTables();
    void insertTrackTableRow(MainWindowScreen::TrackTable table, int row);
    void deleteTrackTableRow(MainWindowScreen::TrackTable table, int row);

    TrackTableView* tracksTableView() const { return tracksTableView_; }
    TrackTableView* groupTableView() const { return groupTableView_; }
    NavigationController* navigationController() const { return navigation_.get(); }

private:
    void buildNavigation();
    std::shared_ptr<ViewController> makeGroupScreen(const GroupPtr& group);
    void chooseTrackRow(int row);
    void chooseGroupRow(int row);
    void setEditBarItems(bool editing);
    TrackTableView* tableOf(MainWindowScreen::TrackTable table) const;
    void moveRow(MainWindowScreen::TrackTable table, int from, int to);
    BarButtonItem* makeGroupSegments(QObject* owner);

    TrackListHost& window_;
    PopoverHost& popovers_;
    QPointer<MixerView> mixer_;
    ShowData& show_;
    ControllerState& state_;
    const OutputState& output_;
    TrackListCommands& commands_;
    const Screens& screens_;
    QPointer<TrackTableView> tracksTableView_;
    QPointer<TrackTableView> groupTableView_;
    std::shared_ptr<NavigationController> navigation_;
    std::shared_ptr<ViewController> rootScreen_;
    bool showingFilteredGroupTracksInMixer_ = false;
    MainTimer deselectTimer_;
};
