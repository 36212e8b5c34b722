/*
 * Owns the application window, builds its view tree and carries out what the rest of the program
 * asks of it, mostly by forwarding to the toolbar, the mixer, the cue pages or a presenter. The
 * constructor builds the views, attach gives them a show, join supplies the presenters and detach
 * drops the popovers and bezels before the views go. Until join has run presenters_ is empty, and
 * many methods then skip the presenter's part. Two states steer much of the rest: stacksMode_,
 * which says whether the stack playback screen is wanted, and the stored setting for maximised cue
 * pages, which decides whether the mixer is inside the window.
 */
#include "shell/MainWindow.h"

#include "cues/MasterPlayViewController.h"
#include "cues/MultiStackPlayViewController.h"
#include "files/DocumentsPresenter.h"
#include "files/FileTransferPanel.h"
#include "mixer/MixerView.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackValueEnterViewController.h"
#include "patch/TrackDetailPresenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/EditMenuView.h"
#include "platform/uikit/MinimumSizeKeeper.h"
#include "platform/uikit/SegmentedControl.h"
#include "screens/LockedCueAlert.h"
#include "screens/MIDILearnPanelHost.h"
#include "shell/AboutOverlayView.h"
#include "shell/CuePagesGrid.h"
#include "shell/GroupToolbar.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterViewController.h"
#include "shell/MessageBezels.h"
#include "shell/OutputModeSwitchLayout.h"
#include "shell/PageControl.h"
#include "shell/TabBarStatusView.h"
#include "shell/TrackSheets.h"
#include "shell/ViewToggleActionsViewController.h"
#include "show/FirstRunInstaller.h"
#include "show/ShowData.h"
#include "widgets/BusyLoadingView.h"
#include "widgets/CustomBackButton.h"
#include "widgets/InterfaceOrientation.h"
#include "widgets/PopoverHost.h"
#include "widgets/QTXScrollView.h"

#include <cmath>

MainWindow::MainWindow()
    : window_(std::make_unique<View>(QRect(QPoint(0, 0), kWindowSize)))
    , controlsMasterView_(std::make_unique<MasterControlViewController>())
    , masterViewController_(std::make_unique<MasterViewController>())
{
    window_->setWindowTitle(QStringLiteral("Ostrella"));
    window_->setBackgroundColor(Qt::black);
    // The orientation is recorded before the views are built, because layout code asks StatusBar
    // for it and not the window.
    StatusBar::setOrientation(orientationForSize(kWindowSize));
    controlsMasterView_->setTitle(kMasterControlsTitle);

    masterToolbar_ = new MasterToolbar(kWindowSize.width());
    masterToolbar_->setAutoresizingMask(Autoresizing::FlexibleWidth);
    // The window may not become narrower than the toolbar's items need.
    window_->setMinimumWidth(masterToolbar_->minimumWidth());
    new MinimumSizeKeeper(window_.get());

    View* root = masterViewController_->view();
    masterViewController_->setControlsVC(controlsMasterView_.get());
    MasterControlView* controls = controlsMasterView_->masterControlView();
    masterToolbar_->setParent(root);
    controls->setParent(root);
    groupToolbar_ = new GroupToolbar(kWindowSize.width(), controls);

    View* centre = controls->centerView();
    // The mixer is sized from the centre pane but gets no parent yet; whether it goes into the
    // window depends on the stored setting read below.
    mixerView_ = new MixerView(QRect(0, 0, centre->width(), centre->height() - kMixerHeightInset));
    mixerView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // With the cue pages maximised the mixer waits outside the window until it is shown.
    const bool cuesMaximized = UserDefaults::standard().boolForKey(MasterControlViewController::kCuesViewMaximizedKey);
    if (!cuesMaximized) {
        mixerView_->setParent(centre);
        mixerView_->show();
    }

    // The cue pages are the bottom pane's first subview, above its page control.
    View* bottom = controls->bottomView();
    cuePagesGrid_ = new CuePagesGrid(MasterControlViewController::cuePagesFrame(bottom->bounds()), bottom);
    // Lowering puts the grid beneath whatever the bottom pane already holds.
    cuePagesGrid_->lower();
    cuePagesGrid_->show();
    // The pages carry the shelf they stand on: a page turn then copies what is on screen
    // instead of painting the shelf and every pad again.
    cuePagesGrid_->contentView()->setContentPattern(MasterControlViewController::shelfPattern());
    controlsMasterView_->setDelegate(cuePagesGrid_);

    // The controls go to the back of the root, so the toolbar stays above them.
    controls->lower();
    root->setParent(window_.get());
    View::setFrameOf(root, window_->bounds());
    // Only the top edge moves down by the toolbar's height; the bottom edge stays, so the controls
    // lose that much height instead of running past the window.
    controls->setFrame(controls->frame().adjusted(0, kToolbarHeight, 0, 0));
    // Maximising comes after the root and the controls have their final frames, as it lays out the
    // panes within them.
    if (cuesMaximized)
        controlsMasterView_->maximizeBottom(true, false);
    controlsMasterView_->forceInterfaceOrientation();

    // nearbyint rounds halves to the even number in the default mode: a difference of 101 gives
    // 50.5 and so 50, one of 103 gives 51.5 and so 52.
    const QPoint busyOrigin(int(std::nearbyint((kWindowSize.width() - kBusyViewSize) / 2.0)),
        int(std::nearbyint((kWindowSize.height() - kBusyViewSize) / 2.0)));
    busyView_ = new BusyLoadingView(QRect(busyOrigin, QSize(kBusyViewSize, kBusyViewSize)), root);
    busyView_->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin
        | Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleBottomMargin);
    // The busy overlay stays shown all the time and is merely transparent, so a message needs just
    // a change of alpha. With interaction off it does not catch the touches meant for the views
    // beneath.
    busyView_->setAlpha(0.0);
    busyView_->setUserInteractionEnabled(false);
    busyView_->show();
    popovers_ = std::make_unique<PopoverHost>();
    // When the user closes a popover, the master button gets its normal background back.
    popovers_->setUserDismissalStep([this] {
        masterToolbar_->masterButton()->setBackgroundImage(Image::named(MasterToolbar::kDefaultBackground));
    });
    bezels_ = std::make_unique<MessageBezels>(root, window_.get());
    editMenuView_ = EditMenuView::shared(window_.get());
}

