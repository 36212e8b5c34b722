/*
 * Builds the passcode keypad at the popover's content size and hands it the success callback
 * before making it the view.
 */
#include "prefs/PasscodeViewController.h"

#include "prefs/PasscodeEnterView.h"

PasscodeViewController::PasscodeViewController(std::function<void(const QString& passcode)> success)
    : success_(std::move(success))
{
}

void PasscodeViewController::loadView()
{
    auto* keypad = new PasscodeEnterView(QRect(QPoint(), contentSizeForViewInPopover()));
    keypad->setSuccess(success_);
    setView(keypad);
}
