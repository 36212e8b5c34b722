#include "platform/uikit/MinimumSizeKeeper.h"

#include <QEvent>
#include <QWidget>

MinimumSizeKeeper::MinimumSizeKeeper(QWidget* window)
    : QObject(window)
    , window_(window)
{
    window->installEventFilter(this);
}

// Sized back on a later pass, not from within the resize the window system is delivering.
bool MinimumSizeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize
        && window_->size() != window_->size().expandedTo(window_->minimumSize()))
        QMetaObject::invokeMethod(
            window_, [window = window_] { window->resize(window->size().expandedTo(window->minimumSize())); },
            Qt::QueuedConnection);
    return false;
}