MainWindow::~MainWindow()
{
    // Popovers and bezels go while the window they work on is still there; the bezels were given
    // both the root and the window.
    detach();
    // The views go with the window; the controllers only refer to them.
    if (mixerView_ && !mixerView_->parentWidget())
        delete mixerView_.data();
    // Hidden first, so that the focus leaves a text field while every widget is still whole: the
    // field's end of editing may redraw its navigation bar.
    if (window_)
        window_->hide();
    window_.reset();
}

// The views receive the addresses of the show and of its cue scenes, not just lists, so the show
// has to stay in place while they use it. The reload comes last, once the grid has its items.
void MainWindow::attach(ShowData& show)
{
    mixerView_->setItems(show.trackItems);
    mixerView_->setShow(&show);
    cuePagesGrid_->setEditableItems(&show.cueScenes);
    cuePagesGrid_->setItems(show.cueScenes);
    cuePagesGrid_->reloadCurrentPages();
}

// A second call replaces the earlier presenters. Methods that use presenters_ without a check,
// such as presentAddSheet, may run only after this.
void MainWindow::join(Presenters presenters, std::function<bool()> inMIDILearnMode)
{
    presenters_.emplace(presenters);
    inMIDILearnMode_ = std::move(inMIDILearnMode);
}

// May be called more than once; the destructor calls it again. Afterwards the methods that show or
// dismiss popovers and bezels must not be used, since they follow these pointers without a check.
void MainWindow::detach()
{
    popovers_.reset();
    bezels_.reset();
}

// This window fills all seven roles itself, so the result is usable only as long as the window
// lives.
MainWindow::Hosts MainWindow::hosts()
{
    return {*this, *this, *this, *this, *this, *this, *this};
}

View* MainWindow::coverFlowParent()
{
    return masterViewController_->view();
}

void MainWindow::holdCoverFlow(RotatingScreen* coverFlow)
{
    masterViewController_->setCoverFlowVC(coverFlow);
}

