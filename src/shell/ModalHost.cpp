/*
 * Shows one screen at a time on a backdrop laid over the window. present takes down the current
 * screen, moves the new one's view into a fresh backdrop and runs the appear callbacks; dismiss
 * runs the disappear callbacks and leaves deletion to the event loop.
 */
#include "shell/ModalHost.h"

#include "platform/uikit/View.h"
#include "platform/uikit/ViewController.h"

namespace {
const QColor kDimmedWindow(0, 0, 0, 128);
} // namespace

ModalHost::ModalHost(View& window, QObject* parent)
    : QObject(parent)
    , window_(window)
{
}

ModalHost::~ModalHost()
{
    // The window is the backdrop's parent and may have deleted it already; the QPointer is null
    // then.
    if (backdrop_)
        delete backdrop_.data();
}

void ModalHost::present(std::shared_ptr<ViewController> screen, Style style)
{
    dismiss();
    auto* backdrop = new View(window_.rect(), &window_);
    backdrop->setBackgroundColor(style == Style::FormSheet ? kDimmedWindow : QColor(Qt::white));
    View* content = screen->view();
    content->setParent(backdrop);
    // In a 1024 x 768 window the sheet starts at (242, 74).
    const QRect sheet(QPoint((window_.width() - kFormSheetSize.width()) / 2, (window_.height() - kFormSheetSize.height()) / 2), kFormSheetSize);
    content->setFrame(style == Style::FormSheet ? sheet : backdrop->rect());
    content->show();
    backdrop->show();
    backdrop->raise();
    backdrop_ = backdrop;
    presented_ = std::move(screen);
    presented_->viewWillAppear(false);
    presented_->viewDidAppear(false);
}

void ModalHost::dismiss()
{
    if (!presented_)
        return;
    // Empties presented_ first, so a dismiss repeated from the callbacks returns at once.
    std::shared_ptr<ViewController> leaving = std::move(presented_);
    leaving->viewWillDisappear(false);
    if (backdrop_) {
        backdrop_->hide();
        backdrop_->deleteLater();
    }
    leaving->viewDidDisappear(false);
    QMetaObject::invokeMethod(this, [leaving] {}, Qt::QueuedConnection);
}
