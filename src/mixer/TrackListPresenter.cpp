/*
 * Runs the list popover and keeps the mixer's filter, the group toolbar and edit mode in step with
 * it. The shared selection's currentSelectedGroup says which list is open, and the group table
 * reads its rows from there, so it has to be set before openGroup reloads that table. The
 * navigation stack holds the root screen and at most one group screen; it is built when the list
 * is first shown, so methods that can run earlier check for it. Deletes go out through the
 * commands and moves through the show's content sync, while the reload, insert and delete methods
 * bring the tables up to date.
 */
#include "mixer/TrackListPresenter.h"

#include "core/ControllerState.h"
#include "core/TrackListCommands.h"
#include "engine/OutputState.h"
#include "mixer/MixerView.h"
#include "mixer/TrackListHost.h"
#include "mixer/TrackTableView.h"
#include "mixer/TrackTableViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/ViewController.h"
#include "screens/Screens.h"
#include "screens/TrackDetailScreen.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowData.h"
#include "widgets/PopoverHost.h"

namespace {
constexpr QRect kTableFrame{0, 0, 320, 400};
constexpr int kMixerColumnWidth = 128;
constexpr int kScrollFromIndex = 2;
constexpr QSize kSegmentsSize{90, 30};
enum GroupSegment { kAddSegment, kEditSegment };
} // namespace

TrackListPresenter::TrackListPresenter(Parts window, ShowData& show, ControllerState& state, const OutputState& output,
    TrackListCommands& commands, const Screens& screens)
    : window_(window.host)
    , popovers_(window.popovers)
    , mixer_(&window.mixer)
    , show_(show)
    , state_(state)
    , output_(output)
    , commands_(commands)
    , screens_(screens)
{
    ShowSelection& selection = state_.selection;
    tracksTableView_ = new TrackTableView(kTableFrame, [&show] { return show.trackItems; });
    // The group is looked up when the rows are asked for, not captured here, so one table serves
    // whichever group is open. With no group, or a group without tracks, the list is empty.
    groupTableView_ = new TrackTableView(kTableFrame, [&selection] {
        const GroupPtr& group = selection.currentSelectedGroup;
        return group && group->tracks() ? TrackItemList(group->tracks()->begin(), group->tracks()->end())
                                        : TrackItemList();
    });
    QObject::connect(
        tracksTableView_, &TrackTableView::rowChosen, tracksTableView_, [this](int row) { chooseTrackRow(row); });
    QObject::connect(
        groupTableView_, &TrackTableView::rowChosen, groupTableView_, [this](int row) { chooseGroupRow(row); });
    // The row number alone would be ambiguous, as both tables count from 0, so the table's
    // identity goes with it.
    QObject::connect(tracksTableView_, &TrackTableView::deleteRequested, tracksTableView_,
        [this](int row) { commands_.commitDelete(MainWindowScreen::TrackTable::TracksAndGroups, row); });
    QObject::connect(groupTableView_, &TrackTableView::deleteRequested, groupTableView_,
        [this](int row) { commands_.commitDelete(MainWindowScreen::TrackTable::GroupTracks, row); });
    QObject::connect(tracksTableView_, &TrackTableView::moveRequested, tracksTableView_,
        [this](int from, int to) { moveRow(MainWindowScreen::TrackTable::TracksAndGroups, from, to); });
    QObject::connect(groupTableView_, &TrackTableView::moveRequested, groupTableView_,
        [this](int from, int to) { moveRow(MainWindowScreen::TrackTable::GroupTracks, from, to); });
}

// The tables belong to the list's screens once shown; those never shown go here.
TrackListPresenter::~TrackListPresenter()
{
    // The screens are released before the table pointers are read: a table destroyed along with
    // its screen has then cleared its QPointer and is skipped, and only one without a parent is
    // deleted here.
    navigation_.reset();
    rootScreen_.reset();
    for (TrackTableView* table : {tracksTableView_.data(), groupTableView_.data()}) {
        if (table && !table->parentWidget())
            delete table;
    }
}

