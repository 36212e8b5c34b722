/*
 * Keeps presented alerts and sheets in lists, and passes a tap straight to the alert's or sheet's
 * own button handler. The lists share ownership, so what was presented stays alive until clear().
 */
#include "platform/uikit/FakeAlertPresenter.h"

#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/AlertView.h"

FakeAlertPresenter::FakeAlertPresenter()
{
    AlertPresenter::setCurrent(this);
}

FakeAlertPresenter::~FakeAlertPresenter()
{
    // A presenter installed later stays current when this one goes.
    if (&AlertPresenter::current() == this)
        AlertPresenter::setCurrent(nullptr);
}

void FakeAlertPresenter::presentAlert(std::shared_ptr<AlertView> alert)
{
    alertsShown_.push_back(std::move(alert));
}

void FakeAlertPresenter::presentActionSheet(std::shared_ptr<ActionSheet> sheet, QWidget* inView, const QRect& fromRect)
{
    sheetsShown_.push_back({std::move(sheet), inView, fromRect});
}

// Nothing is taken out here, so answered alerts stay in alertsShown(); visibleAlerts() asks each
// alert for its state instead.
void FakeAlertPresenter::removeAlert(AlertView*)
{
}

void FakeAlertPresenter::removeActionSheet(ActionSheet*)
{
}

std::vector<std::shared_ptr<AlertView>> FakeAlertPresenter::visibleAlerts() const
{
    std::vector<std::shared_ptr<AlertView>> visible;
    for (const auto& alert : alertsShown_) {
        if (alert->isVisible())
            visible.push_back(alert);
    }
    return visible;
}

void FakeAlertPresenter::clear()
{
    alertsShown_.clear();
    sheetsShown_.clear();
}

void FakeAlertPresenter::tap(AlertView* alert, int buttonIndex)
{
    alert->buttonTapped(buttonIndex);
}

void FakeAlertPresenter::tap(ActionSheet* sheet, int buttonIndex)
{
    sheet->buttonTapped(buttonIndex);
}
