#include "platform/uikit/ActionSheet.h"

#include "platform/uikit/AlertPresenter.h"
#include "platform/uikit/View.h"

std::shared_ptr<ActionSheet> ActionSheet::create(const QString& title, ActionSheetDelegate* delegate,
    const QString& cancelButtonTitle, const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
{
    std::shared_ptr<ActionSheet> sheet(new ActionSheet);
    sheet->title_ = title;
    sheet->delegate_ = delegate;
    if (!destructiveButtonTitle.isEmpty())
        sheet->destructiveIndex_ = sheet->addButtonWithTitle(destructiveButtonTitle);
    for (const QString& other : otherButtonTitles)
        sheet->addButtonWithTitle(other);
    if (!cancelButtonTitle.isEmpty())
        sheet->cancelIndex_ = sheet->addButtonWithTitle(cancelButtonTitle);
    return sheet;
}

int ActionSheet::addButtonWithTitle(const QString& title)
{
    buttons_.append(title);
    return int(buttons_.size()) - 1;
}

void ActionSheet::showInView(QWidget* view)
{
    showFromRect(view ? view->rect() : QRect(), view, true);
}

void ActionSheet::showFromRect(const QRect& rect, QWidget* inView, bool)
{
    if (visible_)
        return;
    View::cancelAllTouches();
    visible_ = true;
    AlertPresenter::current().presentActionSheet(shared_from_this(), inView, rect);
}

void ActionSheet::dismissWithClickedButtonIndex(int buttonIndex, bool)
{
    if (visible_)
        closed(buttonIndex);
}

void ActionSheet::buttonTapped(int buttonIndex)
{
    if (!visible_)
        return;
    auto self = shared_from_this();
    if (delegate_)
        delegate_->actionSheetClickedButtonAtIndex(this, buttonIndex);
    closed(buttonIndex);
}

void ActionSheet::closed(int buttonIndex)
{
    auto self = shared_from_this();
    visible_ = false;
    AlertPresenter::current().removeActionSheet(this);
    if (delegate_)
        delegate_->actionSheetDidDismissWithButtonIndex(this, buttonIndex);
}
