/*
 * Steps the left pane through three states: from the list to the menu, from the menu to closed,
 * and from closed to the menu. Two flags hold the state and decide what the next press does, while
 * the user defaults keep a copy of it. The menu and its holder are made on first use and then
 * reused. When a further screen lies over the menu, closing is put off until that screen has faded
 * out.
 */
#include "shell/LeftPaneOptions.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "shell/MainMenuTableView.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterToolbar.h"

LeftPaneOptions::LeftPaneOptions(
    MasterControlViewController& controls, MasterToolbar& toolbar, std::function<void(int row)> chooseMenuRow)
    : controls_(controls)
    , toolbar_(toolbar)
    , chooseMenuRow_(std::move(chooseMenuRow))
{
}

LeftPaneOptions::~LeftPaneOptions()
{
    // The holder starts without a parent and later belongs to the pane. If the pane has already
    // deleted it, the QPointer is null and this does nothing.
    delete holder_;
}

void LeftPaneOptions::masterActionOLD()
{
    // Remembered now because the branch below clears the flag, and the fade at the end still
    // depends on it.
    const bool fromList = showingListView_;
    if (showingListView_) {
        toolbar_.leftViewButton()->setBackgroundImage(
            Image::named(MasterToolbar::kDefaultBackground).stretchable(kButtonCap, 0));
        UserDefaults::standard().setBool(MasterToolbar::kListViewVisibleKey, false);
        showingListView_ = false;
        showingMainOptions_ = true;
    } else if (showingMainOptions_) {
        hideLeftView();
        // With a screen still fading out, closePane has not run yet, so the flag and the button's
        // look are reset here at once. The stored setting is cleared here too, since closePane
        // leaves it alone.
        showingMainOptions_ = false;
        setMasterButtonBackground(MasterToolbar::kDefaultBackground);
        UserDefaults::standard().setBool(MasterToolbar::kMasterOptionsVisibleKey, false);
    } else {
        // The menu outlives each closing, so the row chosen last time would otherwise still be
        // highlighted.
        if (mainMenu_ && mainMenu_->isViewLoaded())
            mainMenu_->tableView()->deselectAll();
        showLeftView();
        showingMainOptions_ = true;
    }
    if (showingMainOptions_)
        showMainOptions(fromList);
}

// Coming from the list the menu fades in over it; otherwise it is there as the pane slides in.
void LeftPaneOptions::showMainOptions(bool fadeIn)
{
    View* pane = controls_.masterControlView()->leftView();
    // Read afresh on every opening, so a reused holder and menu follow a pane that has changed
    // size.
    const QRect paneFrame = pane->frame();
    if (!mainMenu_)
        mainMenu_ = std::make_shared<MainMenuTableView>(chooseMenuRow_);
    if (!holder_)
        holder_ = new View(paneFrame);
    holder_->setFrame(paneFrame);
    holder_->setBackgroundColor(Qt::black);
    View* menu = mainMenu_->view();
    menu->setFrame(QRect(QPoint(0, 0), paneFrame.size()));
    mainMenu_->tableView()->setScrollEnabled(false);
    setMasterButtonBackground(MasterToolbar::kPurpleBackground);
    UserDefaults::standard().setBool(MasterToolbar::kMasterOptionsVisibleKey, true);
    // Qt hides a widget when it gets a new parent, so show() has to come after setParent, here and
    // for the holder.
    menu->setParent(holder_);
    menu->show();
    holder_->setParent(pane);
    // The frame set above carries the pane's position in its own parent; inside the pane the
    // holder belongs at the origin.
    holder_->move(0, 0);
    holder_->setAlpha(0.0);
    holder_->show();
    if (fadeIn)
        Animation(kFadeSeconds).alpha(holder_, 1.0).commit();
    else
        holder_->setAlpha(1.0);
}

void LeftPaneOptions::hideLeftView()
{
    // The fade closes the pane itself when it ends; closing here as well would slide the pane away
    // under a screen still fading.
    if (removeCurrentMainOptionViewAndClose())
        return;
    closePane();
}

void LeftPaneOptions::showLeftView()
{
    if (!controls_.showingLeftView())
        controls_.toggleLeftView(true, true);
}

bool LeftPaneOptions::removeCurrentMainOptionViewAndClose()
{
    if (!mainOptionView_)
        return false;
    // The lambda keeps its own QPointer, so it deletes the screen that faded even if another has
    // been set meanwhile, and deletes nothing if that screen is already gone.
    Animation(kFadeSeconds).alpha(mainOptionView_, 0.0).commit([this, screen = mainOptionView_] {
        delete screen.data();
        closePane();
    });
    return true;
}

void LeftPaneOptions::closePane()
{
    controls_.toggleLeftView(false, true);
    showingListView_ = false;
    showingMainOptions_ = false;
    setMasterButtonBackground(MasterToolbar::kDefaultBackground);
}

void LeftPaneOptions::setMasterButtonBackground(QLatin1String image)
{
    toolbar_.masterButton()->setBackgroundImage(Image::named(image));
}
