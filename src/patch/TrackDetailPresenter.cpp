/*
 * Runs the track detail panel from opening to removal. loadDetailViewForTrack makes the parts if
 * they are absent, hands them to the window and slides the panel in; skipToTrack and
 * trackDetailsViewNeedReresh then refill the same parts, and channel edits go on to the patch
 * presenter. Two states are kept apart: trackInfoView_ says that the parts exist,
 * showingTrackDetailView_ that the panel is open. They differ while the panel slides out, and
 * removeTrackInfoView does nothing while the flag is set, so the flag must be cleared before it is
 * called.
 */
#include "patch/TrackDetailPresenter.h"

#include "patch/FixtureBrowserPresenter.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackDetailControls.h"
#include "patch/TrackDetailFactory.h"
#include "patch/TrackDetailHost.h"
#include "patch/TrackInfoDetailView.h"
#include "patch/TrackPatchPresenter.h"
#include "patch/TrackTypeCaption.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/SegmentedControl.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearn.h"
#include "remote/TrackDetailTitle.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/Screens.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"
#include "widgets/InterfaceOrientation.h"
#include "widgets/PopoverHost.h"
#include "widgets/QTXFadeImageTest.h"

#include <QPointer>

namespace {
constexpr int kNoTrack = -1;
constexpr int kPreviousSegment = 0;
constexpr int kNextSegment = 1;

// The two settings change together on opening and leaving; leaving stores -1, which rebuildPanel's
// range check turns down.
void storeShownTrack(int index, bool shown)
{
    UserDefaults& settings = UserDefaults::standard();
    settings.setInteger(SettingsKey::TrackDetailSelectedTrackIndex, index);
    settings.setBool(SettingsKey::ShowTrackDetailView, shown);
}
} // namespace

void TrackDetailPresenter::Rotation::willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double)
{
    rotate_(isPortrait(orientation));
}

TrackDetailPresenter::TrackDetailPresenter(Parts window, Components components)
    : window_(window)
    , components_(std::move(components))
    , patch_(std::make_unique<TrackPatchPresenter>(window.popovers, window.alerts, components_.state, *this))
    , fixtureBrowser_(std::make_unique<FixtureBrowserPresenter>(window.popovers, components_.state))
    , panelRotation_([this](bool portrait) {
        trackInfoView_->toggleChannelsHeaderViewOrientation(portrait);
        QTXFadeImageTest::sharedFaderImage().clearDetailFaderImages();
    })
    , channelsRotation_([this](bool portrait) { channelsViewController_->layoutForOrientation(portrait); })
{
    connectArrows();
    Button* actions = window_.host.trackDetailActionButton();
    QObject::connect(actions, &Control::touchUpInside, actions, [this] { presentTrackDetailActionMenu(); });
}

void TrackDetailPresenter::openFixtureFilePanel(Button* sender)
{
    fixtureBrowser_->present(FixtureBrowserPresenter::LoadIntoTrack, sender->parentWidget(), sender->geometry());
}

TrackDetailPresenter::~TrackDetailPresenter()
{
    // The host would otherwise keep pointers to the two rotation members.
    window_.host.holdTrackDetail(nullptr, nullptr);
}

void TrackDetailPresenter::connectArrows()
{
    SegmentedControl* arrows = window_.host.trackArrows();
    // Segment 0 steps back by one, any other index steps forward.
    QObject::connect(arrows, &Control::valueChanged, arrows,
        [this, arrows] { skipToTrack(arrows->selectedSegmentIndex() == kPreviousSegment ? -1 : 1); });
}

void TrackDetailPresenter::presentTrackDetailActionMenu()
{
    MIDILearn& learn = components_.midi.learn();
    Button* anchor = window_.host.trackDetailActionButton();
    // The anchor's frame is in its parent's coordinates, so the parent goes along as the view to
    // point in.
    window_.popovers.present(window_.factory.makeActionsMenu([&learn] { learn.enterMIDILearnMode(); }), QSize(),
        anchor->frame(), anchor->parentWidget(), PopoverController::ArrowUp);
}

// Null until the first opening and again after removal, since the controls come and go with the
// panel.
TrackPtr TrackDetailPresenter::representedItem() const
{
    return trackControls_ ? trackControls_->representedItem() : nullptr;
}