void MainWindow::setMainControlsAlpha(double alpha)
{
    controlsMasterView_->view()->setAlpha(alpha);
    masterToolbar_->setAlpha(alpha);
}

void MainWindow::placeTrackDetail(View* panel)
{
    panel->setParent(masterViewController_->view());
    // A newly added child lands on top of its siblings, so the toolbar is raised again above the
    // panel.
    masterToolbar_->raise();
}

View* MainWindow::mainControls()
{
    return controlsMasterView_->masterControlView();
}

void MainWindow::holdTrackDetail(RotatingScreen* panel, RotatingScreen* channels)
{
    masterViewController_->setTrackDetailVC(panel);
    masterViewController_->setTrackChannelsVC(channels);
}

void MainWindow::showTrackDetailItems()
{
    masterToolbar_->showItemSet(MasterToolbar::ItemSet::TrackDetail, true);
}

bool MainWindow::showsTrackDetailItems() const
{
    // The toolbar's current item set is the record of this state; no separate flag has to be kept
    // in step.
    return masterToolbar_->shownItemSet() == MasterToolbar::ItemSet::TrackDetail;
}

SegmentedControl* MainWindow::trackArrows() const
{
    return masterToolbar_->trackArrowsSegmentedControl();
}

Button* MainWindow::trackDetailActionButton() const
{
    return masterToolbar_->trackDetailActionButton();
}

void MainWindow::fadeTrackTitle(Animation& animation, bool shown)
{
    masterToolbar_->fadeTrackTitle(animation, shown);
}

QWidget* MainWindow::listButton() const
{
    return masterToolbar_->leftViewButton();
}

void MainWindow::setGroupTitle(const QString& title)
{
    groupToolbar_->groupTitleButton()->setTitle(title);
}

// The group toolbar slides down under the master toolbar and the centre pane makes room.
void MainWindow::slideGroupToolbar(bool in, double seconds)
{
    MasterControlView* controls = controlsMasterView_->masterControlView();
    View* centre = controls->centerView();
    // The shift is relative to the present position: sliding in adds the height, sliding out
    // subtracts it. Calls must therefore alternate, because a second slide in a row the same way
    // would move both views twice.
    const int shift = in ? TrackListPresenter::kGroupToolbarHeight : -TrackListPresenter::kGroupToolbarHeight;
    controls->setToolbarHeight(in ? TrackListPresenter::kGroupToolbarHeight : 0);
    // The toolbar moves as a whole, while the centre pane moves its top edge alone, so its bottom
    // edge stays where it meets the pane below.
    Animation(seconds)
        .frame(groupToolbar_, groupToolbar_->geometry().translated(0, shift))
        .frame(centre, centre->geometry().adjusted(0, shift, 0, 0))
        .commit();
}

void MainWindow::presentAddSheet()
{
    presenters_->trackSheets.addListAction();
}

// Setting the selector from here runs no mode change: the launch has restored the mode.
void MainWindow::showRestoredOutputMode(int mode)
{
    const bool stacks = ToolbarPresenter::isStacksMode(mode);
    // The flag is set here too, because masterEndEditAction and the end of a fade-out read it.
    stacksMode_ = stacks;
    masterToolbar_->showItemSet(stacks ? MasterToolbar::ItemSet::Stack : MasterToolbar::ItemSet::Master, false);
    masterToolbar_->masterSegmentedControl()->setSelectedSegmentIndex(mode);
    // Without joined presenters this shows nothing although the toolbar has already changed, so
    // the mode is to be restored after join.
    if (stacks)
        showStackLists(true);
}

void MainWindow::masterEditAction()
{
    masterToolbar_->showItemSet(MasterToolbar::ItemSet::Edit, true);
    setCuesAndMixerEditMode(true);
    if (presenters_)
        presenters_->trackList.setListEditing(true);
}

void MainWindow::masterEndEditAction()
{
    // In stacks mode the toolbar keeps its present items; putting the master set back would take
    // the stack items away from a screen that still needs them.
    if (!stacksMode_)
        masterToolbar_->showItemSet(MasterToolbar::ItemSet::Master, false);
    setCuesAndMixerEditMode(false);
    if (presenters_)
        presenters_->trackList.setListEditing(false);
}

