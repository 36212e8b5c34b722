#include "shell/MIDILearnPanelPresenter.h"

#include "platform/uikit/PopoverController.h"
#include "shell/InputControlLearnHUIViewController.h"
#include "widgets/PopoverHost.h"

#include <cmath>

namespace {
int halfOf(int length, double share)
{
    return int(std::rint(length * share));
}
} // namespace

MIDILearnPanelPresenter::MIDILearnPanelPresenter(PopoverHost& popovers, QWidget* window)
    : popovers_(popovers)
    , window_(window)
{
}

MIDILearnPanelPresenter::~MIDILearnPanelPresenter()
{
    delete sheet_.data();
}

QRect MIDILearnPanelPresenter::anchorRect(const QRect& frame, Anchor anchor)
{
    const int x = frame.x() + halfOf(frame.width(), 0.5) - kAnchorWidth / 2;
    if (anchor == Anchor::CuePad)
        return QRect(x, frame.y() + halfOf(frame.height(), 0.25) - kAnchorWidth / 2, kAnchorWidth, kAnchorWidth);
    return QRect(x, frame.y(), kAnchorWidth, frame.height());
}

bool MIDILearnPanelPresenter::isLearnPopoverVisible() const
{
    return popovers_.isPopoverVisible();
}

// The pop-over lies in the control's superview; a control without one has no panel.
MIDILearnPanelScreen* MIDILearnPanelPresenter::presentLearnPopover(QObject* control, Anchor anchor, int arrows)
{
    auto* widget = qobject_cast<QWidget*>(control);
    QWidget* inView = widget ? widget->parentWidget() : nullptr;
    if (!inView)
        inView = window_;
    const QRect frame = widget ? widget->geometry() : QRect();
    panel_ = std::make_shared<InputControlLearnHUIViewController>();
    panel_->view();
    // The panel waits for a message until its own OK or Cancel: closed by a tap beside it, it
    // would learn the next message for a control the operator has left. Closed by code (a
    // remote mode change), it stops waiting as Cancel does.
    const std::weak_ptr<InputControlLearnHUIViewController> shown = panel_;
    if (PopoverController* popover = popovers_.present(
            panel_, InputControlLearnHUIViewController::kSize, anchorRect(frame, anchor), inView, arrows, [shown] {
                if (const auto panel = shown.lock())
                    panel->cancel();
            }))
        popover->setModalInPopover(true);
    return panel_.get();
}

// The sheet covers the lower part of the view two levels above the requesting screen's view.
MIDILearnPanelScreen* MIDILearnPanelPresenter::presentLearnSheet(QObject* requestingView, int panelHeight)
{
    delete sheet_.data();
    letPopoverGo();
    auto* widget = qobject_cast<QWidget*>(requestingView);
    QWidget* host = widget && widget->parentWidget() && widget->parentWidget()->parentWidget()
        ? widget->parentWidget()->parentWidget()
        : window_.data();
    if (!host)
        return nullptr;
    sheet_ = new View(QRect(0, host->height() - panelHeight, host->width(), kSheetHeight), host);
    panel_ = std::make_shared<InputControlLearnHUIViewController>(host->width(), panelHeight);
    View* panelView = panel_->view();
    panelView->setParent(sheet_);
    panelView->setFrame(QRect(0, 0, host->width(), panelHeight));
    panelView->show();
    sheet_->show();
    sheet_->raise();
    holdPopoverAround(host);
    return panel_.get();
}

// A sheet waits for a message until its own Save or Cancel, like the pop-over panels: the
// pop-over it lies in (a cue detail, the MIDI settings), closed by a tap beside it, would take
// the waiting sheet along, and the next message would be learned out of sight.
void MIDILearnPanelPresenter::holdPopoverAround(QWidget* host)
{
    PopoverController* shown = PopoverController::visiblePopover();
    ViewController* content = shown ? shown->contentViewController() : nullptr;
    if (!content || !content->isViewLoaded() || host == window_)
        return;
    QWidget* contentView = content->view();
    if (contentView != host && !contentView->isAncestorOf(host) && !host->isAncestorOf(contentView))
        return;
    shown->setModalInPopover(true);
    heldPopover_ = shown;
    // Closed by code with the sheet still open, the sheet stops waiting as Cancel does.
    QObject::connect(shown, &PopoverController::closed, panel_.get(), [this] {
        if (sheet_ && panel_)
            panel_->cancel();
    });
}

void MIDILearnPanelPresenter::letPopoverGo()
{
    if (heldPopover_)
        heldPopover_->setModalInPopover(false);
    heldPopover_ = nullptr;
}

void MIDILearnPanelPresenter::dismissLearnSheet(int buttonIndex)
{
    if (sheet_)
        sheet_->deleteLater();
    sheet_ = nullptr;
    letPopoverGo();
    if (buttonIndex == SheetSave && sheetSaved_)
        sheetSaved_();
}
