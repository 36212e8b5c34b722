/*
 * Builds the menus and popovers of the two toolbars and connects the buttons that open them. The
 * constructor creates the presenters from the window parts and controller parts, then
 * wireButtons() connects the master, add and title buttons; the save and status presenters connect
 * their own buttons as they are built. A row chosen in the left pane goes to the main menu, whose
 * callbacks lead on to the file screens, the gesture pad or the about overlay.
 */
#include "shell/ToolbarMenus.h"

#include "core/ControllerState.h"
#include "core/ShowClipboard.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "files/FileTransferPanel.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "screens/MainWindowScreen.h"
#include "shell/AddMenuPresenter.h"
#include "shell/GesturePadPresenter.h"
#include "shell/GroupToolbar.h"
#include "shell/LeftPaneOptions.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterEditMenu.h"
#include "shell/MasterToolbar.h"
#include "shell/RenamePopover.h"
#include "shell/SaveFixturePresenter.h"
#include "shell/ShowEditing.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarPopovers.h"

namespace {
// Fills the struct by position: the popover host, the master toolbar, then the group toolbar.
ToolbarPopovers toolbarPopovers(const ToolbarMenus::Window& window)
{
    return {window.toolbar.popovers, window.toolbar.bar, window.groupBar};
}

// The main menu's rows that open the file screens, the gesture pad and the about overlay.
MainMenuPresenter::Screens mainMenuScreens(const ToolbarMenus::Window& window, FileAssembly& files, ToolbarMenus& menus)
{
    // The callbacks outlive the Window passed in, which is the constructor's own parameter. They
    // therefore capture the objects its members refer to, through these local references, and
    // never the Window itself; showAbout is copied for the same reason.
    DocumentsPresenter& documents = *files.documents;
    MainWindowScreen& screen = window.screen;
    View& root = window.window;
    return {[&documents] { documents.presentOpenProject(); }, [&documents] { documents.presentSaveProject(); },
        [&documents] { documents.presentOtherDocuments(); },
        [&screen, &documents] {
            screen.dismissPopover();
            documents.openUserManual();
        },
        [&menus] { menus.gesturePad->gesturePanelOpen(); },
        [&root, &files] { files.fileTransfer->showFileTransfer(&root); }, window.showAbout};
}
} // namespace

// Members are built in the header's order. mainMenu is given *this before gesturePad exists, so
// its callback must look gesturePad up when the row is chosen and not during construction. The
// callback of leftPane captures this in the same way, which is why the struct cannot be copied.
ToolbarMenus::ToolbarMenus(Window window, const ControllerParts& parts, FileAssembly& files)
    : addMenu(std::make_unique<AddMenuPresenter>(
        AddMenuPresenter::Parts{window.toolbar.popovers, window.toolbar.bar, window.controls}, ShowEditing::of(parts)))
    , saveFixture(std::make_unique<SaveFixturePresenter>(toolbarPopovers(window), parts.state, parts.screens))
    , mainMenu(std::make_unique<MainMenuPresenter>(
          window.toolbar.popovers, window.toolbar.bar, parts.confirmations, mainMenuScreens(window, files, *this)))
    , gesturePad(
          std::make_unique<GesturePadPresenter>(window.toolbar.popovers, window.window, parts.showSelectedCueOnPad))
    , editMenu(std::make_unique<MasterEditMenu>(
          window.controls, parts.clipboard, parts.trackEdits, parts.state.selection, window.editMenuView))
    , renamePopover(std::make_unique<RenamePopover>(toolbarPopovers(window), parts.show, parts.state, parts.screens))
    , leftPane(std::make_unique<LeftPaneOptions>(
          window.controls, window.toolbar.bar, [this](int row) { mainMenu->chooseRow(row); }))
    , statusPopovers(
          std::make_unique<StatusPopovers>(window.toolbar.bar.statusButton(), window.toolbar.bar.inputButton()))
    , toolbar(std::make_unique<ToolbarPresenter>(window.toolbar, parts))
{
    // Runs in the body because it dereferences mainMenu, addMenu and renamePopover, which must all
    // be built by then.
    wireButtons(window);
}

// Defined here, where the presenter types are complete, as the unique_ptr members need for
// deletion.
ToolbarMenus::~ToolbarMenus() = default;

// The menus' own buttons: the master button's main menu, the add menu, and renaming at either
// toolbar's title.
void ToolbarMenus::wireButtons(Window window)
{
    MasterToolbar* bar = &window.toolbar.bar;
    GroupToolbar* groupBar = &window.groupBar;
    // The handlers keep references to the presenters themselves, so replacing one of these members
    // later would leave its button calling a destroyed object.
    MainMenuPresenter& menu = *mainMenu;
    QObject::connect(bar->masterButton(), &Control::touchUpInside, bar, [&menu] { menu.masterAction(); });
    AddMenuPresenter& add = *addMenu;
    QObject::connect(bar->addButton(), &BarButtonItem::triggered, bar, [&add] { add.masterAddAction(); });
    RenamePopover& rename = *renamePopover;
    // The loop variable is captured by value, since it is gone when the tap comes. It is passed as
    // the sender, which lets one method serve both titles.
    for (Button* title : {bar->trackTitleButton(), groupBar->groupTitleButton()})
        QObject::connect(
            title, &Control::touchUpInside, title, [&rename, title] { rename.openTrackNameEditPopUp(title); });
}