void MainWindow::setCuesAndMixerEditMode(bool editing)
{
    if (mixerView_)
        mixerView_->setIsInEditMode(editing);
    // The cue pages change edit mode only once the presenters are joined; the mixer does not wait
    // for them.
    if (presenters_)
        cuePagesGrid_->setIsInEditMode(editing);
}

// The stack playback screen over the mixer and the cue pages, at once.
void MainWindow::showStackLists(bool shown)
{
    if (!presenters_)
        return;
    View* screen = presenters_->stackPlay.view();
    if (!shown) {
        // The appearance calls are made by hand here, as this window places and hides the screen
        // itself.
        presenters_->stackPlay.viewWillDisappear(false);
        screen->hide();
        // Placing the screen raised it above its siblings, so the group toolbar is brought back to
        // the front when it leaves.
        groupToolbar_->raise();
        return;
    }
    placeStackPlayScreen();
    // An earlier fade-out may have left the screen at alpha 0, where it would be shown but
    // invisible.
    screen->setAlpha(1.0);
    MultiStackPlayViewController& stacks = presenters_->stackPlay.multiPlayViewController();
    // Reloads the stack that is already selected, so the selection survives while its track
    // information becomes current.
    stacks.loadTracksInfoAfterFileOpenWithIndex(stacks.currentSelectedStackIndex());
}

// Shared by the immediate and the fading way in. The screen is told that it will appear, then
// fills the controls and is raised, so it covers the centre and bottom panes alike.
void MainWindow::placeStackPlayScreen()
{
    View* screen = presenters_->stackPlay.view();
    MasterControlView* controls = controlsMasterView_->masterControlView();
    presenters_->stackPlay.viewWillAppear(false);
    screen->setParent(controls);
    screen->setFrame(controls->bounds());
    screen->show();
    screen->raise();
}

// Entering stacks mode fades the screen in and then slides its playback bar up; leaving it
// ends the cue-list edit mode and fades the screen out.
void MainWindow::fadeStackPlayScreen(bool in)
{
    if (!presenters_)
        return;
    View* screen = presenters_->stackPlay.view();
    if (in) {
        // The alpha is cleared before the screen is placed; otherwise it would flash at full
        // strength before the fade.
        screen->setAlpha(0.0);
        presenters_->stackPlay.showPlaybackControls(false, false);
        placeStackPlayScreen();
        MultiStackPlayViewController& stacks = presenters_->stackPlay.multiPlayViewController();
        stacks.loadTracksInfoAfterFileOpenWithIndex(stacks.currentSelectedStackIndex());
        // The bar slides up only when the fade has ended, and the guarded pointer skips that step
        // if the screen has been deleted meanwhile.
        Animation(kModeChangeSeconds).alpha(screen, 1.0).commit([this, screen = QPointer(screen)] {
            if (screen)
                presenters_->stackPlay.showPlaybackControls(true, true);
        });
        return;
    }
    presenters_->stackPlay.doneEditCues();
    Animation(kModeChangeSeconds).alpha(screen, 0.0).commit([this, screen = QPointer(screen)] {
        // Stacks mode may have been entered again during the fade-out. The screen is then wanted,
        // so this late completion must not hide it.
        if (!screen || stacksMode_)
            return;
        presenters_->stackPlay.viewWillDisappear(false);
        screen->hide();
        groupToolbar_->raise();
    });
}

CuePagesGrid* MainWindow::cuePagesGrid() const
{
    return cuePagesGrid_;
}

void MainWindow::show()
{
    window_->show();
}

void MainWindow::setCuePageControlNumberOfPages(int pages)
{
    controlsMasterView_->cueScenePageControl()->setNumberOfPages(pages);
}

void MainWindow::setCuePageControlCurrentPage(int page)
{
    controlsMasterView_->cueScenePageControl()->setCurrentPage(page);
}

void MainWindow::setEditButtonEnabled(bool enabled)
{
    masterToolbar_->editButton()->setEnabled(enabled);
}

void MainWindow::showMasterToolbar()
{
    masterToolbar_->showItemSet(MasterToolbar::ItemSet::Master, false);
}

void MainWindow::setCoverFlowButtonEnabled(bool enabled)
{
    masterToolbar_->coverFlowButton()->setEnabled(enabled);
}

