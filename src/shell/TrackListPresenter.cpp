/*
 * Runs the popover list of tracks and groups, and keeps the mixer, the group toolbar and edit mode
 * in step with the group that is open. The two tables are made once; the navigation around them is
 * built when the list is first shown and then kept. The controller's currentSelectedGroup tells
 * which list is open. openGroup() enters a group and showAllTracksAndGroups() leaves it. A flag
 * remembers whether the group toolbar is in, because its slide is relative and must not run twice
 * the same way.
 */
#include "shell/TrackListPresenter.h"

#include "core/OstrellaAppDelegate.h"
#include "core/TrackListCommands.h"
#include "engine/OutputState.h"
#include "mixer/MixerView.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/ViewController.h"
#include "screens/TrackDetailScreen.h"
#include "shell/GroupToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/TrackSheets.h"
#include "shell/TrackTableView.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowData.h"
#include "widgets/PopoverHost.h"

namespace {
constexpr QRect kTableFrame{0, 0, 320, 400};
constexpr int kMixerColumnWidth = 128;
constexpr int kScrollFromIndex = 2;
constexpr QSize kSegmentsSize{90, 30};
// The values are the positions at which makeGroupSegments() inserts the segments and the indexes
// groupSegmentAction() receives.
enum GroupSegment { kAddSegment, kEditSegment };

// A screen of the list: one table, at the popover's size. The table is the presenter's and
// outlives the screen, which is made afresh each time the list is pushed.
class TableScreen : public ViewController {
public:
    TableScreen(TrackTableView* table, const QString& title)
        : table_(table)
    {
        setTitle(title);
        setContentSizeForViewInPopover(TrackListPresenter::kPopoverSize);
    }
    // Takes the table out of the screen before the base class goes, since a Qt parent deletes its
    // children and the next screen needs the same table. A null pointer means the table has
    // already been destroyed.
    ~TableScreen() override
    {
        if (!table_)
            return;
        table_->hide();
        table_->setParent(nullptr);
        setView(nullptr);
    }

protected:
    void loadView() override
    {
        // The previous screen's destructor hid the table, so it has to be shown again here.
        table_->show();
        setView(table_);
    }

private:
    QPointer<TrackTableView> table_;
};
} // namespace

TrackListPresenter::TrackListPresenter(MainWindow& window, OstrellaAppDelegate& controller)
    : window_(window)
    , controller_(controller)
{
    ShowData& show = controller_.show();
    ShowSelection& selection = controller_.state().selection;
    tracksTableView_ = new TrackTableView(kTableFrame, [&show] { return show.trackItems; });
    // The rows are looked up through the selection at each call, so one table serves whichever
    // group is open. No group, or a group without a track list, gives an empty table.
    groupTableView_ = new TrackTableView(kTableFrame, [&selection] {
        const GroupPtr& group = selection.currentSelectedGroup;
        return group && group->tracks() ? TrackItemList(group->tracks()->begin(), group->tracks()->end())
                                        : TrackItemList();
    });
    QObject::connect(
        tracksTableView_, &TrackTableView::rowChosen, tracksTableView_, [this](int row) { chooseTrackRow(row); });
    QObject::connect(
        groupTableView_, &TrackTableView::rowChosen, groupTableView_, [this](int row) { chooseGroupRow(row); });
    QObject::connect(tracksTableView_, &TrackTableView::deleteRequested, tracksTableView_,
        [this](int row) { controller_.trackList().commitDelete(MainWindowScreen::TrackTable::TracksAndGroups, row); });
    QObject::connect(groupTableView_, &TrackTableView::deleteRequested, groupTableView_,
        [this](int row) { controller_.trackList().commitDelete(MainWindowScreen::TrackTable::GroupTracks, row); });
    QObject::connect(tracksTableView_, &TrackTableView::moveRequested, tracksTableView_,
        [this](int from, int to) { moveRow(MainWindowScreen::TrackTable::TracksAndGroups, from, to); });
    QObject::connect(groupTableView_, &TrackTableView::moveRequested, groupTableView_,
        [this](int from, int to) { moveRow(MainWindowScreen::TrackTable::GroupTracks, from, to); });
}

