/*
 * Builds an alert, has the current AlertPresenter show it and forwards the answer to the delegate
 * if there is one.
 */
#include "platform/uikit/AlertView.h"

#include "platform/uikit/AlertPresenter.h"

std::shared_ptr<AlertView> AlertView::create(const QString& title, const QString& message, AlertViewDelegate* delegate,
    const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
{
    std::shared_ptr<AlertView> alert(new AlertView);
    alert->title_ = title;
    alert->message_ = message;
    alert->delegate_ = delegate;
    // Added first, so cancel is 0 and the others start at 1; without a cancel title they start at
    // 0.
    if (!cancelButtonTitle.isEmpty())
        alert->setCancelButtonIndex(alert->addButtonWithTitle(cancelButtonTitle));
    for (const QString& other : otherButtonTitles)
        alert->addButtonWithTitle(other);
    return alert;
}

void AlertView::show()
{
    // shared_from_this() needs an owning shared_ptr, which create() sets up.
    if (beginShowing())
        AlertPresenter::current().presentAlert(std::static_pointer_cast<AlertView>(shared_from_this()));
}

void AlertView::reportClicked(int buttonIndex)
{
    if (auto* delegate = delegate_.get())
        delegate->alertViewClickedButtonAtIndex(this, buttonIndex);
}

void AlertView::reportDismissed(int buttonIndex)
{
    if (auto* delegate = delegate_.get())
        delegate->alertViewDidDismissWithButtonIndex(this, buttonIndex);
}

void AlertView::removeFromScreen()
{
    // The presenter is looked up afresh, so the one that showed the alert must still be current.
    AlertPresenter::current().removeAlert(this);
}
