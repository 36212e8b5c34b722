/*
 * Keeps at most one popover and runs its opener's step when it closes. present wires the panel's
 * closed signal to popoverClosed, which lets the popover go, runs the step and posts a pending
 * colour change. Deletion of a closed panel waits for the event loop, and closedPopovers_
 * remembers it so that the destructor can delete one still waiting.
 */
#include "widgets/PopoverHost.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/ViewController.h"
#include "show/NotificationNames.h"

PopoverHost::PopoverHost(QObject* parent)
    : QObject(parent)
{
}

PopoverHost::~PopoverHost()
{
    // The signal is cut first, so that destroying the popover cannot run the opener's step on a
    // host half gone.
    if (popover_)
        popover_->disconnect(this);
    popover_.reset();
    for (const QPointer<PopoverController>& closed : std::as_const(closedPopovers_))
        delete closed.data();
}

PopoverController* PopoverHost::present(std::shared_ptr<ViewController> content, const QSize& size, const QRect& anchor,
    QWidget* inView, int arrows, std::function<void()> closed)
{
    // This comes before closed_ is overwritten, as popoverClosed runs whatever step closed_ holds.
    dismiss(false);
    popover_.reset(new PopoverController(std::move(content)));
    closed_ = std::move(closed);
    PopoverController* shown = popover_.get();
    shown->setDelegate(this);
    if (size.isValid())
        shown->setPopoverContentSize(size, false);
    connect(shown, &PopoverController::closed, this, [this, shown] { popoverClosed(shown); });
    shown->presentPopoverFromRect(anchor, inView, arrows, true);
    return shown;
}

void PopoverHost::dismiss(bool animated)
{
    if (popover_)
        popover_->dismissPopoverAnimated(animated);
}

void PopoverHost::popoverClosed(PopoverController* popover)
{
    if (popover != popover_.get())
        return;
    popover->disconnect(this);
    popover->setDelegate(nullptr);
    // It may be closing from inside its own event handling: it goes on a later pass.
    popover_.release()->deleteLater();
    closedPopovers_.removeIf([](const QPointer<PopoverController>& gone) { return gone.isNull(); });
    closedPopovers_.append(popover);
    // The step is moved out and the member emptied before the call, so a step that calls present
    // can store a new one without losing it.
    const std::function<void()> closed = std::move(closed_);
    closed_ = {};
    if (closed)
        closed();
    if (colorDataDirty_) {
        colorDataDirty_ = false;
        NotificationCenter::defaultCenter().post(NotificationName::MarkCueDataDirty);
    }
}

// The closed step has run already: the panel emits closed before it tells its delegate.
void PopoverHost::popoverControllerDidDismissPopover(PopoverController*)
{
    if (userDismissed_)
        userDismissed_();
}
