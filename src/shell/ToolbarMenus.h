#pragma once

#include "shell/ToolbarPresenter.h"

#include <functional>
#include <memory>

class AddMenuPresenter;
class EditMenuView;
class GesturePadPresenter;
class GroupToolbar;
class LeftPaneOptions;
class MainMenuPresenter;
class MainWindowScreen;
class MasterControlViewController;
class MasterEditMenu;
class RenamePopover;
class SaveFixturePresenter;
class StatusPopovers;
struct FileAssembly;

// The toolbars' menus and popovers (add, main menu with the gesture pad it opens, save as
// fixture, rename, the edit menu of long presses, the left pane, the status, input monitor and
// settings popovers), and the master toolbar's own buttons. Each wires the toolbar buttons it
// answers. Built after the file screens the main menu opens.
struct ToolbarMenus {
    // The window parts the menus open in, and what the main menu asks of the window itself.
    struct Window {
        ToolbarPresenter::Window toolbar;
        GroupToolbar& groupBar;
        MasterControlViewController& controls;
        View& window;
        EditMenuView& editMenuView;
        MainWindowScreen& screen;
        std::function<void()> showAbout;
    };
    ToolbarMenus(Window window, const ControllerParts& parts, FileAssembly& files);
    ~ToolbarMenus();
    ToolbarMenus(const ToolbarMenus&) = delete;
    ToolbarMenus& operator=(const ToolbarMenus&) = delete;

    std::unique_ptr<AddMenuPresenter> addMenu;
    std::unique_ptr<SaveFixturePresenter> saveFixture;
    std::unique_ptr<MainMenuPresenter> mainMenu;
    std::unique_ptr<GesturePadPresenter> gesturePad;
    std::unique_ptr<MasterEditMenu> editMenu;
    std::unique_ptr<RenamePopover> renamePopover;
    std::unique_ptr<LeftPaneOptions> leftPane;
    std::unique_ptr<StatusPopovers> statusPopovers;
    std::unique_ptr<ToolbarPresenter> toolbar;

private:
    void wireButtons(Window window);
};