QString TrackDetailPresenter::representedItemName() const
{
    const TrackPtr track = representedItem();
    return track ? track->name().value_or(QString()) : QString();
}

void TrackDetailPresenter::updateTrackInfo()
{
    if (trackControls_)
        trackControls_->updateTrackInfo();
}

void TrackDetailPresenter::setIsLocked(bool locked)
{
    if (trackControls_)
        trackControls_->setIsLocked(locked);
}

bool TrackDetailPresenter::isLocked() const
{
    return trackControls_ && trackControls_->isLocked();
}

void TrackDetailPresenter::setIsInLearnInputControlMode(bool learning)
{
    if (trackControls_)
        trackControls_->setIsInLearnInputControlMode(learning);
}

bool TrackDetailPresenter::inMIDILearnMode() const
{
    return components_.midi.learn().state().inMIDILearnMode;
}

// With no editable cue selected the panel counts as unlocked.
bool TrackDetailPresenter::editableCueLocked() const
{
    const CuePtr& cue = components_.show.lastSelectedEditableCue;
    return cue && cue->isLocked();
}

void TrackDetailPresenter::createPanel(const QRect& frame)
{
    // Starts one width to the right of its place: for a frame at x 0 and 1000 wide, at x 1000.
    trackInfoView_ = std::make_unique<TrackInfoDetailView>(QRect(frame.translated(frame.width(), 0)));
    trackInfoView_->setDelegate(this);
    channelsViewController_ = std::make_unique<TrackChannelsViewController>();
    View* right = trackInfoView_->rightView();
    trackInfoView_->scrubscrollView()->setDelegate(patch_.get());
    View* box = channelsViewController_->view();
    box->setParent(right);
    View::setFrameOf(box, right->bounds());
    box->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // Goes behind the other children of the right half, so that they stay on top.
    box->lower();
    box->show();
    channelsViewController_->layoutForOrientation(isPortrait(StatusBar::orientation()));
    // A remade panel takes up the page the last one was left on, unless rebuildPanel has reset the
    // kept value.
    channelsViewController_->gridView()->setStartChannel(keptStartChannel_);
    trackControls_ = window_.factory.makeControls();
}

// Does the full opening, also when the panel is already open or still sliding out: existing parts
// are reused, moved to the right and slid in again. A null track changes nothing. The track is set
// on the controls before showTrackOnPanel, because the arrows are enabled from the position the
// controls report.
void TrackDetailPresenter::loadDetailViewForTrack(const TrackPtr& track, bool animate)
{
    if (!track)
        return;
    View* controls = window_.host.mainControls();
    // Opened again while shown, the panel already stands where the controls belong.
    const QRect frame = showingTrackDetailView_ ? trackInfoView_->view()->frame() : controls->frame();
    if (!trackInfoView_)
        createPanel(frame);
    View* panel = trackInfoView_->view();
    TrackDetailHost& host = window_.host;
    host.placeTrackDetail(panel);
    View::setFrameOf(panel, frame.translated(frame.width(), 0));
    panel->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    panel->show();
    host.holdTrackDetail(&panelRotation_, &channelsRotation_);
    // Read once, so that toolbar, title and dimming agree.
    const bool learning = inMIDILearnMode();
    if (!learning)
        host.showTrackDetailItems();

    View* left = trackInfoView_->leftView();
    View* item = trackControls_->view();
    item->setParent(left);
    View::setFrameOf(item, left->bounds());
    item->show();
    trackControls_->setTrack(track, components_.show.indexOfTrackObject(track), components_.show.totalNumberOfTracks());
    showTrackOnPanel(track);
    const QString name = track->name().value_or(QString());
    components_.screens.mainWindow->setTrackTitle(
        TrackDetailTitle::forItem(name, learning, components_.show.lastSelectedEditableCue));
    trackControls_->viewWillAppear(true);
    trackControls_->setIsLocked(editableCueLocked());
    trackInfoView_->toggleChannelsHeaderViewOrientation(isPortrait(StatusBar::orientation()));

    // A zero duration takes the same path without a visible slide. On a first opening with a frame
    // at x 0 and 1000 wide, the panel goes from 1000 to 0 and the controls from 0 to -1000.
    Animation slide(animate ? kSlideSeconds : 0.0);
    slide.frame(panel, frame).frame(controls, frame.translated(-frame.width(), 0));
    host.fadeTrackTitle(slide, true);
    if (learning) {
        // While learning, the channel half takes no input and fades to 0.6, and the controls on
        // the left switch to learning.
        View* right = trackInfoView_->rightView();
        right->setUserInteractionEnabled(false);
        slide.alpha(right, kLearnDimmedAlpha);
        trackControls_->setIsInLearnInputControlMode(true);
    }
    slide.commit();
    showingTrackDetailView_ = true;
    storeShownTrack(trackControls_->trackPos(), true);
}

