#include "widgets/ModalHost.h"

#include "platform/uikit/View.h"
#include "platform/uikit/ViewController.h"

#include <QApplication>
#include <QKeyEvent>

ModalHost::ModalHost(View& window, QObject* parent)
    : QObject(parent)
    , window_(window)
{
}

ModalHost::~ModalHost()
{
    if (backdrop_)
        delete backdrop_.data();
}

void ModalHost::present(std::shared_ptr<ViewController> screen, Style style, bool animated)
{
    dismiss(animated);
    auto* backdrop = new ModalBackdrop(window_, style);
    if (animated)
        backdrop->setLowered(1.0);
    backdrop->hold(screen->view());
    if (animated)
        backdrop->slideTo(0.0, kSlideSeconds);
    // The keys go to the sheet: Escape, unused by what has the focus in it, reaches the backdrop.
    backdrop->setFocusPolicy(Qt::StrongFocus);
    backdrop->installEventFilter(this);
    if (!backdrop->isAncestorOf(QApplication::focusWidget()))
        backdrop->setFocus();
    backdrop_ = backdrop;
    presented_ = std::move(screen);
    presented_->viewWillAppear(false);
    presented_->viewDidAppear(false);
}

bool ModalHost::eventFilter(QObject* watched, QEvent* event)
{
    // The key test comes first: a backdrop being destroyed still sends events, and comparing
    // it with the guarded pointer then casts a half-destroyed object.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape
        || watched != backdrop_)
        return false;
    dismiss(true);
    return true;
}

void ModalHost::dismiss(bool animated)
{
    if (!presented_)
        return;
    std::shared_ptr<ViewController> leaving = std::move(presented_);
    leaving->viewWillDisappear(false);
    QPointer<ModalBackdrop> backdrop = backdrop_;
    backdrop_.clear();
    // The screen and its backdrop stay until it has slid out; until then the backdrop keeps
    // touches off the window. The screen itself goes on a later pass.
    const auto remove = [backdrop, leaving] {
        if (backdrop) {
            backdrop->hide();
            backdrop->deleteLater();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [leaving] {}, Qt::QueuedConnection);
    };
    leaving->viewDidDisappear(false);
    if (animated && backdrop && backdrop->screen() == leaving->view())
        backdrop->slideTo(1.0, kSlideSeconds, remove);
    else
        remove();
}