// The lists exist once the presenters are joined.
void MainWindow::reloadTrackTables()
{
    if (presenters_)
        presenters_->trackList.reloadTrackTables();
}

void MainWindow::insertTrackTableRow(TrackTable table, int row)
{
    if (presenters_)
        presenters_->trackList.insertTrackTableRow(table, row);
}

void MainWindow::deleteTrackTableRow(TrackTable table, int row)
{
    if (presenters_)
        presenters_->trackList.deleteTrackTableRow(table, row);
}

TrackItem MainWindow::currentSelectedItemForEdit() const
{
    // The selection is held by the controls' controller; nothing is stored here.
    return controlsMasterView_->currentSelectedItemForEdit();
}
void MainWindow::dismissValueEditorPopover()
{
    // Visibility is tested first, so the content is looked at only when a popover is up. The cast
    // gives null for any other content, and such a popover stays open.
    if (popovers_->isPopoverVisible()
        && dynamic_cast<TrackValueEnterViewController*>(popovers_->dismissablePopUp()->contentViewController()))
        popovers_->dismiss(true);
}

void MainWindow::dismissPopover()
{
    if (popovers_->isPopoverVisible())
        popovers_->dismiss(true);
}

void MainWindow::showMIDILearnMode(const QString& title, bool trackDetailShown)
{
    MasterToolbar* bar = masterToolbar_;
    bar->showItemSet(MasterToolbar::ItemSet::MIDILearn, true);
    // The back button starts transparent so that it can fade in; when no track detail is shown it
    // is left that way.
    bar->trackDetailLearnBackButton()->setAlpha(0.0);
    setTrackTitle(title);
    Animation learn(kLearnModeSeconds);
    // The title, the master button and, if wanted, the back button are added to one animation, so
    // that they change together.
    bar->fadeTrackTitle(learn, true).alpha(bar->masterButton(), 0.0);
    if (trackDetailShown)
        learn.alpha(bar->trackDetailLearnBackButton(), 1.0);
    learn.commit();
}

void MainWindow::hideMIDILearnMode(Toolbar toolbar, bool trackDetailShown)
{
    using S = MasterToolbar::ItemSet;
    MasterToolbar* bar = masterToolbar_;
    // Track detail and cue playback get their own items back; any other value leads to the master
    // set.
    bar->showItemSet(toolbar == Toolbar::TrackDetail ? S::TrackDetail
            : toolbar == Toolbar::CuePlayback        ? S::Stack
                                                     : S::Master,
        true);
    Animation learnt(kLearnModeSeconds);
    learnt.alpha(bar->masterButton(), 1.0);
    // With a track detail on screen the title stays, because that panel's toolbar goes on showing
    // it.
    if (!trackDetailShown)
        bar->fadeTrackTitle(learnt, false);
    learnt.commit();
}

void MainWindow::dismissMIDILearnActionSheet()
{
    // Closed from here, the sheet ends as if it had been cancelled.
    if (presenters_)
        presenters_->learnPanels.dismissLearnSheet(MIDILearnPanelHost::SheetCancel);
}

void MainWindow::setMasterLevelTitle(const QString& title)
{
    masterToolbar_->setMasterLevelTitle(title);
}

void MainWindow::setMasterLevelSliderValue(float level)
{
    // The level goes through the toolbar presenter instead of straight to the slider, so before
    // join the call has no effect.
    if (presenters_)
        presenters_->toolbar.setMasterLevelSliderValue(level);
}

void MainWindow::showSelectedSegment(int segment)
{
    // This moves the selector alone; the screen, the items and the bezel change in
    // showOutputModeChange.
    masterToolbar_->masterSegmentedControl()->setSelectedSegmentIndex(segment);
}

// Narrower segments in portrait; the selector glides to the window's new centre.
void MainWindow::layoutOutputModeSwitch(double duration)
{
    SegmentedControl* selector = masterToolbar_ ? masterToolbar_->masterSegmentedControl() : nullptr;
    if (!selector)
        return;
    const bool portrait = isPortrait(StatusBar::orientation());
    // The widths change at once and only the frame is animated. They are set first because the
    // target frame is worked out from the selector's geometry afterwards.
    for (int segment = 0; segment < OutputModeSwitchLayout::kSegments; ++segment)
        selector->setWidth(OutputModeSwitchLayout::segmentWidth(portrait), segment);
    Animation(duration)
        .frame(selector, OutputModeSwitchLayout::frameFor(portrait, window_->width(), selector->geometry()))
        .commit();
}