void TrackListPresenter::buildNavigation()
{
    rootScreen_ = std::make_shared<TrackTableViewController>(tracksTableView_, QString(kTracksTitle), kPopoverSize);
    auto* add = new BarButtonItem(BarButtonItem::SystemItem::Add, rootScreen_.get());
    QObject::connect(add, &BarButtonItem::triggered, add, [this] { addListAction(); });
    rootScreen_->navigationItem().setLeftBarButtonItem(add);
    navigation_ = std::make_shared<NavigationController>(rootScreen_);
    // Comes last because it works on the top screen of navigation_, which has to exist by then.
    setEditBarItems(mixer_.data() && mixer_.data()->isInEditMode());
}

// Chooses the top screen's right button: Done while editing, Edit on the root screen, and the
// add/edit segments on a group's screen. It has to be called again after each change of mode or of
// top screen, as the items are not updated otherwise.
void TrackListPresenter::setEditBarItems(bool editing)
{
    ViewController* top = navigation_ ? navigation_->topViewController() : nullptr;
    if (!top)
        return;
    // More than one screen on the stack means that a group's screen is on top.
    if (!editing && navigation_->viewControllers().size() > 1) {
        top->navigationItem().setRightBarButtonItem(makeGroupSegments(top));
    } else {
        auto* item
            = new BarButtonItem(editing ? BarButtonItem::SystemItem::Done : BarButtonItem::SystemItem::Edit, top);
        // The mode is captured by value, so this button keeps the action that matches its label
        // until it is replaced.
        QObject::connect(item, &BarButtonItem::triggered, item, [this, editing] {
            if (editing)
                finishEditListView();
            else
                editListView();
        });
        top->navigationItem().setRightBarButtonItem(item);
    }
    // The left button is the root's add or the group's All; neither can be used while rows are
    // being edited.
    if (BarButtonItem* left = top->navigationItem().leftBarButtonItem())
        left->setEnabled(!editing);
}

BarButtonItem* TrackListPresenter::makeGroupSegments(QObject* owner)
{
    auto* segments = new SegmentedControl();
    segments->insertSegment(Image::named(QStringLiteral("addicon.png")), kAddSegment);
    segments->insertSegment(LocalizedStrings::localizedString(kEditTitle), kEditSegment);
    // Momentary, because the segments act as two push buttons and neither should stay selected.
    segments->setMomentary(true);
    segments->resize(kSegmentsSize);
    QObject::connect(segments, &Control::valueChanged, segments,
        [this, segments] { groupSegmentAction(segments->selectedSegmentIndex()); });
    auto* item = new BarButtonItem(segments, owner);
    // The bar takes the control only while it shows it; the item's end is the control's.
    QObject::connect(item, &QObject::destroyed, segments, &QObject::deleteLater);
    return item;
}

void TrackListPresenter::groupSegmentAction(int segment)
{
    if (segment == kAddSegment)
        addListAction();
    else if (segment == kEditSegment)
        editListView();
}

void TrackListPresenter::addListAction()
{
    // The root's add button and the group's add segment both end up here, so this one check covers
    // both.
    if (output_.outputType != OutputState::kFromTracks)
        return;
    window_.presentAddSheet();
}

void TrackListPresenter::deselectGroup()
{
    tracksTableView_->deselectAll();
}

// Brings both tables up to date with the show and with the mixer's edit mode before the popover
// appears, since either may have changed while the list was closed. The navigation is built once
// and then reused.
void TrackListPresenter::showListView()
{
    tracksTableView_->reloadData();
    groupTableView_->reloadData();
    if (!navigation_)
        buildNavigation();
    const bool editing = mixer_.data() && mixer_.data()->isInEditMode();
    tracksTableView_->setEditing(editing, false);
    groupTableView_->setEditing(editing, false);
    const GroupPtr& group = state_.selection.currentSelectedGroup;
    if (group) {
        // Made afresh: the group may have been renamed since its screen was made.
        navigation_->popToRootViewController(false);
        navigation_->pushViewController(makeGroupScreen(group), false);
        setEditBarItems(editing);
    }
    QWidget* anchor = window_.listButton();
    // The button's geometry is relative to its parent, so the parent is passed along as the view
    // to which the rectangle belongs.
    popovers_.present(
        navigation_, kPopoverSize, anchor->geometry(), anchor->parentWidget(), PopoverController::ArrowUp);
}