// What opening and stepping both show of the track: its grid, captions, fixture and arrows.
void TrackDetailPresenter::showTrackOnPanel(const TrackPtr& track)
{
    ResizeableGridView* grid = channelsViewController_->gridView();
    grid->setContent(track->channels());
    // A track without a fixture type or colour mode counts as type 0.
    grid->setChannelLayoutType(track->fixtureType().value_or(0));
    grid->setColorModeType(track->colorModeType().value_or(0));
    // Reads the position from trackControls_, so the caller must have set the track there.
    enableArrows();
    trackInfoView_->setLayoutTypeCaption(TrackTypeCaption::forFixtureType(track->fixtureType().value_or(0)));
    trackInfoView_->setFixtureName(track->fixtureName().value_or(QString()));
}

// Of three tracks, position 0 allows just next, 1 both, and 2 (not below 3 - 1) just previous; a
// lone track disables both.
void TrackDetailPresenter::enableArrows()
{
    const int position = trackControls_->trackPos();
    SegmentedControl* arrows = window_.host.trackArrows();
    arrows->setEnabled(position > 0, kPreviousSegment);
    arrows->setEnabled(position < trackControls_->trackCount() - 1, kNextSegment);
}

// Moves the open panel to a neighbour without a slide. The position is looked up afresh in the
// show rather than taken from trackPos(), so it follows a changed track order. When no track comes
// back for the new position, panel and settings stay as they are.
void TrackDetailPresenter::skipToTrack(int step)
{
    if (!showingTrackDetailView_)
        return;
    const ShowData& show = components_.show;
    const int position = show.indexOfTrackObject(trackControls_->representedItem()) + step;
    const TrackPtr track = show.trackObjectAtIndex(position);
    if (!track)
        return;
    trackControls_->setTrack(track, position, show.totalNumberOfTracks());
    trackControls_->updateTrackInfo();
    // Just the index changes; the shown flag was stored on opening.
    UserDefaults::standard().setInteger(SettingsKey::TrackDetailSelectedTrackIndex, position);
    showTrackOnPanel(track);
    trackControls_->setIsLocked(editableCueLocked());
    components_.screens.mainWindow->setTrackTitle(
        TrackDetailTitle::forItem(track->name().value_or(QString()), false, show.lastSelectedEditableCue));
}

// Refills the parts after the shown track's data changed. The track and its position stay, so
// arrows, title and stored index are left alone.
void TrackDetailPresenter::trackDetailsViewNeedReresh()
{
    if (!trackControls_ || !trackControls_->representedItem())
        return;
    const TrackPtr track = trackControls_->representedItem();
    trackControls_->viewWillAppear(true);
    trackControls_->setIsLocked(editableCueLocked());
    trackInfoView_->setFixtureName(track->fixtureName().value_or(QString()));
    ResizeableGridView* grid = channelsViewController_->gridView();
    // A loaded fixture gives the track a new channel list.
    grid->setContent(track->channels());
    grid->setChannelLayoutType(track->fixtureType().value_or(0));
    grid->setColorModeType(track->colorModeType().value_or(0));
    grid->setNeedsDisplay();
    trackInfoView_->setLayoutTypeCaption(TrackTypeCaption::forFixtureType(track->fixtureType().value_or(0)));
}

void TrackDetailPresenter::channelTypeDialogue(int channel)
{
    if (showingTrackDetailView_)
        patch_->channelTypeDialogue(channel);
}

void TrackDetailPresenter::openTrackTypePanel(Button* sender)
{
    patch_->openTrackTypePanel(sender);
}

