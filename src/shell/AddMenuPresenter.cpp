/*
 * Opens the add menu in a popover and carries out the row chosen there. The menu's callback enters
 * chooseRow(), which splits by section; rows that need a further choice push a screen onto the
 * menu's navigation controller, the others change the show and dismiss the popover. That
 * controller is held only until the popover closes, so the pushes test it first. addTrack() is the
 * common end of the track rows: it changes the show's data, then the mixer, then the cues and
 * output.
 */
#include "shell/AddMenuPresenter.h"

#include "core/ControllerState.h"
#include "core/OutputCommands.h"
#include "core/TrackListCommands.h"
#include "core/VisualiserImport.h"
#include "cues/OpenVizDataViewController.h"
#include "patch/AddTrackModeViewController.h"
#include "patch/FixtureBrowserPresenter.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NavigationController.h"
#include "screens/MixerScreen.h"
#include "screens/Screens.h"
#include "shell/ControlsAddMenuTableView.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterToolbar.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"
#include "widgets/InterfaceOrientation.h"
#include "widgets/PopoverHost.h"

namespace {
using Kind = NewTrackPatch::Kind;
using Menu = ControlsAddMenuTableView;
// These are positions in the menu's row tables in ControlsAddMenuTableView.cpp; reordering a table
// means changing them too.
constexpr int kFromWYSIWYGRow = 2;
constexpr int kEmptyGroupRow = 0;
constexpr int kFromFixtureFileRow = 1;

QString visualiserFolder()
{
    return DataHome::standard().visualiser();
}

VisualiserImport visualiserProjects()
{
    // Made anew for each call, so the picker's callbacks capture nothing and do not depend on this
    // presenter's lifetime.
    return VisualiserImport(visualiserFolder());
}
} // namespace

// fixtureBrowser_ is declared after components_ and so is built after it; it reads
// components_.state because the parameter has been moved from by then.
AddMenuPresenter::AddMenuPresenter(Parts window, ShowEditing components)
    : window_(window)
    , components_(std::move(components))
    , fixtureBrowser_(std::make_unique<FixtureBrowserPresenter>(window.popovers, components_.state))
{
}

// Defined here, where FixtureBrowserPresenter is a complete type, as the unique_ptr needs for
// deleting it.
AddMenuPresenter::~AddMenuPresenter() = default;

void AddMenuPresenter::masterAddAction()
{
    PopoverHost& popovers = window_.popovers;
    // The button works as a toggle for whatever popover is up: the tap closes it and opens
    // nothing, so a second tap is needed for the menu.
    if (popovers.isPopoverVisible()) {
        popovers.dismiss(true);
        return;
    }
    // A new menu each opening: the last one's view went with its popover.
    addMenu_ = std::make_shared<Menu>([this](int section, int row) { chooseRow(section, row); });
    const UserDefaults& settings = UserDefaults::standard();
    // The values follow the field order of Availability: tracks, input, WYSIWYG files. Input
    // counts only with both settings on. This must come before present(), because it also picks
    // the menu's content size.
    addMenu_->setAvailability({!components_.show.trackItems.empty(),
        settings.boolForKey(SettingsKey::NodeEnabled) && settings.boolForKey(SettingsKey::NodeInputEnabled),
        Menu::hasWYSIWYGFiles(visualiserFolder())});
    addMenu_->setTitle(QStringLiteral("Add Item"));
    addMenuNavController_ = std::make_shared<NavigationController>(addMenu_);
    MasterToolbar* toolbar = &window_.toolbar;
    QWidget* anchor = toolbar->viewForItem(toolbar->addButton());
    // Without a view for the add button the arrow points at a strip one unit wide in the middle of
    // the bar: x = 500 on a bar 1000 wide.
    const QRect anchorFrame = anchor ? anchor->geometry() : QRect(toolbar->width() / 2, 0, 1, toolbar->height());
    // The menu's own size leaves out the bar above it, which would push the last rows out of sight.
    popovers.present(addMenuNavController_, addMenuNavController_->contentSizeForViewInPopover(), anchorFrame, toolbar,
        PopoverController::ArrowUp, [this] {
            // Once this is empty, a late row choice pushes nothing. The menu itself stays in
            // addMenu_ until the next opening.
            addMenuNavController_.reset();
            fixtureBrowser_->popoverClosed();
        });
}

void AddMenuPresenter::chooseRow(int section, int row)
{
    switch (section) {
    case Menu::NewTrack:
        chooseTrackRow(row);
        break;
    case Menu::NewGroup:
        chooseGroupRow(row);
        break;
    case Menu::NewCue:
        chooseCueRow(row);
        break;
    default:
        break;
    }
}

