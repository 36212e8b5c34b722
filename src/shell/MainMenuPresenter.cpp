/*
 * Builds the main menu on each press of the master button, shows it in a pop-over and turns the
 * chosen entry into a call. The bar buttons, the gesture pad button and the table rows each have
 * their own handler, and all of them close the menu before they start anything, except the
 * settings row, which stays inside the pop-over. The navigation controller lives only as long as
 * the pop-over is up, so its pointer also tells whether settings can be pushed.
 */
#include "shell/MainMenuPresenter.h"

#include "core/ShowConfirmations.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/PrefsViewController.h"
#include "shell/MainMenuTableView.h"
#include "shell/MasterToolbar.h"
#include "widgets/PopoverHost.h"

namespace {
const QString kMenuTitle = QStringLiteral("Ostrella");
const QString kNewTitle = QStringLiteral("New");
const QString kManualTitle = QStringLiteral("Manual");
const QString kSettingsTitle = QStringLiteral("Settings");
} // namespace

// The pop-over host, toolbar and confirmations are held by reference and have to outlive the
// presenter.
MainMenuPresenter::MainMenuPresenter(
    PopoverHost& popovers, MasterToolbar& toolbar, ShowConfirmations& confirmations, Screens screens)
    : popovers_(popovers)
    , toolbar_(toolbar)
    , confirmations_(confirmations)
    , screens_(std::move(screens))
{
}

MainMenuPresenter::~MainMenuPresenter() = default;

void MainMenuPresenter::masterAction()
{
    // Replaces the menu of the previous opening, which was kept after its pop-over closed;
    // mainMenu() can therefore be non-null while nothing is shown.
    mainMenu_ = std::make_shared<MainMenuTableView>([this](int row) { chooseRow(row); });
    mainMenu_->setTitle(kMenuTitle);
    auto* newProject = new BarButtonItem(kNewTitle, BarButtonItem::Style::Plain, mainMenu_.get());
    // The button is the connection's context object, so the handler goes when the button is
    // deleted with its menu.
    QObject::connect(newProject, &BarButtonItem::triggered, newProject, [this] {
        closeMenu();
        confirmations_.createNewProject();
    });
    mainMenu_->navigationItem().setRightBarButtonItem(newProject);
    // The button is left out altogether when there is no manual to open, whereas a table row
    // without a screen stays visible and merely closes the menu.
    if (screens_.userManual) {
        auto* manual = new BarButtonItem(kManualTitle, BarButtonItem::Style::Plain, mainMenu_.get());
        QObject::connect(manual, &BarButtonItem::triggered, manual, [this] {
            closeMenu();
            screens_.userManual();
        });
        mainMenu_->navigationItem().setLeftBarButtonItem(manual);
    }
    // Asking for the button also loads the menu's view, since the button is made there.
    QObject::connect(mainMenu_->gesturePadButton(), &Control::touchUpInside, mainMenu_.get(), [this] {
        closeMenu();
        if (screens_.gesturePad)
            screens_.gesturePad();
    });
    mainMenuNavController_ = std::make_shared<NavigationController>(mainMenu_);
    MasterToolbar* toolbar = &toolbar_;
    Button* masterButton = toolbar->masterButton();
    masterButton->setBackgroundImage(Image::named(MasterToolbar::kPurpleBackground));
    // The popover's closing releases what it showed, whichever way it closes.
    popovers_.present(mainMenuNavController_, MainMenuTableView::kSize, masterButton->geometry(), toolbar,
        PopoverController::ArrowUp, [this] {
            // Only the settings screen and the navigation controller are let go; the menu stays
            // until the next opening.
            prefsViewController_.reset();
            mainMenuNavController_.reset();
        });
}

void MainMenuPresenter::closeMenu()
{
    // The look is reset here and not in the pop-over's closing callback, so each handler that
    // closes the menu has to come through this method.
    toolbar_.masterButton()->setBackgroundImage(Image::named(MasterToolbar::kDefaultBackground));
    popovers_.dismiss(true);
}

void MainMenuPresenter::chooseRow(int row)
{
    // Has to be tested before closeMenu, because closing the pop-over releases the navigation
    // controller that pushSettings needs.
    if (row == MainMenuTableView::Settings) {
        pushSettings();
        return;
    }
    closeMenu();
    switch (row) {
    case MainMenuTableView::OpenProject:
        if (screens_.openProject)
            screens_.openProject();
        break;
    case MainMenuTableView::SaveProject:
        if (screens_.saveProject)
            screens_.saveProject();
        break;
    case MainMenuTableView::OtherDocuments:
        if (screens_.otherDocuments)
            screens_.otherDocuments();
        break;
    case MainMenuTableView::FileTransfer:
        if (screens_.fileTransfer)
            screens_.fileTransfer();
        break;
    case MainMenuTableView::About:
        if (screens_.about)
            screens_.about();
        break;
    // A row outside the known ones has only closed the menu.
    default:
        break;
    }
}

// A new settings screen on every choice; the one before goes.
void MainMenuPresenter::pushSettings()
{
    // The controller is null before the first opening and after the pop-over has closed; a
    // settings choice arriving then is ignored.
    if (!mainMenuNavController_)
        return;
    prefsViewController_ = std::make_shared<PrefsViewController>();
    prefsViewController_->setTitle(LocalizedStrings::localizedString(kSettingsTitle));
    mainMenuNavController_->pushViewController(prefsViewController_, true);
}
