#pragma once

#include <QRect>

#include <memory>

class ActionSheet;
class AlertView;
class QWidget;

// Shows alerts and action sheets without blocking: present returns at once, the answer comes
// through the alert's or sheet's buttonTapped(). The console uses OverlayAlertPresenter;
// tests install a FakeAlertPresenter.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;

    virtual void presentAlert(std::shared_ptr<AlertView> alert) = 0;
    virtual void presentActionSheet(std::shared_ptr<ActionSheet> sheet, QWidget* inView, const QRect& fromRect) = 0;
    // The alert or sheet closed (answered or dismissed): take it off the screen.
    virtual void removeAlert(AlertView* alert) = 0;
    virtual void removeActionSheet(ActionSheet* sheet) = 0;

    static AlertPresenter& current();
    // nullptr goes back to the overlay presenter; the caller keeps ownership.
    static void setCurrent(AlertPresenter* presenter);
};
