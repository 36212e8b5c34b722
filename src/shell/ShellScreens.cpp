/*
 * Builds the shell's presenters in one initialiser list and hands each the window parts,
 * controller parts and neighbouring screens it works with. The helpers above the constructor
 * bundle arguments that several presenters share, or turn menu rows into callbacks. Much of the
 * wiring is by reference or by a callback that looks its target up when called, so the window, the
 * controller and the screen structs have to outlive this object.
 */
#include "shell/ShellScreens.h"

#include "audio/screens/AudioToolPresenter.h"
#include "core/OstrellaAppDelegate.h"
#include "cues/CuePlaybackObserver.h"
#include "cues/CueScreens.h"
#include "cues/MasterPlayViewController.h"
#include "files/DocumentsPresenter.h"
#include "files/FileScreens.h"
#include "files/FileTransferPanel.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerScreens.h"
#include "mixer/SensorAccelerometer.h"
#include "shell/AddMenuPresenter.h"
#include "shell/CombinedPlaybackObserver.h"
#include "shell/GesturePadPresenter.h"
#include "shell/LeftPaneOptions.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterEditMenu.h"
#include "shell/MasterViewController.h"
#include "shell/MixerTrackDetailFactory.h"
#include "shell/PatchChannelMapHost.h"
#include "shell/RenamePopover.h"
#include "shell/SaveFixturePresenter.h"
#include "shell/ShowEditing.h"
#include "shell/ToolbarPopovers.h"
#include "shell/TrackSheets.h"
#include "show/ShowData.h"
#include "widgets/PopoverHost.h"

namespace {
// The audio tool opens at the top button of the mixer column that asked for it.
AudioToolPresenter::Anchor topButtonOfColumn(QObject* column)
{
    // A null column, one of another class or one without a top button gives an empty anchor.
    // Otherwise the column is paired with the button's rectangle.
    auto* detail = qobject_cast<MixerDetailView*>(column);
    if (!detail || !detail->topMixerButton())
        return {};
    return {detail, detail->topMixerButton()->geometry()};
}

ToolbarPopovers toolbarPopovers(MainWindow& window)
{
    // Both toolbars are dereferenced here, so the window must have created them before the shell's
    // presenters are built.
    return {window.popovers(), *window.masterToolbar(), *window.groupToolbar()};
}

ShowEditing showEditing(OstrellaAppDelegate& controller)
{
    // The values fill ShowEditing by position and must keep the order of its fields. The last one
    // records a cue through the controller, which is captured by reference.
    return {controller.show(), controller.state(), controller.output(), controller.trackList(), controller.screens(),
        [&controller] { controller.addCueFromTracksWithNextAvailableName(); }};
}

// The main menu's rows that open the file screens, the gesture pad and the about overlay.
MainMenuPresenter::Screens mainMenuScreens(MainWindow& window, FileScreens& files, ShellScreens& shell)
{
    // Bound once, when the menu is built: files.documents must already be set and must not be
    // replaced later. The gesture pad and the file transfer panel are instead looked up when their
    // row is chosen.
    DocumentsPresenter& documents = *files.documents;
    return {[&documents] { documents.presentOpenProject(); }, [&documents] { documents.presentSaveProject(); },
        [&documents] { documents.presentOtherDocuments(); },
        [&window, &documents] {
            // The popover is dismissed before the manual opens; no other callback in this list
            // does so itself.
            window.hosts().screen.dismissPopover();
            documents.openUserManual();
        },
        [&shell] { shell.gesturePad->gesturePanelOpen(); },
        [&window, &files] { files.fileTransfer->showFileTransfer(window.window()); },
        [&window] { window.showAboutView(); }};
}
} // namespace

// Members are initialised in the order the header declares them, whatever the order written here.
// channelMap has to come before trackDetailFactory, which takes a reference to it. mainMenu
// receives *this while gesturePad is still unset; that works because its callback reads gesturePad
// only when the row is chosen. leftPane likewise reaches mainMenu through this. These captured
// addresses are why the struct must stay where it was built.
ShellScreens::ShellScreens(
    MainWindow& window, OstrellaAppDelegate& controller, MixerScreens& mixer, CueScreens& cues, FileScreens& files)
    : audioTool(std::make_unique<AudioToolPresenter>(
        &topButtonOfColumn, AudioToolPresenter::bandLevels([&controller] { return controller.audio(); })))
    , channelMap(std::make_unique<PatchChannelMapHost>(*window.window(), window.hosts().alerts, controller.state()))
    , trackDetailFactory(std::make_unique<MixerTrackDetailFactory>(
          window.popovers(), controller.show().projectColors, mixer.accelerometer.get(),
          [&controller] { return controller.audio(); }, *channelMap))
    , addMenu(std::make_unique<AddMenuPresenter>(
          AddMenuPresenter::Parts{window.popovers(), *window.masterToolbar(), window.controlsMasterView()},
          showEditing(controller)))
    , saveFixture(
          std::make_unique<SaveFixturePresenter>(toolbarPopovers(window), controller.state(), controller.screens()))
    , mainMenu(std::make_unique<MainMenuPresenter>(window.popovers(), *window.masterToolbar(),
          controller.confirmations(), mainMenuScreens(window, files, *this)))
    , gesturePad(std::make_unique<GesturePadPresenter>(window.popovers(), *window.window(), controller.gestures()))
    , playbackObserver(std::make_unique<CombinedPlaybackObserver>(
          *cues.cuePlayback, cues.stackPlay->listsObserver(), *cues.stackPlay))
    , editMenu(std::make_unique<MasterEditMenu>(
          window.controlsMasterView(), controller.clipboard(), controller.state().selection, *window.editMenuView()))
    , trackSheets(std::make_unique<TrackSheets>(
          *mixer.trackList, *window.masterViewController().view(), showEditing(controller)))
    , renamePopover(std::make_unique<RenamePopover>(
          toolbarPopovers(window), controller.show(), controller.state(), controller.screens()))
    , leftPane(std::make_unique<LeftPaneOptions>(
          window.controlsMasterView(), *window.masterToolbar(), [this](int row) { mainMenu->chooseRow(row); }))
{
}

// Defined here because the unique_ptr members need the complete presenter types to delete them,
// and the header only declares those types. Destruction runs in reverse order, so
// trackDetailFactory goes before the channelMap it refers to.
ShellScreens::~ShellScreens() = default;

OutputItemViewSubController* ShellScreens::trackDetailControls() const
{
    // The factory keeps the controls; ask again rather than hold the pointer, since the answer
    // depends on the open panel.
    return trackDetailFactory->controls();
}