std::shared_ptr<ViewController> TrackListPresenter::makeGroupScreen(const GroupPtr& group)
{
    // A group without a name gets an empty title.
    auto screen
        = std::make_shared<TrackTableViewController>(groupTableView_, group->name().value_or(QString()), kPopoverSize);
    auto* all
        = new BarButtonItem(LocalizedStrings::localizedString(kAllTitle), BarButtonItem::Style::Bordered, screen.get());
    QObject::connect(all, &BarButtonItem::triggered, all, [this] { showAllTracksAndGroups(); });
    screen->navigationItem().setLeftBarButtonItem(all);
    // The standard back button would only pop the screen. All takes its place because going back
    // must also clear the selected group, unfilter the mixer and slide the toolbar out.
    screen->navigationItem().setHidesBackButton(true);
    return screen;
}

// A group opens in the list and leaves the popover up, while a track closes the popover and opens
// its detail. Rows outside the list are ignored.
void TrackListPresenter::chooseTrackRow(int row)
{
    const TrackItemList& items = show_.trackItems;
    if (row < 0 || row >= int(items.size()))
        return;
    if (auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(items[row])) {
        // Set before openGroup, which reloads the group table from this selection and does not set
        // it itself.
        state_.selection.currentSelectedGroup = group;
        openGroup(group);
        // Returns without deselecting, because openGroup's timer lets go of the row a moment
        // later.
        return;
    }
    if (auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(items[row])) {
        popovers_.dismiss(true);
        screens_.trackDetail->loadDetailViewForTrack(track, true);
    }
    tracksTableView_->deselectAll();
}

void TrackListPresenter::chooseGroupRow(int row)
{
    const GroupPtr& group = state_.selection.currentSelectedGroup;
    // The row is checked against the group selected now, which may be gone or have no tracks.
    if (!group || !group->tracks() || row < 0 || row >= int(group->tracks()->size()))
        return;
    popovers_.dismiss(true);
    screens_.trackDetail->loadDetailViewForTrack((*group->tracks())[row], true);
}

// Expects the caller to have put the group into the shared selection already. It works without a
// navigation too: the mixer and toolbar then change alone, and showListView adds the group's
// screen later.
void TrackListPresenter::openGroup(const GroupPtr& group)
{
    groupTableView_->reloadData();
    if (navigation_) {
        // Any group screen already there is removed first, so that opening one group from another
        // replaces it and the stack never grows beyond two.
        navigation_->popToRootViewController(false);
        navigation_->pushViewController(makeGroupScreen(group), true);
        setEditBarItems(groupTableView_->isEditing());
    }
    if (MixerView* mixer = mixer_.data())
        mixer->setCurrentGroup(group);
    window_.setGroupTitle(group->name().value_or(QString()));
    // Going from one group straight to another changes only the title, as the toolbar is already
    // in.
    if (!showingFilteredGroupTracksInMixer_)
        window_.slideGroupToolbar(true, kToolbarSlideSeconds);
    showingFilteredGroupTracksInMixer_ = true;
    tracksTableView_->reloadData();
    // However the group was opened (its row, a new group, a double tap), its row lets go shortly after.
    deselectTimer_.start(kDeselectGroupSeconds, false, [this] { deselectGroup(); });
}

// Goes by the selection, not by showingFilteredGroupTracksInMixer_, which is set only once
// openGroup has run.
bool TrackListPresenter::showsOpenGroup() const
{
    return state_.selection.currentSelectedGroup != nullptr;
}

void TrackListPresenter::showAllTracksAndGroups(double slideSeconds)
{
    ShowData& show = show_;
    // A reference into the shared state, so that setting it to null below closes the group for
    // everyone who reads the selection. That has to wait until the scroll offset has been worked
    // out from the group's first track.
    GroupPtr& group = state_.selection.currentSelectedGroup;
    MixerView* mixer = mixer_.data();
    if (mixer) {
        int offset = 0;
        if (group && group->tracks() && !group->tracks()->empty()) {
            // Scrolls the full mixer to where the group's first track sits: index 3 gives 3 * 128
            // = 384, while indexes up to 2 stay at 0. An empty group also gives 0.
            const int index = show.indexOfTrackObject(group->tracks()->front());
            offset = index > kScrollFromIndex ? index * kMixerColumnWidth : 0;
        }
        mixer->setCurrentGroup(nullptr);
        mixer->setContentOffsetX(offset);
        mixer->updateTrackInfo();
        mixer->regenerateLabels();
    }
    group = nullptr;
    // The toolbar slides out only if a group had slid it in; the flag is cleared after the check,
    // so a second call does not slide it again.
    if (showingFilteredGroupTracksInMixer_)
        window_.slideGroupToolbar(false, slideSeconds);
    showingFilteredGroupTracksInMixer_ = false;
    tracksTableView_->reloadData();
    groupTableView_->setEditing(false, false);
    if (navigation_)
        navigation_->popToRootViewController(true);
    // Showing everything also ends edit mode, whether or not it was on.
    window_.endEditMode();
}