// The tables belong to the list's screens once shown; those never shown go here.
TrackListPresenter::~TrackListPresenter()
{
    // Where these are the last references, the screens' destructors take their tables out, and the
    // loop then finds them without a parent and deletes them. A table that still has a parent is
    // left to that parent.
    navigation_.reset();
    rootScreen_.reset();
    for (TrackTableView* table : {tracksTableView_.data(), groupTableView_.data()}) {
        if (table && !table->parentWidget())
            delete table;
    }
}

void TrackListPresenter::buildNavigation()
{
    rootScreen_ = std::make_shared<TableScreen>(tracksTableView_, QString(kTracksTitle));
    auto* add = new BarButtonItem(BarButtonItem::SystemItem::Add, rootScreen_.get());
    QObject::connect(add, &BarButtonItem::triggered, add, [this] { addListAction(); });
    rootScreen_->navigationItem().setLeftBarButtonItem(add);
    navigation_ = std::make_shared<NavigationController>(rootScreen_);
    // This has to follow the creation of navigation_, because setEditBarItems() returns early
    // while there is no top screen.
    setEditBarItems(window_.mixerView() && window_.mixerView()->isInEditMode());
}

// Chooses the right-hand item of the top screen: Done while editing at either level, Edit at the
// top level, and the add/edit segments inside a group. It acts on the top screen alone, so it must
// be called again after a push.
void TrackListPresenter::setEditBarItems(bool editing)
{
    ViewController* top = navigation_ ? navigation_->topViewController() : nullptr;
    if (!top)
        return;
    if (!editing && navigation_->viewControllers().size() > 1) {
        top->navigationItem().setRightBarButtonItem(makeGroupSegments(top));
    } else {
        auto* item
            = new BarButtonItem(editing ? BarButtonItem::SystemItem::Done : BarButtonItem::SystemItem::Edit, top);
        // The handler keeps the editing value it was made with, so a change of mode needs a new
        // item, not just a new title.
        QObject::connect(item, &BarButtonItem::triggered, item, [this, editing] {
            if (editing)
                finishEditListView();
            else
                editListView();
        });
        top->navigationItem().setRightBarButtonItem(item);
    }
    // The left item is the add button at the top level and the way back to all tracks in a group;
    // neither can be used while editing.
    if (BarButtonItem* left = top->navigationItem().leftBarButtonItem())
        left->setEnabled(!editing);
}

BarButtonItem* TrackListPresenter::makeGroupSegments(QObject* owner)
{
    auto* segments = new SegmentedControl();
    segments->insertSegment(Image::named(QStringLiteral("addicon.png")), kAddSegment);
    segments->insertSegment(LocalizedStrings::localizedString(kEditTitle), kEditSegment);
    // A momentary segment does not stay selected, so the same one can be pressed twice running.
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
    // Tracks and groups can be added only while the output is made from the tracks; with another
    // output type the press does nothing.
    if (controller_.engine().state().outputType != OutputState::kFromTracks)
        return;
    window_.trackSheets()->addListAction();
}

void TrackListPresenter::deselectGroup()
{
    tracksTableView_->deselectAll();
}

// Brings the list up to date before presenting it: rows first, then the navigation if there is
// none yet, then the mixer's edit mode, set without animation.
void TrackListPresenter::showListView()
{
    tracksTableView_->reloadData();
    groupTableView_->reloadData();
    if (!navigation_)
        buildNavigation();
    const bool editing = window_.mixerView() && window_.mixerView()->isInEditMode();
    tracksTableView_->setEditing(editing, false);
    groupTableView_->setEditing(editing, false);
    const GroupPtr& group = controller_.state().selection.currentSelectedGroup;
    // openGroup() skips the navigation while none exists, so a group can be open with the list
    // still at its root. Its screen is pushed now, and the bar items are set again because the top
    // screen has changed.
    if (group && navigation_->viewControllers().size() == 1) {
        navigation_->pushViewController(makeGroupScreen(group), false);
        setEditBarItems(editing);
    }
    // The button's geometry is relative to its parent, so the parent is the view passed along with
    // it.
    QWidget* anchor = window_.masterToolbar()->leftViewButton();
    window_.popovers().present(
        navigation_, kPopoverSize, anchor->geometry(), anchor->parentWidget(), PopoverController::ArrowUp);
}