void MainWindow::forceInterfaceOrientation()
{
    controlsMasterView_->forceInterfaceOrientation();
}

// Lays the window out anew for its present size and rebuilds the stacking order from back to
// front. Each view is given its parent again and then shown, since a change of parent would leave
// it hidden.
void MainWindow::reloadMasterView()
{
    View* root = masterViewController_->view();
    View* controls = controlsMasterView_->masterControlView();
    // The controls keep their position and take the root's height less the toolbar's: a root of
    // 700 with a toolbar of 44 leaves 656.
    View::setFrameOf(controls, QRect(controls->pos(), QSize(root->width(), root->height() - masterToolbar_->height())));
    masterToolbar_->resize(root->width(), masterToolbar_->height());
    const QPoint busyOrigin(int(std::nearbyint((window_->width() - kBusyViewSize) / 2.0)),
        int(std::nearbyint((window_->height() - kBusyViewSize) / 2.0)));
    View::setFrameOf(busyView_, QRect(busyOrigin, busyView_->size()));
    // The controls go back behind everything, the overlay and then the toolbar on top.
    controls->setParent(root);
    controls->show();
    controls->lower();
    busyView_->setParent(root);
    busyView_->show();
    busyView_->raise();
    // The panel is rebuilt before the toolbar is raised, so whatever it adds to the root ends up
    // beneath the toolbar.
    if (presenters_)
        presenters_->trackDetail.rebuildPanel();
    masterToolbar_->setParent(root);
    masterToolbar_->show();
    masterToolbar_->raise();
}

void MainWindow::showMasterView()
{
    if (presenters_)
        presenters_->trackDetail.showMasterView();
}

void MainWindow::showOutputEnabled(bool enabled)
{
    masterToolbar_->showOutputEnabled(enabled);
}

void MainWindow::setTrackTitle(const QString& title)
{
    trackTitle_ = title;
    masterToolbar_->trackTitleButton()->setTitle(title);
}

int MainWindow::selectedSegmentIndex() const
{
    return masterToolbar_->masterSegmentedControl()->selectedSegmentIndex();
}

bool MainWindow::segmentedControlAcceptsInteraction() const
{
    // False while an output mode change is settling, which lets callers ignore a tap that comes
    // too early.
    return masterToolbar_->masterSegmentedControl()->isUserInteractionEnabled();
}

// Entering stacks mode leaves edit mode; the selector waits for the change to settle.
void MainWindow::showOutputModeChange(int mode)
{
    SegmentedControl* selector = masterToolbar_->masterSegmentedControl();
    selector->setSelectedSegmentIndex(mode);
    // Taps are refused for the length of the fade, so a second mode change from the selector
    // cannot cross the first.
    selector->setUserInteractionEnabled(false);
    const bool stacks = ToolbarPresenter::isStacksMode(mode);
    // Set before the fade starts, because the fade's completion reads it to decide whether the
    // screen may be hidden.
    stacksMode_ = stacks;
    if (stacks)
        setCuesAndMixerEditMode(false);
    fadeStackPlayScreen(stacks);
    masterToolbar_->showItemSet(stacks ? MasterToolbar::ItemSet::Stack : MasterToolbar::ItemSet::Master, true);
    bezels_->displayOutputTypeChange(mode);
    // The animated value does nothing; the animation serves as a timer that lasts as long as the
    // fade and then unlocks the selector.
    Animation(kModeChangeSeconds).value(selector, 0.0, 1.0, [](double) {}).commit([selector = QPointer(selector)] {
        if (selector)
            selector->setUserInteractionEnabled(true);
    });
}

void MainWindow::showBusyMessage(const QString& message, bool fadeIn)
{
    busyView_->setMessageString(message);
    busyView_->activityView()->startAnimating();
    // Views added since the last message may lie above the overlay, so it is raised each time.
    busyView_->raise();
    if (fadeIn)
        Animation(kBusyFadeSeconds).alpha(busyView_, 1.0).commit();
    else
        busyView_->setAlpha(1.0);
}

