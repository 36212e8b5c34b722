#pragma once

#include "platform/uikit/AlertPresenter.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

// Records what would be shown, for tests: install it, let the code under test show alerts
// and sheets, then answer them with tap(). It makes itself the current presenter while it
// exists.
class FakeAlertPresenter : public AlertPresenter {
public:
    struct SheetShown {
        std::shared_ptr<ActionSheet> sheet;
        QPointer<QWidget> view;
        QRect rect;
    };

    FakeAlertPresenter();
    ~FakeAlertPresenter() override;

    void presentAlert(std::shared_ptr<AlertView> alert) override;
    void presentActionSheet(std::shared_ptr<ActionSheet> sheet, QWidget* inView, const QRect& fromRect) override;
    void removeAlert(AlertView* alert) override;
    void removeActionSheet(ActionSheet* sheet) override;

    // Every alert shown since the last clear(), answered or not.
    const std::vector<std::shared_ptr<AlertView>>& alertsShown() const { return alertsShown_; }
    const std::vector<SheetShown>& sheetsShown() const { return sheetsShown_; }
    // The ones still on screen.
    std::vector<std::shared_ptr<AlertView>> visibleAlerts() const;
    AlertView* lastAlert() const { return alertsShown_.empty() ? nullptr : alertsShown_.back().get(); }
    ActionSheet* lastSheet() const { return sheetsShown_.empty() ? nullptr : sheetsShown_.back().sheet.get(); }
    void clear();

    static void tap(AlertView* alert, int buttonIndex);
    static void tap(ActionSheet* sheet, int buttonIndex);

private:
    std::vector<std::shared_ptr<AlertView>> alertsShown_;
    std::vector<SheetShown> sheetsShown_;
};