// Makes the screen for one group. Its own button replaces the back button, since leaving a group
// must also reset the selection, the mixer and the toolbar, which a plain pop would not do. A
// group without a name gets an empty title.
std::shared_ptr<ViewController> TrackListPresenter::makeGroupScreen(const GroupPtr& group)
{
    auto screen = std::make_shared<TableScreen>(groupTableView_, group->name().value_or(QString()));
    auto* all
        = new BarButtonItem(LocalizedStrings::localizedString(kAllTitle), BarButtonItem::Style::Bordered, screen.get());
    QObject::connect(all, &BarButtonItem::triggered, all, [this] { showAllTracksAndGroups(); });
    screen->navigationItem().setLeftBarButtonItem(all);
    screen->navigationItem().setHidesBackButton(true);
    return screen;
}

void TrackListPresenter::chooseTrackRow(int row)
{
    const TrackItemList& items = controller_.show().trackItems;
    if (row < 0 || row >= int(items.size()))
        return;
    if (auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(items[row])) {
        // The selection is set before openGroup() runs, because the group table reads its rows
        // from there.
        controller_.state().selection.currentSelectedGroup = group;
        openGroup(group);
        return;
    }
    if (auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(items[row])) {
        window_.popovers().dismiss(true);
        controller_.screens().trackDetail->loadDetailViewForTrack(track, true);
    }
    // Tracks let go of their row at once; a group's row is released by the timer in openGroup().
    tracksTableView_->deselectAll();
}

void TrackListPresenter::chooseGroupRow(int row)
{
    const GroupPtr& group = controller_.state().selection.currentSelectedGroup;
    if (!group || !group->tracks() || row < 0 || row >= int(group->tracks()->size()))
        return;
    window_.popovers().dismiss(true);
    controller_.screens().trackDetail->loadDetailViewForTrack((*group->tracks())[row], true);
}

// Shows a group in the list, the mixer and the group toolbar. The caller must already have made it
// the current selection, or the reload would fetch another group's rows.
void TrackListPresenter::openGroup(const GroupPtr& group)
{
    groupTableView_->reloadData();
    if (navigation_) {
        // Going back to the root first keeps the stack at two screens when one group is opened
        // while another is showing.
        navigation_->popToRootViewController(false);
        navigation_->pushViewController(makeGroupScreen(group), true);
        setEditBarItems(groupTableView_->isEditing());
    }
    if (MixerView* mixer = window_.mixerView())
        mixer->setCurrentGroup(group);
    window_.groupToolbar()->groupTitleButton()->setTitle(group->name().value_or(QString()));
    // Opening a second group from within a first leaves the toolbar where it is; another slide
    // would move it down by its height again.
    if (!showingFilteredGroupTracksInMixer_)
        slideGroupToolbar(true);
    showingFilteredGroupTracksInMixer_ = true;
    tracksTableView_->reloadData();
    // However the group was opened (its row, a new group, a double tap), its row lets go shortly after.
    deselectTimer_.start(kDeselectGroupSeconds, false, [this] { deselectGroup(); });
}

// Leaves the open group and returns list, mixer and toolbar to the whole show. It also ends edit
// mode, and can be called when no group is open.
void TrackListPresenter::showAllTracksAndGroups(double slideSeconds)
{
    ShowData& show = controller_.show();
    // This is a reference to the selection itself, so setting it to null further down clears the
    // selection. The scroll offset needs the group and is worked out before that.
    GroupPtr& group = controller_.state().selection.currentSelectedGroup;
    MixerView* mixer = window_.mixerView();
    if (mixer) {
        int offset = 0;
        if (group && group->tracks() && !group->tracks()->empty()) {
            const int index = show.indexOfTrackObject(group->tracks()->front());
            // Scrolls the mixer to the group's first track in the full list. Index 5 gives 5 * 128
            // = 640; an index of 2 or less gives 0, so the mixer starts at its left edge.
            offset = index > kScrollFromIndex ? index * kMixerColumnWidth : 0;
        }
        // The offset counts columns of the full list, so the mixer leaves the group before it is
        // scrolled.
        mixer->setCurrentGroup(nullptr);
        mixer->setContentOffsetX(offset);
        mixer->updateTrackInfo();
        mixer->regenerateLabels();
    }
    group = nullptr;
    if (showingFilteredGroupTracksInMixer_)
        slideGroupToolbar(false, slideSeconds);
    showingFilteredGroupTracksInMixer_ = false;
    tracksTableView_->reloadData();
    groupTableView_->setEditing(false, false);
    if (navigation_)
        navigation_->popToRootViewController(true);
    window_.masterEndEditAction();
}