// The short way out: the mixer goes back to its start rather than to the group's first track, and
// the toolbar takes 0.1 seconds instead of 0.33. Unlike showAllTracksAndGroups, it leaves the
// shared selection, the table contents and edit mode as they are.
void TrackListPresenter::leaveGroupAtOnce()
{
    if (MixerView* mixer = mixer_.data()) {
        mixer->setContentOffsetX(0);
        mixer->setCurrentGroup(nullptr);
    }
    if (showingFilteredGroupTracksInMixer_)
        window_.slideGroupToolbar(false, kNewProjectSlideSeconds);
    showingFilteredGroupTracksInMixer_ = false;
    if (navigation_)
        navigation_->popToRootViewController(true);
}

void TrackListPresenter::editListView()
{
    setListEditing(true);
    // The window is asked only when the mixer is not yet in edit mode, so a mode already on is not
    // entered twice. The list itself has switched by this point.
    if (mixer_.data() && !mixer_.data()->isInEditMode())
        window_.enterEditMode();
}

void TrackListPresenter::finishEditListView()
{
    setListEditing(false);
    // Mirrors editListView: the list leaves edit mode first, and the window follows only if the
    // mixer is still in it.
    if (mixer_.data() && mixer_.data()->isInEditMode())
        window_.endEditMode();
}

// Edit mode goes into the open list: the group's tracks while a group is open, else the top
// level; leaving it gives a group's screen its add/edit segments back.
void TrackListPresenter::setListEditing(bool editing)
{
    setEditBarItems(editing);
    const bool groupOpen = state_.selection.currentSelectedGroup != nullptr;
    if (editing) {
        (groupOpen ? groupTableView_ : tracksTableView_)->setEditing(true, true);
        return;
    }
    // Both tables leave edit mode, whichever is open, so that neither is still editing when it is
    // next shown.
    tracksTableView_->setEditing(false, true);
    groupTableView_->setEditing(false, true);
}

// The controller moves the row in the list it keeps open: the group's tracks while a group is
// open, else the top level. A table that is not the open list moves nothing.
void TrackListPresenter::moveRow(MainWindowScreen::TrackTable table, int from, int to)
{
    const bool groupOpen = state_.selection.currentSelectedGroup != nullptr;
    // True for the group table with a group open and for the top-level table with none; the two
    // mixed cases compare unequal and are skipped.
    if (groupOpen == (table == MainWindowScreen::TrackTable::GroupTracks))
        show_.contentSync().tableViewMoveRowAtIndexPath(from, to, state_.selection.currentSelectedGroup);
    // Reloads even when nothing was moved, so that both tables show the order the show really has.
    reloadTrackTables();
}

TrackTableView* TrackListPresenter::tableOf(MainWindowScreen::TrackTable table) const
{
    return table == MainWindowScreen::TrackTable::GroupTracks ? groupTableView_.data() : tracksTableView_.data();
}

void TrackListPresenter::reloadTrackTables()
{
    tracksTableView_->reloadData();
    groupTableView_->reloadData();
}

// The row number is not used: the whole table is read again, which brings in the new row wherever
// it stands.
void TrackListPresenter::insertTrackTableRow(MainWindowScreen::TrackTable table, int)
{
    tableOf(table)->reloadData();
}

void TrackListPresenter::deleteTrackTableRow(MainWindowScreen::TrackTable table, int row)
{
    tableOf(table)->deleteRow(row);
    // The top-level table lists the group itself, so it is refreshed when one of the group's
    // tracks goes.
    if (table == MainWindowScreen::TrackTable::GroupTracks)
        tracksTableView_->reloadData();
}
