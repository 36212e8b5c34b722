/*
 * Shows the status, input monitor and settings screens through one popover slot, so opening one
 * dismisses whichever was there. The three public show methods work out an anchor and a size and
 * go through present(), which wraps the screen in a new navigation stack and popover controller.
 * The input monitor also drives a refresh timer on the DMX input, which attach() has to supply
 * first; inputShown_ tells the dismissal callback whether to stop it.
 */
#include "shell/StatusPopovers.h"

#include "net/DMXInput.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/InputDetailViewController.h"
#include "prefs/MIDIStatusViewController.h"
#include "prefs/PrefsViewController.h"
#include "prefs/StatusViewController.h"
#include "screens/Screens.h"

// Both buttons are used at once and must not be null.
StatusPopovers::StatusPopovers(TabBarStatusView* statusButton, Button* inputButton)
    : statusViewController_(std::make_shared<StatusViewController>())
    , inputViewController_(std::make_shared<InputDetailViewController>())
    , midiStatusViewController_(std::make_shared<MIDIStatusViewController>())
{
    statusViewController_->setTitle(LocalizedStrings::localizedString(QStringLiteral("Status")));
    statusButton_ = statusButton;
    inputButton_ = inputButton;
    statusButton_->setDelegate([this](TabBarStatusView* sender) { selectStatusViewController(sender); });
    QObject::connect(inputButton_, &Control::touchUpInside, inputButton_, [this] { showInputPopup(inputButton_); });
}

StatusPopovers::~StatusPopovers()
{
    // Done while the members still exist, because the popover's delegate is this object.
    if (popover_)
        popover_->dismissPopoverAnimated(false);
}

void StatusPopovers::attach(DMXInput& input, std::function<void()> createCueFromInput, Screens& screens)
{
    // Kept as a plain pointer, so the input must outlive its use here.
    input_ = &input;
    screens.status = *statusViewController_;
    screens.inputMonitor = *inputViewController_;
    inputViewController_->setCreateCueFromInput(std::move(createCueFromInput));
    screens.midiStatus = *midiStatusViewController_;
}

void StatusPopovers::present(
    std::shared_ptr<ViewController> root, const QSize& size, const QRect& anchor, QWidget* inView)
{
    if (popover_)
        popover_->dismissPopoverAnimated(false);
    // Cleared only after the old popover is dismissed, so a dismissal callback arriving during
    // that call still sees that the monitor was showing.
    inputShown_ = false;
    root->view()->setFrame(QRect(QPoint(), size));
    auto navigation = std::make_shared<NavigationController>(std::move(root));
    popover_ = std::make_unique<PopoverController>(navigation);
    popover_->setDelegate(this);
    popover_->setPopoverContentSize(size, false);
    popover_->presentPopoverFromRect(anchor, inView, PopoverController::ArrowUp, true);
}

void StatusPopovers::selectStatusViewController(QWidget* sender)
{
    // Shortens the anchor from the bottom: a view 48 high gives 34, which is where the icon ends
    // (top 11 plus 23), so the arrow meets the icon and not the view's edge.
    const QRect anchor = sender->geometry().adjusted(0, 0, 0, -kStatusAnchorInset);
    present(statusViewController_, StatusViewController::kPopoverSize, anchor, sender->parentWidget());
}

void StatusPopovers::showInputPopup(QWidget* sender)
{
    if (input_)
        input_->resetInputTimer();
    present(inputViewController_, InputDetailViewController::kPopoverSize, sender->geometry(), sender->parentWidget());
    // Set after present(), which clears it.
    inputShown_ = true;
}

void StatusPopovers::showPrefs(const QRect& anchor, QWidget* inView)
{
    prefsViewController_ = std::make_shared<PrefsViewController>();
    prefsViewController_->setContentSizeForViewInPopover(StatusViewController::kPopoverSize);
    present(prefsViewController_, StatusViewController::kPopoverSize, anchor, inView);
}

void StatusPopovers::popoverControllerDidDismissPopover(PopoverController* popover)
{
    // A late call from a replaced controller must not stop the timer or drop the settings screen
    // of its successor.
    if (popover != popover_.get())
        return;
    if (input_ && inputShown_)
        input_->stopInputTimer();
    prefsViewController_.reset();
}
