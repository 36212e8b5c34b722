#pragma once

#include "platform/uikit/AlertPresenter.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

// Shows alerts as a box over a dimmed window (the newest on top) and action sheets as a box
// of buttons beside their anchor, inside the console's window. A tap outside a sheet answers
// with its cancel index and does nothing else (OutsideTap); an alert takes every tap until
// answered. The newest prompt holds the keyboard, an alert with a text field in that field.
class OverlayAlertPresenter : public AlertPresenter {
public:
    void presentAlert(std::shared_ptr<AlertView> alert) override;
    void presentActionSheet(std::shared_ptr<ActionSheet> sheet, QWidget* inView, const QRect& fromRect) override;
    void removeAlert(AlertView* alert) override;
    void removeActionSheet(ActionSheet* sheet) override;

    // The overlay showing this alert or sheet (for tests and screenshots).
    QWidget* overlayFor(const void* alertOrSheet) const;

private:
    void removeOverlay(const void* alertOrSheet);
    // The overlay shown last over the window that is still up, or null.
    QWidget* newestOverlay(const QWidget* window) const;

    QHash<const void*, QPointer<QWidget>> overlays_;
};
