/*
 * Wires the window and the assemblies of the screen folders to the controller's parts, and takes
 * them apart again. The constructor makes only the window; attach() has to run before an assembly
 * accessor is used. It builds each assembly from the window and, where needed, from earlier
 * assemblies, joins the presenters to the window and then has registerScreens() hand the
 * controller a table of the screens. The destructor empties that table before the screens go.
 */
#include "shell/Console.h"

#include "audio/screens/AudioToolPresenter.h"
#include "cues/CoverFlowPresenter.h"
#include "cues/CueAssembly.h"
#include "cues/CueDetailPresenter.h"
#include "cues/MasterPlayViewController.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "files/FileTransferPanel.h"
#include "mixer/FocusControlPresenter.h"
#include "mixer/MixerAssembly.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "patch/PatchAssembly.h"
#include "patch/TrackDetailPresenter.h"
#include "platform/uikit/Animation.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearn.h"
#include "screens/Screens.h"
#include "shell/CombinedPlaybackObserver.h"
#include "shell/CuePagesGrid.h"
#include "shell/FolderJoins.h"
#include "shell/GesturePadPresenter.h"
#include "shell/GroupToolbar.h"
#include "shell/MIDILearnPanelPresenter.h"
#include "shell/MainWindow.h"
#include "shell/MasterViewController.h"
#include "shell/MixerTrackDetailFactory.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"
#include "shell/TrackSheets.h"
#include "show/ShowData.h"
#include "show/ShowViews.h"
#include "widgets/PopoverHost.h"

Console::Console()
    : window_(std::make_unique<MainWindow>())
{
}

// The popovers close and the controller forgets the screens before they go, the window's last;
// no animation of theirs finishes after them.
Console::~Console()
{
    Animation::stopAll();
    window_->detach();
    // Empty when attach() never ran; then there is nothing registered to clear.
    if (parts_)
        parts_->registerScreens(Screens());
    // The reverse of the building order in attach(): patch_ was given the track detail factory of
    // joins_, menus_ was given files_, and joins_ was given mixer_ and cues_, so each goes before
    // what it was built on.
    patch_.reset();
    menus_.reset();
    joins_.reset();
    files_.reset();
    cues_.reset();
    mixer_.reset();
}

void Console::attach(OstrellaAppDelegate& controller)
{
    // Kept in the member, so the reference stays valid after this method returns. A second call
    // would replace the parts under the assemblies already built on them.
    const ControllerParts& parts = parts_.emplace(ControllerParts::of(controller));
    MainWindow& window = *window_;
    window.attach(parts.show);
    const MainWindow::Hosts hosts = window.hosts();
    MasterToolbar& bar = *window.masterToolbar();
    GroupToolbar& groupBar = *window.groupToolbar();
    View& root = *window.masterViewController().view();
    mixer_ = std::make_unique<MixerAssembly>(MixerAssembly::Window{hosts.trackList, window.popovers(),
                                                 *window.mixerView(), *bar.leftViewButton(), *groupBar.showAllButton()},
        parts);
    cues_ = std::make_unique<CueAssembly>(
        CueAssembly::Window{window.popovers(), root, *window.cuePagesGrid(), hosts.coverFlow}, parts);
    files_ = std::make_unique<FileAssembly>(*window.window(), parts);
    // Needs mixer_ and cues_ already built, and must itself come before patch_, which dereferences
    // its trackDetailFactory.
    joins_ = std::make_unique<FolderJoins>(
        FolderJoins::Window{window.popovers(), *window.window(), root, hosts.alerts}, parts, *mixer_, *cues_);
    // The about callback holds the window by reference; window_ is the first member and so is
    // destroyed after menus_.
    menus_ = std::make_unique<ToolbarMenus>(
        ToolbarMenus::Window{ToolbarPresenter::Window{bar, window.popovers(), root, hosts.toolbar}, groupBar,
            window.controlsMasterView(), *window.window(), *window.editMenuView(), hosts.screen,
            [&window] { window.showAboutView(); }},
        parts, *files_);
    patch_ = std::make_unique<PatchAssembly>(PatchAssembly::Window{window.popovers(), hosts.alerts, hosts.trackDetail,
                                                 *joins_->trackDetailFactory, groupBar, *groupBar.startChannelButton()},
        parts);
    // The panels and the cue detail belong to different assemblies, so the link is made here once
    // both exist. cues_ outlives joins_ in the destructor, which keeps the callback's target alive
    // as long as the panels.
    joins_->learnPanels->setSheetSaved([this] { cues_->cueDetail->updateMIDICommandText(); });
    const MIDILearn& learn = parts.midi.learn();
    // The learn mode is passed as a function, so the window reads its state at the time of asking,
    // not the value at launch.
    window.join(
        MainWindow::Presenters{*mixer_->trackList, *patch_->trackDetail, *joins_->trackSheets, *files_->documents,
            *files_->fileTransfer, *cues_->stackPlay, *menus_->toolbar, *joins_->learnPanels},
        [&learn] { return learn.state().inMIDILearnMode; });
    // Dereferences members of all the assemblies, so it cannot move above the last of them.
    registerScreens();
    // At launch the toolbar offers Edit and the cover flow only for what the show has.
    const ShowData& show = parts.show;
    show.views().showContentChanged(!show.isEmpty());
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
    screens.mixer = *window.mixerView();
    screens.cuePages = *window.cuePagesGrid();
    screens.mainWindow = &hosts.screen;
    screens.alerts = &hosts.alerts;
    screens.networkStatus = hosts.networkStatus;
    screens.midiLearnHost = *joins_->learnPanels;
    // At this call the table holds only the entries set above it; those below, from audioTool on,
    // are still unset. Keep that in mind when moving lines across it.
    menus_->statusPopovers->attach(parts_->input, parts_->recordInputCue, screens);
    screens.audioTool = *joins_->audioTool;
    screens.gesturePad = *menus_->gesturePad;
    screens.playback = joins_->playbackObserver.get();
    screens.trackDetail = *patch_->trackDetail;
    screens.cuePictures = *cues_->cueDetail;
    screens.stackPlay = *cues_->stackPlay;
    screens.coverFlow = *cues_->coverFlow;
    screens.fileServer = *files_->fileTransfer;
    screens.documents = *files_->documents;
    screens.valueEditor = *mixer_->valueEditor;
    screens.focusControl = *mixer_->focusControl;
    screens.trackList = *mixer_->trackList;
    // Handed over once, after the last entry is filled in.
    parts_->registerScreens(screens);
}
