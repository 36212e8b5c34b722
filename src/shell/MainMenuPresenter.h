#pragma once

#include <functional>
#include <memory>

class MainMenuTableView;
class MasterToolbar;
class NavigationController;
class PopoverHost;
class PrefsViewController;
class ShowConfirmations;

// The toolbar's master button: opens the main menu in the kept popover and carries out its
// rows. "Settings" pushes the settings screen inside the menu's popover; every other row
// closes the popover first and resets the master button's look. The menu is built anew on
// every opening.
class MainMenuPresenter {
public:
    // The screens the menu opens that live elsewhere; a row whose screen is not given only
    // closes the menu.
    struct Screens {
        std::function<void()> openProject;
        std::function<void()> saveProject;
        std::function<void()> otherDocuments;
        std::function<void()> userManual;
        std::function<void()> gesturePad;
        std::function<void()> fileTransfer;
        std::function<void()> about;
    };

    // The menu opens at the toolbar's master button; "New" asks the confirmations.
    MainMenuPresenter(
        PopoverHost& popovers, MasterToolbar& toolbar, ShowConfirmations& confirmations, Screens screens = {});
    ~MainMenuPresenter();

    void masterAction();
    void chooseRow(int row);

    MainMenuTableView* mainMenu() const { return mainMenu_.get(); }
    NavigationController* mainMenuNavController() const { return mainMenuNavController_.get(); }
    PrefsViewController* prefsViewController() const { return prefsViewController_.get(); }

private:
    void closeMenu();
    void pushSettings();

    PopoverHost& popovers_;
    MasterToolbar& toolbar_;
    ShowConfirmations& confirmations_;
    Screens screens_;
    std::shared_ptr<MainMenuTableView> mainMenu_;
    std::shared_ptr<NavigationController> mainMenuNavController_;
    std::shared_ptr<PrefsViewController> prefsViewController_;
};