void TrackDetailPresenter::clearAllChannels()
{
    patch_->clearAllChannels();
}

void TrackDetailPresenter::offsetMultiply(Button* sender)
{
    patch_->offsetMultiply(sender);
}

void TrackDetailPresenter::pageForward(Button*)
{
    patch_->pageForward();
}

void TrackDetailPresenter::pageBack(Button*)
{
    patch_->pageBack();
}

void TrackDetailPresenter::presentActionMenu(Button* sender)
{
    patch_->presentActionMenu(sender);
}

// Leaves the panel in two stages: the flag, the settings and the toolbar change at once, while the
// parts are removed when the slide ends. Without a panel, the closed state is still written to the
// settings.
void TrackDetailPresenter::showMasterView()
{
    if (trackInfoView_) {
        components_.screens.mainWindow->forceInterfaceOrientation();
        components_.screens.mixer->setItems(components_.show.trackItems);
        View* controls = window_.host.mainControls();
        View* panel = trackInfoView_->view();
        const QRect panelFrame = panel->frame();
        QRect controlsFrame = controls->frame();
        // Opening moved the controls out by one width; they return to the panel's x and keep their
        // own y and size.
        controlsFrame.moveLeft(panelFrame.x());
        // Set first: the panel may be gone by the end of commit() when nothing animates.
        showingTrackDetailView_ = false;
        Animation(kSlideSeconds)
            .frame(controls, controlsFrame)
            .frame(panel, panelFrame.translated(panelFrame.width(), 0))
            .commit([this, slidOut = QPointer<View>(panel)] {
                // If the panel's view is destroyed before the slide ends, slidOut is null and the
                // removal is skipped. If the panel was opened again meanwhile, the set flag makes
                // removeTrackInfoView return and the reused parts survive.
                if (slidOut)
                    removeTrackInfoView();
            });
    }
    showMasterToolbar();
    showingTrackDetailView_ = false;
    storeShownTrack(kNoTrack, false);
}

void TrackDetailPresenter::rebuildPanel()
{
    if (!showingTrackDetailView_)
        return;
    View* controls = window_.host.mainControls();
    // With the flag cleared, loadDetailViewForTrack takes its frame from the controls; left at
    // their slid-out x, they would make the panel open off to the left.
    controls->move(trackInfoView_->view()->x(), controls->y());
    // Cleared first, or removeTrackInfoView would return at once and keep the old parts.
    showingTrackDetailView_ = false;
    removeTrackInfoView();
    // Must follow the removal, which has just saved the old grid's channel; the new panel starts
    // at the geometry's default instead.
    keptStartChannel_ = ChannelGridGeometry().startChannel;
    const int index = UserDefaults::standard().integerForKey(SettingsKey::TrackDetailSelectedTrackIndex);
    // The show may have fewer tracks by now: index 5 with 5 tracks opens nothing.
    if (index >= 0 && index < components_.show.totalNumberOfTracks())
        loadDetailViewForTrack(components_.show.trackObjectAtIndex(index), false);
}

// MIDI learn keeps its own items and title; otherwise the master set and the selector return.
void TrackDetailPresenter::showMasterToolbar()
{
    if (inMIDILearnMode())
        return;
    if (window_.host.showsTrackDetailItems())
        components_.screens.mainWindow->showMasterToolbar();
    // The title fades back even if the toolbar already shows the master set.
    Animation fade(kSlideSeconds);
    window_.host.fadeTrackTitle(fade, false);
    fade.commit();
}

void TrackDetailPresenter::removeTrackInfoView()
{
    if (showingTrackDetailView_)
        return;
    components_.screens.mixer->regenerateLabels();
    // The host lets go of the rotation callbacks before the parts they use are destroyed.
    window_.host.holdTrackDetail(nullptr, nullptr);
    // Saved while the grid still exists, for the next createPanel.
    if (channelsViewController_)
        keptStartChannel_ = channelsViewController_->gridView()->startChannel();
    // The views of the controls and the channel box sit inside the halves of trackInfoView_, so
    // their owners go first and the enclosing panel last.
    trackControls_.reset();
    channelsViewController_.reset();
    trackInfoView_.reset();
}
