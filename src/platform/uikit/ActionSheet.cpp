/*
 * Builds a sheet of choices, has the current AlertPresenter show it and passes the answer to the
 * delegate. Both show calls end in showFromRect(), where beginShowing() decides whether the sheet
 * is presented.
 */
#include "platform/uikit/ActionSheet.h"

#include "platform/uikit/AlertPresenter.h"

#include <QWidget>

std::shared_ptr<ActionSheet> ActionSheet::create(const QString& title, ActionSheetDelegate* delegate,
    const QString& cancelButtonTitle, const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
{
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    std::shared_ptr<ActionSheet> sheet(new ActionSheet);
    sheet->title_ = title;
    sheet->delegate_ = delegate;
    // The order of adding fixes the indices: Delete, Copy, Move and Cancel get 0, 1, 2 and 3, but
    // without Delete the rest start at 0.
    if (!destructiveButtonTitle.isEmpty())
        sheet->destructiveIndex_ = sheet->addButtonWithTitle(destructiveButtonTitle);
    for (const QString& other : otherButtonTitles)
        sheet->addButtonWithTitle(other);
    if (!cancelButtonTitle.isEmpty())
        sheet->setCancelButtonIndex(sheet->addButtonWithTitle(cancelButtonTitle));
    return sheet;
}

void ActionSheet::showInView(QWidget* view)
{
    showFromRect(view ? view->rect() : QRect(), view, true);
}

void ActionSheet::showFromRect(const QRect& rect, QWidget* inView, bool)
{
    if (beginShowing())
        AlertPresenter::current().presentActionSheet(
            std::static_pointer_cast<ActionSheet>(shared_from_this()), inView, rect);
}

void ActionSheet::reportClicked(int buttonIndex)
{
    // Without a delegate the answer is dropped silently.
    if (auto* delegate = delegate_.get())
        delegate->actionSheetClickedButtonAtIndex(this, buttonIndex);
}

void ActionSheet::reportDismissed(int buttonIndex)
{
    if (auto* delegate = delegate_.get())
        delegate->actionSheetDidDismissWithButtonIndex(this, buttonIndex);
}

void ActionSheet::removeFromScreen()
{
    AlertPresenter::current().removeActionSheet(this);
}
