#include "platform/uikit/AlertView.h"

#include "platform/uikit/AlertPresenter.h"
#include "platform/uikit/View.h"

std::shared_ptr<AlertView> AlertView::create(const QString& title, const QString& message, AlertViewDelegate* delegate,
    const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
{
    std::shared_ptr<AlertView> alert(new AlertView);
    alert->title_ = title;
    alert->message_ = message;
    alert->delegate_ = delegate;
    if (!cancelButtonTitle.isEmpty())
        alert->cancelIndex_ = alert->addButtonWithTitle(cancelButtonTitle);
    for (const QString& other : otherButtonTitles)
        alert->addButtonWithTitle(other);
    return alert;
}

int AlertView::addButtonWithTitle(const QString& title)
{
    buttons_.append(title);
    return int(buttons_.size()) - 1;
}

void AlertView::show()
{
    if (visible_)
        return;
    View::cancelAllTouches();
    visible_ = true;
    AlertPresenter::current().presentAlert(shared_from_this());
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool)
{
    if (!visible_)
        return;
    closed(buttonIndex);
}

void AlertView::buttonTapped(int buttonIndex)
{
    if (!visible_)
        return;
    auto self = shared_from_this();
    if (delegate_)
        delegate_->alertViewClickedButtonAtIndex(this, buttonIndex);
    closed(buttonIndex);
}

void AlertView::closed(int buttonIndex)
{
    auto self = shared_from_this();
    visible_ = false;
    AlertPresenter::current().removeAlert(this);
    if (delegate_)
        delegate_->alertViewDidDismissWithButtonIndex(this, buttonIndex);
}
