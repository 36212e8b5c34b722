#pragma once

#include <QLatin1String>
#include <QPointer>

#include <functional>
#include <memory>

class MainMenuTableView;
class MasterControlViewController;
class MasterToolbar;
class View;

// The main options in the left pane of the master controls: the main menu in a black holder,
// and over it the settings or file-transfer screen while one is up. The master button opens
// and closes them, turning purple while they show. Nothing in the console's interface sends
// that action, so the pane shows only when it was stored open.
class LeftPaneOptions {
public:
    static constexpr double kFadeSeconds = 0.3;
    static constexpr int kButtonCap = 6;

    LeftPaneOptions(
        MasterControlViewController& controls, MasterToolbar& toolbar, std::function<void(int row)> chooseMenuRow);
    ~LeftPaneOptions();

    void masterActionOLD();
    void hideLeftView();
    void showLeftView();
    // Fades the settings or file-transfer screen out and then closes the pane; false when
    // neither is up.
    bool removeCurrentMainOptionViewAndClose();

    // The settings or file-transfer screen the pane shows over the menu, or none.
    void setMainOptionView(View* view) { mainOptionView_ = view; }
    View* mainOptionView() const { return mainOptionView_; }
    bool showingListView() const { return showingListView_; }
    void setShowingListView(bool showing) { showingListView_ = showing; }
    bool showingMainOptions() const { return showingMainOptions_; }
    MainMenuTableView* mainMenu() const { return mainMenu_.get(); }
    View* mainMenuHolder() const { return holder_; }

private:
    void showMainOptions(bool fadeIn);
    void closePane();
    void setMasterButtonBackground(QLatin1String image);

    MasterControlViewController& controls_;
    MasterToolbar& toolbar_;
    std::function<void(int row)> chooseMenuRow_;
    std::shared_ptr<MainMenuTableView> mainMenu_;
    QPointer<View> holder_;
    QPointer<View> mainOptionView_;
    bool showingListView_ = false;
    bool showingMainOptions_ = false;
};