// Resets only the mixer, the toolbar and the navigation. Unlike showAllTracksAndGroups() it leaves
// currentSelectedGroup, the tables' rows and edit mode as they are.
void TrackListPresenter::leaveGroupAtOnce()
{
    if (MixerView* mixer = window_.mixerView()) {
        mixer->setContentOffsetX(0);
        mixer->setCurrentGroup(nullptr);
    }
    if (showingFilteredGroupTracksInMixer_)
        slideGroupToolbar(false, kNewProjectSlideSeconds);
    showingFilteredGroupTracksInMixer_ = false;
    if (navigation_)
        navigation_->popToRootViewController(true);
}

// Moves the group toolbar by its height, down to show it and up to hide it, and moves the top edge
// of the centre view with it, so that view shrinks or grows while its bottom stays put. The shift
// starts from the present geometry, so calls must alternate between in and out; callers check
// showingFilteredGroupTracksInMixer_ for this.
void TrackListPresenter::slideGroupToolbar(bool in, double seconds)
{
    MasterControlView* controls = window_.controlsMasterView().masterControlView();
    View* centre = controls->centerView();
    GroupToolbar* toolbar = window_.groupToolbar();
    const int shift = in ? kGroupToolbarHeight : -kGroupToolbarHeight;
    controls->setToolbarHeight(in ? kGroupToolbarHeight : 0);
    Animation(seconds)
        .frame(toolbar, toolbar->geometry().translated(0, shift))
        .frame(centre, centre->geometry().adjusted(0, shift, 0, 0))
        .commit();
}

// Edit mode covers both the list and the mixer. The list changes first, and the window is asked
// only if the mixer is not in edit mode already; finishEditListView() is the mirror image.
void TrackListPresenter::editListView()
{
    setListEditing(true);
    if (window_.mixerView() && !window_.mixerView()->isInEditMode())
        window_.masterEditAction();
}

void TrackListPresenter::finishEditListView()
{
    setListEditing(false);
    if (window_.mixerView() && window_.mixerView()->isInEditMode())
        window_.masterEndEditAction();
}

// Edit mode goes into the open list: the group's tracks while a group is open, else the top
// level; leaving it gives a group's screen its add/edit segments back.
void TrackListPresenter::setListEditing(bool editing)
{
    setEditBarItems(editing);
    const bool groupOpen = controller_.state().selection.currentSelectedGroup != nullptr;
    if (editing) {
        (groupOpen ? groupTableView_ : tracksTableView_)->setEditing(true, true);
        return;
    }
    // Both tables leave edit mode, whichever is open, so neither stays in it if a group was opened
    // or left in the meantime.
    tracksTableView_->setEditing(false, true);
    groupTableView_->setEditing(false, true);
}

// The controller moves the row in the list it keeps open: the group's tracks while a group is
// open, else the top level. A table that is not the open list moves nothing.
void TrackListPresenter::moveRow(MainWindowScreen::TrackTable table, int from, int to)
{
    const bool groupOpen = controller_.state().selection.currentSelectedGroup != nullptr;
    // True when both sides agree: a group is open and the row is in the group table, or no group
    // is open and the row is in the top-level table.
    if (groupOpen == (table == MainWindowScreen::TrackTable::GroupTracks))
        controller_.tableViewMoveRowAtIndexPath(from, to);
    // Runs even when nothing was moved, so the tables go back to the order the data holds.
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

// The row number is not used: the whole table is read again, so the new entry must already be in
// the data.
void TrackListPresenter::insertTrackTableRow(MainWindowScreen::TrackTable table, int)
{
    tableOf(table)->reloadData();
}

void TrackListPresenter::deleteTrackTableRow(MainWindowScreen::TrackTable table, int row)
{
    tableOf(table)->deleteRow(row);
    // The group is itself an entry of the top-level list, so that table is refreshed when one of
    // its tracks goes.
    if (table == MainWindowScreen::TrackTable::GroupTracks)
        tracksTableView_->reloadData();
}