void MainWindow::hideBusyMessage()
{
    // The indicator keeps turning until the overlay is fully transparent, so it is not seen to
    // stop during the fade.
    Animation(kBusyFadeSeconds).alpha(busyView_, 0.0).commit([busy = QPointer(busyView_)] {
        if (busy)
            busy->activityView()->stopAnimating();
    });
}

void MainWindow::setStatusImage(const QString& imageName)
{
    masterToolbar_->statusButton()->setImage(Image::named(imageName));
}

void MainWindow::setInputButtonEnabled(bool enabled)
{
    masterToolbar_->inputButton()->setEnabled(enabled);
}

void MainWindow::hideMessageBezel()
{
    bezels_->hideMessageBezel();
}

void MainWindow::removeMessageBezel()
{
    bezels_->removeMessageBezel();
}

void MainWindow::showWiFiWarning(const QString& message, const QString& iconImageName)
{
    bezels_->showWiFiWarning(message, iconImageName);
}

bool MainWindow::trackTitleButtonAcceptsInteraction() const
{
    // With no callback joined yet the button accepts taps; later it refuses them while learn mode
    // is on.
    return !inMIDILearnMode_ || !inMIDILearnMode_();
}

void MainWindow::activateiPodControls()
{
    masterViewController_->activateiPodControls();
}

void MainWindow::deactivateiPodControls()
{
    masterViewController_->deactivateiPodControls();
}

bool MainWindow::isEditMenuVisible() const
{
    return editMenuView_ && editMenuView_->isMenuVisible();
}

bool MainWindow::isPresentingModal() const
{
    // Either a document screen or the file transfer screen counts as modal. Before join neither
    // can be up, and the answer is false.
    return presenters_ && (presenters_->documents.isPresenting() || presenters_->fileTransfer.screen());
}

bool MainWindow::appInActive() const
{
    return masterViewController_->appInActive();
}

void MainWindow::present(Alert alert)
{
    // Only one locked-cue question is on screen at a time. While one is visible a further one is
    // dropped whole, and its answer callback is not called.
    const bool lockedCueQuestion = alert.tag == LockedCueAlert::kTag;
    if (lockedCueQuestion) {
        const std::shared_ptr<AlertView> shown = lockedCueAlert_.lock();
        if (shown && shown->isVisible())
            return;
    }
    auto view = AlertView::create(alert.title, alert.message, this, alert.cancelButtonTitle, alert.otherButtonTitles);
    view->setTag(alert.tag);
    // The callback is filed under the alert's address before the alert is shown, so it can be
    // found however soon the answer comes.
    answers_[view.get()] = std::move(alert.answered);
    if (lockedCueQuestion)
        lockedCueAlert_ = view;
    view->show();
}

void MainWindow::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    const auto answer = answers_.find(alert);
    if (answer == answers_.end())
        return;
    // The callback is taken out and its entry erased before it runs, because it may present
    // another alert and so change the map. This also means an alert is answered once at most.
    const std::function<void(int)> answered = std::move(answer->second);
    answers_.erase(answer);
    if (answered)
        answered(buttonIndex);
}

void MainWindow::alertViewDidDismissWithButtonIndex(AlertView* alert, int)
{
    // An alert that closes without a click loses its callback here uncalled, and no entry remains
    // under an address that a later alert could reuse. After a click the entry is already gone and
    // this does nothing.
    answers_.erase(alert);
}

void MainWindow::showAboutView()
{
    View* root = masterViewController_->view();
    // The overlay is a child of the root and covers it completely, the toolbar included once it is
    // raised.
    auto* about = new AboutOverlayView(root->bounds(), FirstRunInstaller::current().version, root);
    about->setDelegate([this] { hideAboutView(); });
    about->setAlpha(0.0);
    about->show();
    about->raise();
    aboutView_ = about;
    Animation(kAboutFadeSeconds).alpha(about, 1.0).commit();
}

