#pragma once

#include "platform/uikit/PopoverController.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class ViewController;

// The main window's one kept popover, for the small screens of the toolbar and the
// controller (master level, menus, editors, keypads). Opening one closes the one before.
// Whichever way a popover closes (a tap outside, its own button, code, another popover),
// the step its opener gave runs once, so the screens it kept are released on every path; a
// colour changed in it marks the cue data dirty once, when it closes. A tap outside also
// runs the user-dismissal step (the master button's look).
class PopoverHost : public QObject, private PopoverControllerDelegate {
    Q_OBJECT
public:
    explicit PopoverHost(QObject* parent = nullptr);
    ~PopoverHost() override;

    // Shows `content` at `size` (invalid: the size the content asks for, following it) from
    // `anchor` in `inView`'s coordinates; `closed` runs once when the popover goes.
    PopoverController* present(std::shared_ptr<ViewController> content, const QSize& size, const QRect& anchor,
        QWidget* inView, int arrows, std::function<void()> closed = {});
    // The kept popover while it shows, else null.
    PopoverController* dismissablePopUp() const { return popover_.get(); }
    bool isPopoverVisible() const { return popover_ && popover_->isPopoverVisible(); }
    void dismiss(bool animated);

    // The colour editor changed a colour: closing its popover posts "MarkCueDataDirty".
    void markColorDataDirty() { colorDataDirty_ = true; }
    bool colorDataDirty() const { return colorDataDirty_; }
    void setUserDismissalStep(std::function<void()> step) { userDismissed_ = std::move(step); }

private:
    void popoverControllerDidDismissPopover(PopoverController* popover) override;
    void popoverClosed(PopoverController* popover);

    std::unique_ptr<PopoverController> popover_;
    // Closed ones waiting for their deletion on a later pass; the host deletes those left.
    QList<QPointer<PopoverController>> closedPopovers_;
    std::function<void()> closed_;
    std::function<void()> userDismissed_;
    bool colorDataDirty_ = false;
};