void AddMenuPresenter::chooseTrackRow(int row)
{
    if (row == 0) {
        addTrack(Kind::CustomLayout);
        return;
    }
    // Row 1 asks for the colour mode and any later row for the XY mode. In both, mode 0 is the
    // plain first kind and any other mode the second; the track is added only when the mode is
    // chosen.
    auto chooser = row == 1
        ? AddTrackModeViewController::colorMode([this](int mode) { addTrack(mode == 0 ? Kind::RGB : Kind::CMY); })
        : AddTrackModeViewController::xyMode([this](int mode) { addTrack(mode == 0 ? Kind::XY : Kind::XYFine); });
    if (addMenuNavController_)
        addMenuNavController_->pushViewController(chooser, true);
}

// The fixture browser goes onto the add menu's own stack; the loader closes the popover.
void AddMenuPresenter::chooseGroupRow(int row)
{
    if (row == kFromFixtureFileRow) {
        if (addMenuNavController_)
            fixtureBrowser_->pushAsNewGroup(*addMenuNavController_);
        return;
    }
    if (row != kEmptyGroupRow)
        return;
    components_.trackList.addNewEmptyGroup();
    window_.popovers.dismiss(true);
}

void AddMenuPresenter::chooseCueRow(int row)
{
    if (row == kFromWYSIWYGRow) {
        openVizDataPicker();
        return;
    }
    // Row 0 records a cue directly; the remaining row only posts a notification, and its listeners
    // do the work. Both then close the popover and reveal the cues, unlike the WYSIWYG row, which
    // returned above with the popover still open.
    if (row == 0)
        components_.recordCue();
    else
        NotificationCenter::defaultCenter().post(NotificationName::BuildCueSceneFromInput);
    window_.popovers.dismiss(true);
    revealCues();
}

// The chosen report is imported by the controller, which then closes the popover.
void AddMenuPresenter::openVizDataPicker()
{
    vizDataPicker_ = std::make_shared<OpenVizDataViewController>([] { return visualiserProjects().projects(); },
        [](const QString& project) { return visualiserProjects().reportPath(project); });
    if (addMenuNavController_)
        addMenuNavController_->pushViewController(vizDataPicker_, true);
}

// In landscape the cues come into view, and the cues button shows that they are there.
void AddMenuPresenter::revealCues()
{
    MasterControlViewController& controls = window_.controls;
    // The toggle below is reached only while the bottom view is hidden, so adding a second cue
    // leaves the visible pages alone.
    if (controls.showingBottomView() || !isLandscape(StatusBar::orientation()))
        return;
    controls.toggleBottom(true, true);
    window_.toolbar.setCuesButtonHighlighted(true);
}

// A custom layout is numbered among the top-level entries unless a group is shown; the
// others among all tracks.
void AddMenuPresenter::addTrack(Kind kind)
{
    ShowData& show = components_.show;
    // Read once, so that the number, the list and the mixer item all use the same group.
    const GroupPtr group = components_.state.selection.currentSelectedGroup;
    const bool topLevelNumber = kind == Kind::CustomLayout && !group;
    // Counted before the track is added, hence the + 1. With 3 top-level entries and 8 tracks in
    // all, a custom layout gets 4, or 9 inside a group, and a colour or XY track gets 9 either
    // way.
    const int number = (topLevelNumber ? int(show.trackItems.size()) : show.totalNumberOfTracks()) + 1;
    window_.popovers.dismiss(kind == Kind::CustomLayout);
    const bool autoPatch = UserDefaults::standard().boolForKey(SettingsKey::NewTrackAutoPatch);
    // Built before it joins trackItems, so auto-patching sees only the tracks already there.
    const TrackPtr track = NewTrackPatch::makeTrack(kind, number, autoPatch, show.trackItems);
    MixerScreen& mixer = *components_.screens.mixer;
    // In both branches the track enters its list first, then the cue contents, then the mixer.
    if (group) {
        group->tracks()->push_back(track);
        show.contentSync().addAndShiftMixerContentRight(track);
        mixer.addItemForGroup(track, group, true);
    } else {
        show.trackItems.push_back(track);
        show.contentSync().addMixerContentForTrack(track);
        mixer.addItem(track, true);
    }
    show.views().showContentChanged(true);
    if (kind != Kind::CustomLayout)
        components_.output.unSoloAllTracks();
    components_.output.jumpToLastSelectedEditableCue();
    // Posted last, when the lists, the mixer and the current cue already take in the new track.
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}
