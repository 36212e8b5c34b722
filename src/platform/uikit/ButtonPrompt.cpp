/*
 * Runs the answer flow of a prompt, from beginShowing() to a tap or a dismissal, both of which end
 * in closed().
 */
#include "platform/uikit/ButtonPrompt.h"

#include "platform/uikit/View.h"

int ButtonPrompt::addButtonWithTitle(const QString& title)
{
    buttons_.append(title);
    return int(buttons_.size()) - 1;
}

bool ButtonPrompt::beginShowing()
{
    if (visible_)
        return false;
    // Whatever comes up over the screens ends the touches in progress.
    View::cancelAllTouches();
    visible_ = true;
    return true;
}

void ButtonPrompt::dismissWithClickedButtonIndex(int buttonIndex, bool)
{
    if (visible_)
        closed(buttonIndex);
}

void ButtonPrompt::buttonTapped(int buttonIndex)
{
    if (!visible_ || !isButtonEnabled(buttonIndex))
        return;
    auto self = shared_from_this();
    reportClicked(buttonIndex);
    closed(buttonIndex);
}

void ButtonPrompt::closed(int buttonIndex)
{
    // Holds the prompt until the last report returns, so it must be owned by a shared_ptr.
    // visible_ is cleared first, which makes a dismissal requested during removal or reporting
    // return at once.
    auto self = shared_from_this();
    visible_ = false;
    removeFromScreen();
    reportDismissed(buttonIndex);
}