// Touches during the fade-out start it again; the removal finds the overlay only once.
void MainWindow::hideAboutView()
{
    AboutOverlayView* about = aboutView_;
    if (!about)
        return;
    // The overlay lives inside the window: while it is there, so is the window.
    Animation(kAboutFadeSeconds).alpha(about, 0.0).commit([this, about = QPointer(about)] {
        if (!about)
            return;
        // The field is cleared only if it still names this overlay, as a newer one may have been
        // opened during the fade.
        if (aboutView_ == about)
            aboutView_.clear();
        about->hide();
        // Deletion waits for the event loop, so the overlay is not destroyed beneath code of its
        // own that may still be running.
        about->deleteLater();
    });
}

void MainWindow::openMixerViewToggleActions()
{
    // The button works as a switch: if a popover is open, whichever it is, the tap closes it and
    // opens nothing.
    if (popovers_->isPopoverVisible()) {
        popovers_->dismiss(true);
        return;
    }
    const UserDefaults& settings = UserDefaults::standard();
    // The stored settings are read at each opening, so the entries match the panes as they are
    // now. Both choices come back to this window.
    auto toggles = std::make_shared<ViewToggleActionsViewController>(
        isPortrait(StatusBar::orientation()),
        settings.boolForKey(MasterControlViewController::kBottomControlPaneVisibleKey),
        settings.boolForKey(MasterControlViewController::kCuesViewMaximizedKey), [this] { showCueButtons(); },
        [this] { maximizeCuesViewToggle(); });
    Button* anchor = masterToolbar_->bottomViewButton();
    popovers_->present(
        toggles, toggles->contentSizeForViewInPopover(), anchor->frame(), masterToolbar_, PopoverController::ArrowUp);
}

// Switches the cue pane with three outcomes: a hidden pane is shown, a maximised one is hidden and
// the mixer returns, and a normal one is just hidden. The button's highlight follows the result.
void MainWindow::showCueButtons()
{
    dismissPopover();
    MasterControlViewController& controls = *controlsMasterView_;
    if (!controls.showingBottomView()) {
        controls.toggleBottom(true, true);
        masterToolbar_->setCuesButtonHighlighted(true);
        controls.forceInterfaceOrientation();
        return;
    }
    // While the pane was maximised the mixer was outside the window, so hiding the pane alone
    // would leave the centre empty.
    if (UserDefaults::standard().boolForKey(MasterControlViewController::kCuesViewMaximizedKey)) {
        controls.hideBottom();
        restoreMixer();
        controls.forceInterfaceOrientation();
    } else {
        controls.toggleBottom(false, true);
    }
    masterToolbar_->setCuesButtonHighlighted(false);
}

// The cue pane shows either way afterwards, so the cues button is blue in both.
void MainWindow::maximizeCuesViewToggle()
{
    // The choice was made in the popover, so that closes before the panes move.
    dismissPopover();
    MasterControlViewController& controls = *controlsMasterView_;
    // The stored setting tells which way to switch. Maximising needs joined presenters, as the
    // track list is asked about an open group before the mixer is taken out.
    if (UserDefaults::standard().boolForKey(MasterControlViewController::kCuesViewMaximizedKey)) {
        controls.maximizeBottom(false, false);
        restoreMixer();
    } else {
        // The open group is left at once, its first track scrolled into view.
        if (presenters_->trackList.showsOpenGroup())
            presenters_->trackList.showAllTracksAndGroups(0.0);
        if (mixerView_)
            mixerView_->setParent(nullptr);
        controls.maximizeBottom(true, false);
    }
    masterToolbar_->setCuesButtonHighlighted(true);
    // The orientation layout runs last, on the panes in their new arrangement.
    controls.forceInterfaceOrientation();
}

void MainWindow::restoreMixer()
{
    if (!mixerView_)
        return;
    View* centre = controlsMasterView_->masterControlView()->centerView();
    // The frame is taken from the centre pane as it is now, because the window may have been
    // resized while the mixer was outside it. The inset comes off the bottom edge alone.
    const QRect bounds = centre->bounds();
    mixerView_->setParent(centre);
    mixerView_->setFrame(bounds.adjusted(0, 0, 0, -kMixerRestoreInset));
    // Needed after the change of parent, which leaves a Qt widget hidden.
    mixerView_->show();
}
