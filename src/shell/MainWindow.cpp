#include "shell/MainWindow.h"

#include "audio/screens/AudioToolPresenter.h"
#include "core/OstrellaAppDelegate.h"
#include "core/screens/Screens.h"
#include "core/screens/LockedCueAlert.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "remote/MIDIInputController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "shell/InterfaceOrientation.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterViewController.h"
#include "shell/PageControl.h"
#include "shell/PatternView.h"
#include "shell/StatusPopovers.h"

namespace {
// The audio tool opens at the top button of the mixer column that asked for it.
AudioToolPresenter::Anchor topButtonOfColumn(QObject* column)
{
    auto* detail = qobject_cast<MixerDetailView*>(column);
    if (!detail || !detail->topMixerButton())
        return {};
    return {detail, detail->topMixerButton()->geometry()};
}
} // namespace

MainWindow::MainWindow()
    : window_(std::make_unique<View>(QRect(QPoint(0, 0), kWindowSize)))
    , controlsMasterView_(std::make_unique<MasterControlViewController>())
    , masterViewController_(std::make_unique<MasterViewController>())
{
    window_->setWindowTitle(QStringLiteral("Ostrella"));
    window_->setBackgroundColor(Qt::black);
    StatusBar::setOrientation(orientationForSize(kWindowSize));
    controlsMasterView_->setTitle(kMasterControlsTitle);

    masterToolbar_ = new PatternView(Image::fromBundle(QStringLiteral("toolbar_bg")), QRect(0, 0, kWindowSize.width(), kToolbarHeight));
    masterToolbar_->setAutoresizingMask(Autoresizing::FlexibleWidth);
    statusPopovers_ = std::make_unique<StatusPopovers>(masterToolbar_);

    View* root = masterViewController_->view();
    masterViewController_->setControlsVC(controlsMasterView_.get());
    MasterControlView* controls = controlsMasterView_->masterControlView();
    masterToolbar_->setParent(root);
    controls->setParent(root);

    View* centre = controls->centerView();
    mixerView_ = new MixerView(QRect(0, 0, centre->width(), centre->height() - kMixerHeightInset));
    mixerView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // With the cue pages maximised the mixer waits outside the window until it is shown.
    const bool cuesMaximized = UserDefaults::standard().boolForKey(MasterControlViewController::cuesViewMaximizedKey);
    if (!cuesMaximized) {
        mixerView_->setParent(centre);
        mixerView_->show();
    }

    controls->lower();
    root->setParent(window_.get());
    View::setFrameOf(root, window_->bounds());
    controls->setFrame(controls->frame().adjusted(0, kToolbarHeight, 0, 0));
    if (cuesMaximized)
        controlsMasterView_->maximizeBottom(true, false);
    controlsMasterView_->forceInterfaceOrientation();
}

MainWindow::~MainWindow()
{
    if (controller_)
        controller_->registerScreens(Screens());
    statusPopovers_.reset();
    audioTool_.reset();
    // The views go with the window; the controllers only refer to them.
    if (mixerView_ && !mixerView_->parentWidget())
        delete mixerView_.data();
    window_.reset();
}

void MainWindow::attach(OstrellaAppDelegate& controller)
{
    controller_ = &controller;
    mixerView_->setItems(controller.show().trackItems);
    Screens screens;
    screens.mixer = mixerView_;
    screens.mainWindow = this;
    screens.alerts = this;
    statusPopovers_->attach(controller, screens);
    audioTool_ = std::make_unique<AudioToolPresenter>(&topButtonOfColumn, AudioToolPresenter::bandLevels([&controller] { return controller.audio(); }));
    screens.audioTool = audioTool_.get();
    controller.registerScreens(screens);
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

// The edit and cover-flow buttons, the lists of tracks, the pop-overs and action sheets, the
// learn toolbar and the master level controls are not part of the window yet.
void MainWindow::setEditButtonEnabled(bool) {}
void MainWindow::showMasterToolbar() {}
void MainWindow::setCoverFlowButtonEnabled(bool) {}
void MainWindow::reloadTrackTables() {}
void MainWindow::insertTrackTableRow(TrackTable, int) {}
void MainWindow::deleteTrackTableRow(TrackTable, int) {}

TrackItem MainWindow::currentSelectedItemForEdit() const
{
    return controlsMasterView_->currentSelectedItemForEdit();
}
void MainWindow::dismissValueEditorPopover() {}
void MainWindow::dismissPopover() {}
void MainWindow::showMIDILearnMode(const QString&, bool) {}
void MainWindow::hideMIDILearnMode(Toolbar, bool) {}
void MainWindow::dismissMIDILearnActionSheet() {}
void MainWindow::setMasterLevelTitle(const QString&) {}
void MainWindow::setMasterLevelSliderValue(float) {}
void MainWindow::showSelectedSegment(int) {}
void MainWindow::showMasterView() {}
void MainWindow::showOutputEnabled(bool) {}

// Until the toolbar's selector is built it shows the output mode as it is.
int MainWindow::selectedSegmentIndex() const
{
    return controller_ ? controller_->engine().state().appDataOutputMode.load() : 0;
}

bool MainWindow::trackTitleButtonAcceptsInteraction() const
{
    return !controller_ || !controller_->midi().learn().state().inMIDILearnMode;
}

void MainWindow::activateiPodControls()
{
    masterViewController_->activateiPodControls();
}

void MainWindow::deactivateiPodControls()
{
    masterViewController_->deactivateiPodControls();
}

// No screen is presented modally over the window yet.
bool MainWindow::isPresentingModal() const
{
    return false;
}

bool MainWindow::appInActive() const
{
    return masterViewController_->appInActive();
}

void MainWindow::present(Alert alert)
{
    const bool lockedCueQuestion = alert.tag == LockedCueAlert::kTag;
    if (lockedCueQuestion) {
        const std::shared_ptr<AlertView> shown = lockedCueAlert_.lock();
        if (shown && shown->isVisible())
            return;
    }
    auto view = AlertView::create(alert.title, alert.message, this, alert.cancelButtonTitle, alert.otherButtonTitles);
    view->setTag(alert.tag);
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
    const std::function<void(int)> answered = std::move(answer->second);
    answers_.erase(answer);
    if (answered)
        answered(buttonIndex);
}

void MainWindow::alertViewDidDismissWithButtonIndex(AlertView* alert, int)
{
    answers_.erase(alert);
}
