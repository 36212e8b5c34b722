#include "shell/Console.h"

#include "audio/screens/AudioToolPresenter.h"
#include "core/OstrellaAppDelegate.h"
#include "cues/CoverFlowPresenter.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CueScreens.h"
#include "cues/MasterPlayViewController.h"
#include "files/DocumentsPresenter.h"
#include "files/FileScreens.h"
#include "files/FileTransferPanel.h"
#include "mixer/FocusControlPresenter.h"
#include "mixer/MixerScreens.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "patch/PatchScreens.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackPatchPresenter.h"
#include "screens/Screens.h"
#include "shell/AddMenuPresenter.h"
#include "shell/CombinedPlaybackObserver.h"
#include "shell/CuePagesGrid.h"
#include "shell/GesturePadPresenter.h"
#include "shell/GroupToolbar.h"
#include "shell/MIDILearnPanelPresenter.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainWindow.h"
#include "shell/MasterViewController.h"
#include "shell/MixerTrackDetailFactory.h"
#include "shell/RenamePopover.h"
#include "shell/ShellScreens.h"
#include "shell/StatusPopovers.h"
#include "shell/TrackSheets.h"
#include "show/ShowData.h"
#include "show/ShowViews.h"
#include "widgets/PopoverHost.h"

Console::Console()
    : window_(std::make_unique<MainWindow>())
{
}

// The popovers close and the controller forgets the screens before they go, the window's last.
Console::~Console()
{
    window_->detach();
    if (controller_)
        controller_->registerScreens(Screens());
    patch_.reset();
    shell_.reset();
    files_.reset();
    cues_.reset();
    mixer_.reset();
}

void Console::attach(OstrellaAppDelegate& controller)
{
    controller_ = &controller;
    MainWindow& window = *window_;
    window.attach(controller);
    const MainWindow::Hosts hosts = window.hosts();
    mixer_ = std::make_unique<MixerScreens>(
        MixerScreens::Window{hosts.trackList, window.popovers(), *window.mixerView()}, controller);
    cues_ = std::make_unique<CueScreens>(CueScreens::Window{window.popovers(), *window.masterViewController().view(),
                                             *window.cuePagesGrid(), hosts.coverFlow},
        controller);
    files_ = std::make_unique<FileScreens>(*window.window(), controller);
    shell_ = std::make_unique<ShellScreens>(window, controller, *mixer_, *cues_, *files_);
    patch_ = std::make_unique<PatchScreens>(
        PatchScreens::Window{window.popovers(), hosts.alerts, hosts.trackDetail, *shell_->trackDetailFactory},
        controller);
    window.learnPanels().setSheetSaved([this] { cues_->cueDetail->updateMIDICommandText(); });
    window.join(MainWindow::Presenters{
        *mixer_->trackList, *patch_->trackDetail, *shell_->trackSheets, *files_->documents, *cues_->stackPlay});
    registerScreens();
    // At launch the toolbar offers Edit and the cover flow only for what the show has.
    const ShowData& show = controller.show();
    show.views().showContentChanged(show.totalNumberOfTracks() > 0 || !show.cueScenes.empty());
    wireToolbar();
}

void Console::show()
{
    window_->show();
}

void Console::registerScreens()
{
    MainWindow& window = *window_;
    const MainWindow::Hosts hosts = window.hosts();
    Screens screens;
    screens.mixer = window.mixerView();
    screens.cuePages = window.cuePagesGrid();
    screens.mainWindow = &hosts.screen;
    screens.alerts = &hosts.alerts;
    screens.networkStatus = &hosts.networkStatus;
    screens.midiLearnHost = &window.learnPanels();
    window.statusPopovers().attach(
        controller_->artNet().input(), [this] { controller_->createCueFromInput(); }, screens);
    screens.audioTool = shell_->audioTool.get();
    screens.gesturePad = shell_->gesturePad.get();
    screens.playback = shell_->playbackObserver.get();
    screens.trackDetail = patch_->trackDetail.get();
    screens.cuePictures = cues_->cueDetail.get();
    screens.stackPlay = cues_->stackPlay.get();
    screens.coverFlow = cues_->coverFlow.get();
    screens.fileServer = files_->fileTransfer.get();
    screens.documents = files_->documents.get();
    screens.valueEditor = mixer_->valueEditor.get();
    screens.focusControl = mixer_->focusControl.get();
    screens.trackList = mixer_->trackList.get();
    controller_->registerScreens(screens);
}

void Console::wireToolbar()
{
    MainWindow& window = *window_;
    MasterToolbar* bar = window.masterToolbar();
    GroupToolbar* groupBar = window.groupToolbar();
    TrackListPresenter& trackList = *mixer_->trackList;
    QObject::connect(bar->leftViewButton(), &Control::touchUpInside, bar, [&trackList] { trackList.showListView(); });
    QObject::connect(groupBar->showAllButton(), &BarButtonItem::triggered, groupBar,
        [&trackList] { trackList.showAllTracksAndGroups(); });
    MainMenuPresenter& mainMenu = *shell_->mainMenu;
    QObject::connect(bar->masterButton(), &Control::touchUpInside, bar, [&mainMenu] { mainMenu.masterAction(); });
    AddMenuPresenter& addMenu = *shell_->addMenu;
    QObject::connect(bar->addButton(), &BarButtonItem::triggered, bar, [&addMenu] { addMenu.masterAddAction(); });
    TrackDetailPresenter& trackDetail = *patch_->trackDetail;
    QObject::connect(groupBar->startChannelButton(), &BarButtonItem::triggered, groupBar, [&trackDetail, groupBar] {
        trackDetail.patch().setGroupStartChannel(groupBar->viewForItem(groupBar->startChannelButton()));
    });
    RenamePopover& rename = *shell_->renamePopover;
    for (Button* title : {bar->trackTitleButton(), groupBar->groupTitleButton()})
        QObject::connect(
            title, &Control::touchUpInside, title, [&rename, title] { rename.openTrackNameEditPopUp(title); });
}
